#pragma once

#include "core/data/progress_records.h"
#include "core/message_center.h"
#include "platform/scene/node.h"
#include "player/profile_state.h"

namespace dw {

class skill;
class skill_book;
class unit;
class unit_data;
struct s_t_skill_book;
struct s_t_vip;

/// The player's profile, reached through `profile()`: what they own and have done, its rules, and its save.
class player : public component, public IMessage, public profile_state, public visit_state, public account_state {
public:
    void start() override;
    void message(const s_message& message) override;

    ref<unit> m_unit;  ///< The hero.
    ref<unit> m_show;  ///< The hero's copy in the character panels.

    /// The hero's statistics; a `fault` before the hero exists.
    unit_data& hero() const;
    int level() const;

    /// Gives a new profile its starting items.
    void init_first();
    /// Completes a profile that was just read.
    void init();

    // Resources and levels (player_resources.cpp). A slot is an `e_res_slot`.

    int get_res(int slot) const;
    bool has_res(int slot, int value) const { return get_res(slot) >= value; }
    void add_res(int slot, int value);
    /// False, changing nothing, when there is too little.
    bool sub_res(int slot, int value);
    /// Whether the item is a resource; `slot` receives its slot, or `e_res_slot_max`.
    static bool is_res(int item_id, int& slot);

    const s_t_vip* get_t_vip() const;
    void add_exp();
    void update_level(int pre, int now);
    void add_vip_exp();
    void update_vip(int pre, int now);

    /// Runs the food clock while food is below its maximum; `new_start` begins a fresh period when it was stopped.
    void update_recover_time(bool new_start);
    void recover_food_countdown();
    void init_food();

    int m_activity() const { return m_activity_points; }
    /// Keeps it at 100 or less.
    void set_activity(int points);

    // Weakness after defeats (player_weakness.cpp)

    bool m_weak() const { return m_is_weak; }
    /// Heroes below level 10 are spared.
    void set_weak(bool weak);
    /// Clears the flag.
    void weak() { set_weak(false); }
    int m_weak_level() const;
    void show_weak_tip();
    /// Offers the cure for gold.
    void show_weak_tip2();

    // Resets and timed rewards (player_calendar.cpp)

    void reset_day();
    void reset_week();
    void reset_month();
    /// Whether the first season has begun; `days` receives the time since then.
    bool is_start_gamepass(double& days) const;
    void add_gamepass_exp(int value);
    void add_box_exp(int value);
    void get_monthly_card(int gift_id);

    /// Idle income a minute; type 0 is gold and 1 is iron.
    int res_per(int type) const;
    /// The idle income of a span; null when it comes to nothing.
    item_ptr caculate_res(time_span span, int type) const;
    /// Milliseconds between idle chests.
    float get_goblin_key_time() const;

    bool can_get_sign_month() const { return !m_sign_month; }

    // The bag (player_bag.cpp)

    /// The one way in for items. What does not fit is put down beside the hero. Stacking lowers the count of `citem`.
    bool add_item(const item_ptr& citem, bool cnew, bool fly_effect);
    /// Casts the item's skill.
    void use_item(const item& citem);

    bool need_bag_space(const item& citem) const;
    /// `remain` receives how much of it would still go into existing stacks.
    bool need_bag_space(const item& citem, int& remain) const;
    /// How many bag entries paying `num` of an item would empty.
    int release_bag_space(int id, int num) const;

    bool is_bag_full(int count = 1) const;
    bool is_bag_full(const item_ptr& citem) const;
    bool is_bag_full(const item_list& citems, int release_space = 0) const;
    /// The same once `exchange` is paid.
    bool is_bag_full(const item_ptr& citem, const item_ptr& exchange) const;
    bool is_bag_full(const item_list& citems, const item_ptr& exchange) const;
    /// `num` receives the entries missing, `index_num` the `remain` of each item that needs one, by its index.
    bool is_bag_full(const item_list& citems, int& num, ordered_map<int, int>& index_num) const;

    bool need_warehouse_space(const item& citem) const;
    bool is_warehouse_full(int count) const;
    bool is_warehouse_full(const item_ptr& citem) const;
    bool is_warehouse_full(const item_list& citems) const;
    bool add_warehouse(const item_ptr& citem);
    void remove_warehouse(const item_ptr& citem);

    /// An entry of the hero's item list; null for an empty slot and past the end.
    item_ptr get_item(int slot) const;
    /// Counts resources and worn pieces too.
    int get_item_num(int id) const;
    bool has_item(int id, int value) const { return get_item_num(id) >= value; }
    /// The same for parallel lists of ids and counts.
    bool has_items(const std::vector<int>& ids, const std::vector<int>& nums) const;

    /// Takes that very item out of the hero's list. A resonating piece stays so, as it may be bound for the warehouse.
    void remove_item(const item_ptr& citem);
    /// Takes the first entry of that row out.
    void remove_item(int id);
    /// Takes an item out of the profile for good, from the hero or the warehouse, and out of resonance.
    void discard_item(const item_ptr& citem);
    /// Takes all of it from a resource or from the bag, or nothing.
    bool consume_item(int id, int num);
    /// Takes one of the first bag item of that type.
    bool consume_item_type(e_item_type type);

    /// Pays `exchange` and grants the items through the reward pop-up, or refuses with a tip.
    bool buy_item(const item_list& items, const item_ptr& exchange);
    /// Pays `price` of one item for `item_value` of another, or refuses. It does not save.
    bool buy_item(int item_id, int item_value, int exchange_id, int price);

    void add_identify(const item_ptr& citem);
    bool is_identify(int identify_id) const { return contains(m_identifys, identify_id); }
    /// Secures this run's loot.
    void item_old();
    bool can_open_gift() const;

    // Equipment and resonance (player_equipment.cpp)

    /// Puts on a piece from the bag; the one it replaces goes there.
    void up_equip(const item_ptr& citem);
    /// Shows the bare part for every empty slot.
    void default_part();
    /// The piece of that slot with the highest level; null when the player has none.
    std::shared_ptr<equip> get_highest_equip(e_item_slot slot, bool contains_warehouse, bool cantains_resonance) const;
    void update_resonance_level();
    /// Takes out the resonating pieces that are above the resonance level.
    void update_m_resonance();
    /// Frees the piece's place, which then has to cool down.
    void leave_resonance(const std::shared_ptr<equip>& piece);

    // Skills (player_skills.cpp)

    /// Shows what is worn, learns its skills and restores the saved loadout.
    void init_equip_skill();
    /// Gives the hero the skill unless it is already known at that level or better; `cnew` announces it.
    void add_skill(const std::shared_ptr<skill>& cskill, bool cnew);
    void add_skill(unit& cunit, int id, int level);
    /// Withdraws a skill whose source is gone, unless a worn piece still gives it.
    void remove_skill(const std::shared_ptr<skill>& cskill);
    std::shared_ptr<skill> get_equip_skill(int id) const;
    /// Puts a skill into use when fewer than three are.
    bool up_skill(skill& cskill);
    void set_skill_use_status(skill& cskill, bool use);
    void add_skill_book(const s_t_skill_book& row, bool cnew);
    std::shared_ptr<skill_book> get_skill_book(int id) const;
    /// There is a point to spend and something to spend it on.
    bool has_complete_skill_book() const;

    // Arriving at the camp (player_town.cpp)

    /// Queues the stories, guides and offers that are due.
    void enter_town();
    void show_level_story();
    void show_after_story();
    /// The main-chapter row of the camp.
    int return_camp();
    bool get_in_task() const { return m_task != nullptr; }
    bool can_create() const;
    bool can_get_handbook_reward() const;

    // Missions (missions/player_missions.cpp)

    /// Offers an event to every open mission.
    void complete_mission(e_mission_type type, const std::vector<int>& values);
    void init_missions();
    void init_missions_daily();
    void add_mission(const s_t_mission& row);
    static bool is_mission_normal(const s_t_mission& row);
    static bool is_mission_target(const s_t_mission& row);
    static bool is_mission_killunit(const s_t_mission& row);
    /// Records that a completed mission's reward was taken.
    bool get_mission_reward(int id);
    bool has_complete_mission() const { return !m_mission_complete.empty(); }

    // The save (save/)

    /// Stores the profile on this device and, for a bound account, uploads it.
    void save();
    /// Reads the cloud save or the local one; false when there is none that can be read.
    bool load();
    /// The profile as the text that `save` stores.
    std::string save_text();
    /// Stores the skill order, the quick bar and the Supplies counts, which stay on this device.
    void save_local();
    void save_cloud(std::string data);
    /// True when the login may go on; false when the player must first choose between two different saves.
    bool check_data();
    /// Writes a backup file of the cloud text (1) or of the local one (2); false when the file cannot be written.
    bool output_data(int type);

    void save_account();
    void load_account();
    void delete_account();
    /// The credentials as the login requests send them.
    std::string m_authdata() const;
    std::string m_authplat() const;

private:
    void on_return_to_game();
    void fill_slot_levels();
    void report_best_enhance_level();
    void load_quick_bar();
    void load_supplies_record();

    int food_periods_passed() const;
    void advance_food_clock(int periods);
    void end_weak_effect();
    int weak_cure_price() const;
    void buy_weak_cure();
    static int gamepass_cycle_at(date_time moment);
    void renew_gamepass();

    bool take_unkept(const item& citem);
    void announce_item(const item_ptr& citem, bool cnew, bool fly_effect);
    void record_in_handbook(int item_id);
    /// Puts a piece on; `announce` tells a set talent that it awakes, which a swap within the set does not.
    void wear(const item_ptr& citem, bool announce = true);
    void take_off(int slot);
    void save_loadout() const;
    void restore_loadout();

    void greet_known_player();
    void play_opening();

    void clear_profile();
    /// Reads a save into the profile, and answers what it had to bring into range.
    std::vector<std::string> read_text(const std::string& text);
    bool load_cloud();
    bool load_local();
    task<> upload(std::string data, int number);

    int m_uploads_started = 0;
    bool m_loadout_restored = false;
};

}  // namespace dw
