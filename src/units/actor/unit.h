#pragma once

#include <deque>
#include <map>

#include "core/message_center.h"
#include "platform/scene/node.h"
#include "units/actor/actor_script.h"

namespace dw {

class animator;
class character_controller;
class cloth_avatar;
class cloth_collider;
class unit_ai;
class unit_data;
class unit_light;
class unit_player;
class unit_render_part;
struct material;
enum class e_unit_type;
enum class queue_mode;

/// The sides, as `unit::m_camp` holds them.
struct e_camp {
    static constexpr int Player = 0;
    static constexpr int Enemy = 1;
    static constexpr int None = 9;
};

/// An attached body part.
struct s_part {
    void add_bones(node& bone) { bones.emplace_back(bone); }

    std::string type;
    ref<node> obj;
    std::vector<ref<node>> bones;  ///< Added to the skeleton for this part.
    int m_cloth_id = 0;
};

/// The heart of every actor: it plays the actions of its script, wears its parts, and lives and dies.
class unit : public component, public IMessage {
public:
    void fields(field_list& f) override;
    void on_create() override;
    void start() override;
    void update() override;
    void on_destroy() override;
    void message(const s_message& message) override;

    vec3 position() const { return owner().position(); }
    bool is_hero() const { return m_data && m_unit_player; }
    /// False for an actor without statistics.
    bool is_type(e_unit_type type) const;
    /// Traps and containers are nobody's friend or foe.
    bool is_fixture() const;

    // The script (unit.cpp)

    /// Loads the script; only the first call does anything.
    void load_xml();
    void load_action(const std::shared_ptr<const actor_script>& script, bool ex);
    void load_default_parts();
    void add_default_parts(std::string part) { m_default_parts.push_back(std::move(part)); }
    void clear_default_parts() { m_default_parts.clear(); }
    bool has_atcion(std::string_view name) const;

    /// The actor's own effect object of that name, or else its private copy of the common one.
    ref<node> get_effect_object(std::string_view name);
    ref<node> show_effect_object(std::string_view name, bool show);
    void remove_copy_effect(std::string_view name);
    void remove_all_copy_effect();
    void remove_effect(std::string_view path);

    /// Where shots aim.
    vec3 get_accept_pos() const;
    /// Where labels stand.
    vec3 get_name_pos(bool world = true) const;
    int get_summon_num() const;

    // Actions (unit_actions.cpp, unit_entries.cpp)

    /// Starts the main action, or a parallel one when the name holds "_ex". Returns its length in script seconds.
    float action(std::string_view name, std::shared_ptr<skill> releass_skill = nullptr, float speed = 1);
    /// Starts a parallel action and, unless `is_sound_ex`, the one named like it with "_sound".
    float action_ex(std::string_view name, bool is_sound_ex = false, std::shared_ptr<skill> releass_skill = nullptr);
    bool step_target();
    /// One step of a set's timeline.
    void action_update(s_action_set& action_set);
    /// Runs one entry.
    void action_update(const s_action& action_sub, s_action_set& action_set);
    /// Runs a one-line entry with the main action's skill.
    void action_update(std::string_view value);
    /// Runs the entries that wait for an animation event.
    void action_event(std::string_view event_id);
    void action_event(s_action_set& action_set, std::string_view event_id);

    /// Sets what the script entry "event_action" with this key calls. `action` should hold handles, not pointers.
    void set_event_action(const std::string& key, callback action) { m_event_action[key] = std::move(action); }
    void event_action(const std::string& key);

    // Animation (unit_animation.cpp). A parameter that the animator lacks is ignored.

    bool has_anim_parameter(std::string_view name) const;
    void set_animator_float(std::string_view name, float value);
    void set_animator_bool(std::string_view name, bool value);
    void set_animator_int(std::string_view name, int value);
    void set_hold_num(int num) { set_animator_int("item_num", num); }
    void set_arm_type(int id) { set_animator_int("arm_type", id); }
    void set_animator_timer(const std::string& name, float value);
    /// Jumps to an animator state; nothing when there is no such state.
    void play_state(std::string_view name);
    void update_animator_value();
    const s_animator_action* get_animator_action(const std::string& name) const;
    void remove_animator_action(const std::string& name) { m_animator_actions.erase(name); }

    // For models that a plain clip player drives.
    void add_anim_clip(const std::string& res);
    void play_anim(const std::string& name, float speed, float fade, queue_mode mode);
    void add_rand_anim(std::string anim);
    void update_rand_anim();

    /// Starts "run" or "idle" when the actor began or ceased to move since the last call.
    void run_anim();

    // Life (unit_life.cpp)

    /// With `light`, an AI that is not of the attack kind notices an unlit actor only when it is very near.
    bool is_enemy(const unit& obj, bool light) const;
    bool is_friend(const unit& obj) const;
    bool is_die() const;

    // The gap between bodies; 0.1 when they overlap.
    float unit_dis(const unit& cunit) const;
    float unit_dis(vec3 pos) const;
    static float unit_dis(const node& unit_0, const node& unit_1);
    static double unit_dis(vec3 pos_0, vec3 pos_1) { return glm::distance(pos_0, pos_1); }

    bool is_lighting() const;
    void add_light_range(ref<component> clight);
    void remove_light_range(ref<component> clight);

    /// Called by the statistics when health runs out: drops, events, rewards and all.
    void die();
    /// A death without consequences.
    void die_force();
    /// `recover` is the share of health and mana to come back with.
    void revive(float recover, bool invisible);

    void create_hp_prg();
    void create_name_tag();

    // Looks (unit_parts.cpp)

    /// Fades the hit flash.
    void white();
    void invisible();
    void end_invisible() { restart_part_mat(); }
    void restart_part_mat();
    void add_renderer(unit_render_part& obj);
    void remove_renderer(unit_render_part& obj);

    void change_part(std::string_view name);
    void remove_part_name(std::string_view name);
    void remove_part(const std::string& type);
    void change_static_part(const std::string& type, const std::string& pack, const std::string& bone_name,
                            bool remove);
    void change_skin_part(const std::string& type, const std::string& part, const std::string& pack,
                          const std::string& bone_root_name);
    void change_cloth(const std::string& bone, const std::string& type, const std::string& pack);
    void add_part_bone(const node& bone_root, s_part& part);
    /// A node of the model by name; with `show`, hidden ones too. "accept" is the aim point.
    ref<node> get_bone(std::string_view bone_name, bool show = false) const;
    void set_layer(int layer);
    void add_bone_object(node& obj) { m_bone_object.emplace_back(obj); }
    void clear_bone_object();

    // Set by the template

    ref<node> m_show_obj;  ///< The model's root; the actor's own node when the template names none.
    std::string m_config;  ///< The script's name under "xml/unit/".
    std::shared_ptr<const actor_script> m_xml_asset;
    std::vector<ref<node>> m_effect_objects;  ///< All hidden whenever a main action starts.
    std::vector<ref<node>> m_effect_exs;      ///< These stay as they are.
    std::vector<std::string> m_default_parts;
    std::string m_start_action;
    float m_scale = 1;
    bool m_super_armor = false;
    std::shared_ptr<const material> m_invisible_mat;
    ref<cloth_avatar> m_cloth_avatar;
    std::vector<ref<cloth_collider>> m_cloth_heard_colliders, m_cloth_upper_colliders, m_cloth_lower_colliders,
        m_cloth_body_colliders, m_cloth_hip_colliders, m_cloth_thigh_colliders, m_cloth_calf_colliders;

    // Its other halves

    std::shared_ptr<unit_data> m_data;  ///< None on a preview copy.
    ref<unit_ai> m_ai;
    ref<unit_player> m_unit_player;  ///< Only the hero has these three.
    ref<unit_light> m_light;
    ref<unit> m_unit_show;
    ref<character_controller> m_unit_controller;
    ref<animator> m_animator;
    ref<node> m_accept;
    ref<node> m_name_height_obj;
    ref<node> m_mini_hp_pro;
    ref<node> m_show_name;

    // State

    int m_camp = e_camp::Player;
    int m_group = 0;
    int m_layer = 0;
    bool m_activate = true;  ///< It takes part in play.
    bool m_die = false;      ///< Dead whatever its health says.
    bool m_sneak = false;
    bool m_angle_lock = false;
    float m_radius = 0.5F;
    float m_name_height = 1;
    float m_while = 0;            ///< The hit flash, from 1 down to 0.
    float m_alpha = 0;            ///< How see-through new skinned parts are.
    float m_move_skill_time = 0;  ///< Until then a moving skill holds the animation.
    float m_release_time = 0;
    std::vector<ref<unit>> m_skill_targets;
    std::vector<ref<node>> m_target_unit;
    std::vector<ref<unit>> m_summons;
    ref<unit> m_summoner;

    std::string m_action_name = "ready";
    std::string m_anim_name;
    std::deque<s_action_set> m_actions;  ///< The actor's own sets, then the common ones.
    s_action_set* m_action_set = nullptr;
    std::vector<s_action_set*> m_action_ex_sets;
    std::vector<ref<node>> m_copy_effects;
    std::vector<s_part> m_parts;

private:
    struct s_animator_timer {
        std::string m_name;
        float m_value = 0;
    };

    void measure_body(const actor_script& script);
    s_action_set* choose_set(std::string_view name, std::optional<bool> common);
    const actor_script* part_script();
    void adopt_renderers(node& model);

    void fall();
    void set_mobile(bool mobile);
    bool rise_again();
    void announce_death();
    void reward_kill();
    void discover_in_handbook();

    bool m_loaded = false;
    std::vector<std::shared_ptr<const actor_script>> m_scripts;  ///< Keeps alive what `m_actions` looks at.
    std::map<std::string, callback> m_event_action;
    std::map<std::string, s_animator_action> m_animator_actions;
    std::vector<s_animator_timer> m_animator_timer;
    std::string m_play_anim;
    float m_play_speed = 1;
    std::vector<std::string> m_random_anims;
    float m_rand_anim_time = 5;
    vec3 m_old_pos{};
    std::vector<ref<component>> m_light_range;
    std::vector<ref<unit_render_part>> m_render_parts;
    std::vector<ref<node>> m_bone_object;
    bool m_shown_invisible = false;
};

}  // namespace dw
