#pragma once

#include "core/data/attribute.h"
#include "core/data/record.h"
#include "platform/base/math.h"

#include <map>

namespace dw {

enum e_item_type : int {
    e_item_res = 1,
    e_item_usable = 2,
    e_item_equip = 3,
    e_item_material = 4,
    e_item_stone = 5,
    e_item_build = 7,
    e_item_autouse = 8,
    e_item_oil = 9,
    e_item_random_chest = 10,
    e_item_gift_pack = 11,
    e_item_fragment = 12,
    e_item_ticket = 13,
    e_item_survival_exp = 14,
    e_item_activity = 15,
    e_item_survival_coin = 16,
    e_item_survival_gear = 17,
    e_item_gamepass = 18,
    e_item_pack_gold = 19,
    e_item_pack_iron = 20,
    e_item_key = 21,
};

/// Where an item is. The six equipment slots are also indexes into an actor's item list.
enum e_item_slot : int {
    e_item_null = 0,
    e_item_slot_head = 1,
    e_item_slot_shoulder = 2,
    e_item_slot_glove = 3,
    e_item_slot_weapon = 4,
    e_item_slot_armor = 5,
    e_item_slot_shoes = 6,
    e_item_slot_bag = 10,
    e_item_slot_store = 100,
    e_item_slot_max = 200,
};

inline constexpr e_item_slot k_equip_slots[] = {e_item_slot_head,   e_item_slot_shoulder, e_item_slot_glove,
                                                e_item_slot_weapon, e_item_slot_armor,    e_item_slot_shoes};

/// The index of the first bag entry in an actor's item list.
inline constexpr int k_bag_start = 7;

enum e_item_quality : int { e_item_white = 1, e_item_green, e_item_blue, e_item_purple, e_item_golden };

/// The tabs of the warehouse.
enum class e_item_warehouse { e_item_other, e_item_equip, e_item_food, e_item_build, e_item_wakerock };

/// The kinds of set talent.
enum e_gune : int {
    e_bao_li,
    e_ba_zhe,
    e_cheng_jie,
    e_shou_wei,
    e_fan_she,
    e_di_kang,
    e_fu_su,
    e_xue_niu,
    e_yu_xue,
    e_qiao_jiang,
    e_lian_cai,
    e_you_ying,
    e_zhan_fang,
    e_shou_ge,
    e_jin_ji,
    e_d_mian_yi,
    e_m_mian_yi,
};

/// The tiers of a gacha box.
enum class e_draw_type { Blue, Purple, Gold, Max };

/// A kind of item: resources, equipment, food, keys and the rest. What its values mean depends on its type.
struct s_t_item : s_t_base {
    int m_id = 0;
    std::string m_name;
    std::string m_des;
    std::string m_original_name;  ///< Shown while the item is not identified, like the next.
    std::string m_original_des;
    int m_identify = 0;     ///< 1: known from the start.
    int m_identify_id = 0;  ///< The group that is identified together.
    std::string m_icon;
    std::string m_icon_title;
    std::string m_model;       ///< The actor part shown while it is worn.
    std::string m_drop_model;  ///< The template of the item lying in the world.
    e_item_type m_type{};
    e_item_warehouse m_warehouse{};
    int m_slot = 0;     ///< An `e_item_slot` for equipment, the socket for a stone.
    int m_quality = 0;  ///< An `e_item_quality`.
    int m_set = 0;
    int m_skill = 0;
    int m_gune = 0;
    int m_destroy = 0;  ///< 1: lasts for one run and is never saved.
    int m_stack = 0;
    int m_sale_num = 0;
    int m_enhance_level = 0;  ///< The highest enhance level of this equipment.

    const std::string& m_texture() const { return m_icon; }
};

/// A set talent.
struct s_t_gune : s_t_base {
    int m_id = 0;
    e_gune m_type{};
    int m_role = 0;  ///< 1: the hero has it.
    std::string m_name;
    std::string m_des;
    std::string m_icon;
    std::string m_effect;
    int m_unlock = 0;  ///< Worn pieces needed to activate it.
};

/// The rules of one quality. `m_att`, `m_base_value`, `m_level` and `m_star` run in parallel.
struct s_t_item_quality {
    int m_id = 0;
    std::vector<int> m_ex_att_num;  ///< One count, or pairs of count and weight.
    int m_star_max = 0;
    int m_enhance_max = 0;
    std::vector<e_unit_attribute> m_att;
    std::vector<float> m_base_value;
    std::vector<float> m_level;
    std::vector<float> m_star;

    /// Rolls how many extra attributes a new piece gets.
    int ex_att_num() const;
};

/// One enhance step.
struct s_t_enhance {
    int m_id = 0;
    int m_level = 0;
    float m_value = 0;  ///< Factor on a piece's base attributes.
    int m_gold = 0;
    int m_iron = 0;
    int m_star = 0;  ///< Stars needed.
    int m_common = 0;
    int m_skill_level = 0;
    int m_resonance = 0;
    float m_parts_level = 0;  ///< Factor on a slot's own attributes.
};

/// The range of an extra attribute that equipment can roll.
struct s_t_equip_ex {
    int m_quality = 0;
    std::string m_slot;  ///< A mask: the character at position s is '1' when the row serves slot s.
    e_unit_attribute m_att{};
    float m_min = 0;
    float m_max = 0;
};

/// The share of each main attribute that equipment of one slot has.
struct s_t_slot_att {
    int m_slot = 0;
    std::string m_name;
    std::map<e_unit_attribute, float> m_value;
};

/// The range of an attribute that a skill stone can roll.
struct s_t_stone_att {
    int m_id = 0;
    std::string m_name;
    std::string m_icon;
    int m_type = 0;      ///< Which of a stone's three rolls it serves.
    std::string m_slot;  ///< For the first roll the socket kind; for the others a mask of socket kinds.
    e_unit_attribute m_att{};
    float m_min = 0;
    float m_max = 0;
};

/// One entry of a drop table. Entries that share `m_id` and `m_pro` are a tier; the thresholds are cumulative.
struct s_t_drop {
    int m_id = 0;
    float m_pro = 0;
    int m_res_id = 0;
    int m_value_0 = 0;
    int m_value_1 = 0;
};

/// What decomposing a piece of the quality `ID` returns.
struct s_t_equip_decomp {
    int ID = 0;
    int quality = 0;
    int gold = 0;
    int iron = 0;
    int item = 0;
    int item_num = 0;
};

/// One star-up step.
struct s_t_star {
    int ID = 0;
    int star = 0;
    float star_coe = 0;
    int type = 0;            ///< The kind of material.
    int Star_Materials = 0;  ///< How many of it.
};

/// A forge recipe; its id is the id of the piece it makes.
struct s_t_equip_forge {
    int m_id = 0;
    std::string m_name;
    int m_type = 0;
    int m_unlock_type = 0;
    int m_unlock_id = 0;
    std::string m_unlock_des;
    std::vector<int> m_res_id;
    std::vector<int> m_res_num;
    std::vector<int> m_item_id;
    std::vector<int> m_item_num;

    /// Open once its first unlock is earned or, when it has none, once chapter `m_unlock_id` is cleared.
    bool m_unlock() const;
};

/// A gacha box.
struct s_t_equip_draw {
    int m_id = 0;
    std::string m_name;
    int m_advar = 0;
    int m_adver_time = 0;
    int m_item_id = 0;  ///< Pays for one draw instead of diamonds.
    int m_diamond = 0;
    int m_diamond_10 = 0;
    std::map<e_draw_type, int> m_pro;
    std::map<e_draw_type, int> m_drop_id;

    const std::string& m_item_icon() const;
};

/// A level offset for equipment from key chests, with its weight for each quality.
struct s_t_equip_draw_float {
    int m_level = 0;
    std::map<int, int> m_pro;       ///< Bronze keys.
    std::map<int, int> m_pro_gold;  ///< Gold keys.
};

/// What enhancing an equipment slot gives.
struct s_t_equip_parts {
    int m_slot = 0;
    std::map<e_unit_attribute, float> m_attr;
};

/// A named colour.
struct s_t_color {
    std::string m_id;
    std::string m_des;
    std::string m_res;  ///< "#rrggbb", "#rrggbbaa" or an HTML colour name.

    /// Transparent black when `m_res` is no colour.
    color get_color() const;
};

}  // namespace dw
