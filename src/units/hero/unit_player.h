#pragma once

#include "units/ai/unit_ai.h"
#include "units/hero/trigger.h"

namespace dw {

class item;
class item_drop;
class joystick;
class unit_bean;
class unit_interact;
class unit_light;
class unit_survival_mode;
class unit_work;

/// Only after `PlayerDied` can the hero be revived.
enum class e_defeated_reason { PlayerDied, GuardFall, FollowDied, TimeEnd };

/// The hero's controller: it turns input into movement, fights by itself while the controls are idle, runs the work
/// jobs and keeps track of what is within the hero's reach.
class unit_player : public unit_ai {
public:
    static constexpr float BATTLE_TIME = 0.1F;

    void fields(field_list& f) override;
    void on_create() override;
    void start() override;
    void update() override;
    void message(const s_message& message) override;

    // What the HUD's controls call

    /// Leaves build mode.
    void first();
    /// The work button: builds, uses what is in reach, or digs.
    void second();
    void start_work();
    /// Enters build mode with this item.
    void build(std::shared_ptr<item> citem);
    void release_skill(const std::shared_ptr<skill>& cskill);
    void set_sneak(bool sneak);
    void set_auto_dig(bool on);
    void work_state();
    void fight_state();
    void hide_tool_box();

    // The run

    /// Somebody on the map is fighting, so the win panel has to wait.
    void set_battle() { m_battle_time = BATTLE_TIME; }
    bool is_battle() const { return m_battle_time > 0; }
    void heal_mp();
    void defeated(e_defeated_reason reason);
    /// Gives back the buffs that were bought in this run.
    void revive();
    /// Resets the hero for a new map, ending the run.
    void restart();
    void reset_skills();

    // What is within reach (unit_player_reach.cpp)

    void add_drop(item_drop& drop);
    void remove_drop(item_drop& drop);
    bool find_drop() const;
    /// Sends the first waiting drop flying to the hero.
    void pick_drop();
    /// The same for one of `m_drops`; a tip instead when the bag is full.
    void fetch_drop(item_drop& drop);
    /// Takes the item of a drop that has reached the hero.
    bool pick_drop(item_drop& drop);

    void add_interact(unit_interact& cunit);
    void remove_interact(unit_interact& cunit);
    bool find_interact() const;
    /// Selects the nearest interactable.
    ref<unit_interact> get_interact();
    void activate_interacts();
    void activate_interact_completed();

    void regist_trigger(ref<ITrigger> obj) { m_triggers.push_back(obj); }
    /// Brings the waiting triggers of a kind to life.
    void starup_trigger(e_trigger_type type);
    void init_bean(unit_bean& bean);
    bool has_bean() const { return !m_beans.empty(); }
    /// How many beans are collected, or are not.
    int count_beans(bool get) const;
    void get_bean();

    /// Adds a drone, in place of the one with the same name.
    void add_uav(int id, const std::string& name);
    /// Lays a trail of markers from the hero to `target`, and removes the last trail.
    void guide(ref<node> target);

    ref<joystick> m_joy_move;  ///< The HUD hands it over; until then the hero ignores all input.
    ref<unit_work> m_unit_work;
    ref<unit_light> m_light;
    bool m_lock = false;
    float m_lock_time = 0;  ///< Until then the hero cannot move.
    bool m_working = false;
    bool m_start_work = false;                       ///< A job is running.
    std::shared_ptr<unit_survival_mode> m_survival;  ///< None at the camp.
    std::string m_born_action;                       ///< Played when a dungeon has loaded.
    bool m_ui_win = false;                           ///< The win panel waits for the fighting to end.

    std::vector<ref<unit_interact>> m_interacts;
    ref<unit_interact> m_select_interact;
    std::vector<ref<item_drop>> m_drops;  ///< Those that wait to be picked up by hand.
    std::vector<ref<unit_bean>> m_beans;
    std::vector<ref<ITrigger>> m_triggers;
    std::vector<ref<unit>> m_uav;
    std::vector<ref<node>> m_uav_root;  ///< The drones' anchors: named "null" while free, else like their drone.

private:
    void move();
    vec3 read_direction() const;
    bool read_skill_buttons();
    std::string_view refusal_of(skill& wanted) const;
    bool is_target_in_reach() const;
    void fear();
    void pursue();
    void player_find_enemy();
    void release_attack();
    void forget_surroundings();

    // Jobs (unit_player_work.cpp)
    void work();
    void auto_move();
    void begin_job(const std::string& action, callback completed);
    void finish_dig();

    ref<node> m_cam;
    float m_battle_time = 0;
    float m_fear_time = 0;
};

}  // namespace dw
