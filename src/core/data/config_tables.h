#pragma once

#include "core/data/card_records.h"
#include "core/data/constants.h"
#include "core/data/item_records.h"
#include "core/data/keyed_table.h"
#include "core/data/map_records.h"
#include "core/data/progress_records.h"
#include "core/data/shop_records.h"
#include "core/data/text_records.h"
#include "core/data/unit_records.h"

namespace dw {

/// Every config table, and the lookups into them. A lookup answers null for a key that no row has, unless its comment
/// names a fallback. The records stay where they are until the tables are destroyed.
struct config_tables {
    config_tables();
    config_tables(config_tables&&) noexcept;
    config_tables& operator=(config_tables&&) noexcept;
    ~config_tables();

    keyed_table<std::string, s_t_language> m_languages_s;

    // Actors
    keyed_table<int, s_t_skill> m_skill;
    std::vector<int> m_player_skills;  ///< The keys of the level-1 rows of the hero's skills.
    s_t_att_base m_t_att_base;
    keyed_table<int, s_t_class> m_class;
    keyed_table<int, s_t_unit> m_unit;
    keyed_table<int, s_t_buffer> m_buffers;
    keyed_table<int, s_t_build> m_builds;
    std::vector<s_t_attr_show> m_attr_shows;  ///< Attribute a is element a - 1.
    std::vector<s_t_light> m_light;
    std::vector<s_t_skill_book> m_skill_book;

    /// `key` is the skill's id plus its level.
    const s_t_skill* get_t_skill(int key) const;
    /// `key` is the buffer's id plus its level.
    const s_t_buffer* get_t_buffer(int key) const;
    const s_t_class* get_t_class(int id) const;
    const s_t_unit* get_t_unit(int id) const;
    const s_t_skill_book* get_t_skill_book(int id) const;
    const s_t_attr_show* get_t_attr_show(e_unit_attribute attribute) const;

    // Items and equipment
    keyed_table<int, s_t_item> m_items;
    std::vector<s_t_gune> m_gunes;
    keyed_table<int, s_t_enhance> m_enhance;
    keyed_table<int, s_t_item_quality> m_item_quality;
    std::vector<s_t_equip_ex> m_equip_ex;
    std::vector<s_t_slot_att> m_slot_att;
    std::vector<s_t_stone_att> m_stone_atts;
    std::vector<s_t_drop> m_drops;
    std::vector<s_t_equip_decomp> m_equip_decomp;
    std::vector<s_t_star> m_star;
    std::vector<s_t_equip_forge> m_equip_forge;
    keyed_table<int, s_t_equip_draw> m_equip_draw;
    std::vector<s_t_equip_draw_float> m_equip_draw_float;
    keyed_table<int, s_t_equip_parts> m_equip_parts;
    keyed_table<std::string, s_t_color> m_color;

    const s_t_item* get_t_item(int id) const;
    const s_t_gune* get_t_gune(int id) const;
    const s_t_enhance* get_t_enhance(int id) const;
    const s_t_item_quality* get_t_item_quality(int quality) const;
    const s_t_equip_decomp* get_t_equip_decomp(int id) const;
    const s_t_star* get_t_star(int id) const;
    const s_t_equip_draw* get_t_equip_draw(int id) const;
    const s_t_equip_parts* get_t_equip_parts(int slot) const;
    const s_t_color* get_t_color(const std::string& id) const;

    // Maps
    keyed_table<int, s_t_tile> m_tile;
    keyed_table<int, s_t_tile> m_ore_tile;
    std::vector<s_t_chapter> m_chapter;
    keyed_table<int, s_t_main_chapter> m_main_chapter;
    keyed_table<int, s_t_task> m_task;
    keyed_table<int, s_t_npc> m_npc;
    keyed_table<int, s_t_guidestory> m_guidestory;

    const s_t_tile* get_t_tile(int id) const;
    const s_t_tile* get_t_ore_tile(int id) const;
    const s_t_chapter* get_t_chapter(int id) const;
    const s_t_main_chapter* get_t_main_chapter(int id) const;
    const s_t_task* get_t_task(int id) const;
    const s_t_npc* get_t_npc(int unit_id) const;
    const s_t_guidestory* get_t_guidestory(e_story_type type, std::string_view value) const;
    const s_t_guidestory* get_t_guidestory(e_story_type type, int value) const;

    // Progress
    std::vector<s_t_mission> m_mission;
    std::vector<s_t_mission_daily> m_mission_daily;
    keyed_table<int, s_t_unlock> m_unlock;
    keyed_table<int, s_t_first_unlock> m_first_unlock;
    std::vector<s_t_create> m_create;
    std::vector<s_t_create_item> m_create_item;
    keyed_table<int, s_t_goblins> m_goblins;
    std::vector<s_t_handbook> m_handbook;
    std::vector<s_t_collection> m_collection;

    /// Looks among the daily tasks too.
    const s_t_mission* get_t_mission(int id) const;
    const s_t_unlock* get_t_unlock(int id) const;
    const s_t_first_unlock* get_t_first_unlock(int id) const;
    /// The row that opens the recipe or goblin `item_id`.
    const s_t_first_unlock* get_t_first_unlock(e_first_unlock_type type, int item_id) const;
    const s_t_create* get_t_create(int id) const;
    const s_t_goblins* get_t_goblins(int id) const;

    // Shops and rewards
    std::vector<s_t_shop> m_shop;
    std::vector<s_t_shop_re> m_shop_re;
    keyed_table<int, s_t_price> m_price;
    keyed_table<int, s_t_vip> m_vip;
    std::vector<s_t_gift> m_gift;
    s_t_first_charge m_t_first_charge;
    keyed_table<int, s_t_exp> m_exp;
    keyed_table<int, s_t_exp_chest> m_exp_chest;
    keyed_table<int, s_t_gamepass> m_gamepass;
    keyed_table<int, s_t_sign> m_sign_month;
    keyed_table<int, s_t_seven_days> m_seven_days;
    std::vector<s_t_daily_task_reward> m_daily_task_reward;
    std::vector<s_t_holiday> m_holiday;

    const s_t_shop_re* get_t_shop_re(int item_id) const;
    /// A count that the table lacks gets its last row.
    const s_t_price* get_t_price(int num) const;
    const s_t_vip* get_t_vip(int level) const;
    const s_t_vip* get_max_t_vip() const;
    const s_t_gift* get_t_gift(int id) const;
    const s_t_exp* get_t_exp(int level) const;
    const s_t_exp_chest* get_t_exp_chest(int level) const;
    const s_t_gamepass* get_t_gamepass(int id) const;
    const s_t_sign* get_t_sign(int id) const;
    const s_t_seven_days* get_t_seven_days(int id) const;

    // Survival runs
    keyed_table<int, s_t_exp_part> m_exp_part;
    std::vector<s_t_exp_flop> m_exp_flop;
    std::vector<s_t_shop_card> m_shop_card;
    keyed_table<std::string, s_t_shop_card_pro> m_shop_card_pro;

    const s_t_exp_part* get_t_exp_part(int level) const;
    const s_t_shop_card* get_t_shop_card(int id) const;
    /// Falls back to the nearest lower purchase number.
    const s_t_shop_card_pro* get_t_shop_card_pro(int map, int num) const;

    // Small tables
    keyed_table<std::string, s_t_const> m_const;
    keyed_table<std::string, s_t_sound> m_sound;
    std::vector<s_t_name> m_name;
    std::vector<std::string> m_prohibitword;

    /// A record of empty texts when there is no such sound.
    const s_t_sound* get_t_sound(const std::string& id) const;
    /// The named constant; throws `fault` when there is none.
    double get_const(const std::string& name) const;
    float get_const_float(const std::string& name) const;
    /// Truncated toward zero.
    int get_const_int(const std::string& name) const;
};

}  // namespace dw
