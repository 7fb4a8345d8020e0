#pragma once

#include "core/data/item_records.h"
#include "platform/base/ordered_map.h"
#include "platform/formats/date_time.h"
#include "player/items/item_fwd.h"

#include <array>
#include <map>

namespace dw {

class dungeon_task;
class mission_base;
struct s_t_chapter;
struct s_t_map;

enum e_res_slot : int {
    e_res_slot_gold = 1,
    e_res_slot_iron,
    e_res_slot_diamond,
    e_res_slot_food,
    e_res_slot_exp,  ///< Experience waiting to become hero levels.
    e_res_slot_vip,  ///< The same for VIP levels.
    e_res_slot_skill,
    e_res_slot_essence,
    e_res_slot_max,
};

/// Everything that a save fills, with the values of a new profile. The hero's level, items, skills and skill books
/// are on the hero's `unit_data`. Times are on the server clock itself unless they say "local" (eight hours later).
struct profile_state {
    std::string m_playername;
    std::array<int, e_res_slot_max> m_res{};
    int m_vip = 0;
    std::int64_t m_vip_get_reward = 0;  ///< Bit v: the reward of VIP level v was taken.
    date_time m_food_start_recover_time;
    date_time m_ad_recover_time;

    // Belongings
    item_list m_warehouse;
    ordered_map<item_ptr, date_time> m_temp_warehouse;
    std::vector<int> m_identifys;
    ordered_map<int, int> m_quick_bar;  ///< Place to item id; -1 is empty.
    ordered_map<e_item_slot, int> m_enhance_levels;
    std::vector<std::shared_ptr<equip>> m_resonance;
    std::vector<date_time> m_resonance_cooldown;  ///< When each cooling place is free again, local.
    int m_resonance_level = 0;
    int m_reset_skillbook_count = 0;

    // Progress
    int m_main_chapter_id = 1;
    ordered_map<int, std::shared_ptr<mission_base>> m_mission_count;  ///< The open missions.
    std::vector<int> m_mission_complete;                              ///< Done, reward waiting.
    std::vector<int> m_mission_record;                                ///< Reward taken.
    std::vector<int> m_handbook;
    std::map<int, int> m_unit_handbook;       ///< The handbook entry of each unit id that has been seen. Not saved.
    ordered_map<int, int> m_handbook_reward;  ///< 1: the free reward was taken; 2: the ad's too.
    std::vector<int> m_first_drop_record;
    std::vector<int> m_first_unlock;

    // Maps. The first three are sets: add to them with `add_once`.
    std::vector<std::string> m_teleport_points;
    std::vector<std::string> m_discover_maps;
    std::vector<std::string> m_clear_maps;
    ordered_map<std::string, int> m_map_unlock_box;      ///< Gold chests opened on each map.
    ordered_map<std::string, int> m_map_unlock_box_all;  ///< All chests opened on each map.
    ordered_map<std::string, std::vector<std::string>> m_map_box_mark;
    bool m_normal_exit = true;  ///< The hero was last at the camp.

    // Today's counts
    int m_buy_food_count = 0;
    int m_buy_gold_count = 0;
    int m_collect_count = 0;
    int m_explorations_count = 0;
    int m_reborn_count = 0;
    int m_die_times = 0;
    int m_shop_refresh_count = 0;
    ordered_map<int, int> m_shop_record;
    /// Supplies bought of each row since the hero last went down. Kept on this device beside the save, not in it.
    ordered_map<int, int> m_supplies_record;
    ordered_map<int, int> m_challenge_count;
    std::vector<int> m_activity_get;
    date_time m_weak_remain;  ///< When the weakness after a defeat ends.

    // Idle income
    date_time m_hangup_time;
    date_time m_hangup_equip_time;
    date_time m_hangup_ticket_time;
    int m_hangup_accelerate_count = 0;
    bool m_hangup_accelerate_ad = false;
    bool m_hangup_ad = false;
    std::vector<int> m_goblins_use;

    // Purchases
    ordered_map<int, int> m_gift_first_bonus;
    bool m_first_charge = false;
    bool m_first_charge_get = false;
    date_time m_monthly_card_end;
    bool m_monthly_card_get = false;
    ordered_map<int, int> m_pack_day_count;
    ordered_map<int, int> m_pack_week_count;
    ordered_map<int, int> m_pack_month_count;
    ordered_map<int, int> m_pack_once_count;

    // Sign-ins
    bool m_signin = false;
    int m_signin_count = 0;
    std::vector<int> m_signin_bonus_get;
    bool m_sign_month = false;
    int m_sign_month_count = 0;

    // Season pass
    bool m_gamepass = false;
    int m_gamepass_level = 1;
    int m_gamepass_exp = 0;
    int m_gamepass_get = 0;  ///< The last level claimed on the free track, and on the paid one.
    int m_gamepass_get_vip = 0;
    int m_gamepass_cycle = -1;  ///< The season that these belong to; -1 before the first.

    // Gacha boxes and key chests
    bool m_box_blue = false;  ///< Today's free draws were used.
    bool m_box_purple = false;
    int m_box2_count2 = 0;  ///< Pity counters.
    int m_box3_count2 = 0;
    int m_box3_count3 = 0;
    int m_box_bronze_count = 0;
    int m_box_gold_count = 0;
    int m_box_level = 1;
    int m_box_exp = 0;

protected:
    bool m_is_weak = false;
    int m_activity_points = 0;
};

/// Where the player is and how they got there. None of it is saved.
struct visit_state {
    bool m_init = true;  ///< Until the first arrival at the camp.
    bool m_at_home = false;
    bool m_defeated = false;  ///< In the last run.
    int m_dungeons_id = 0;
    const s_t_chapter* m_chapter = nullptr;
    std::shared_ptr<dungeon_task> m_task;
    std::pair<const s_t_map*, bool> m_last_dungeon{};  ///< The last dungeon entered, and whether it was cleared.
    int m_last_unlock_id = 0;                          ///< The last first unlock earned there.
};

/// The account that the save belongs to. It outlasts a failed load.
struct account_state {
    std::string m_uid;
    std::string m_password;
    bool hasbind = false;  ///< Bound accounts save to the cloud.
    bool changeaccount = false;
    bool m_hold_uploads = false;  ///< The cloud may hold a save that has not been compared with the local one yet.

    int m_sdk_uid = 0;
    std::string m_sdk_token;
    int m_login_uid = 0;
    std::string m_login_token;
    std::int64_t m_login_stroage = 0;
    std::string m_data_temp;  ///< The downloaded cloud save, compressed; empty when there is none.
};

}  // namespace dw
