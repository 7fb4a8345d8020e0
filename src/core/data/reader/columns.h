/*
 * Declares one columns() overload per record type, which gives a table_row the index, name and
 * target member of each column. The type of the record alone selects the overload, as read() in
 * the table registry does, so a new record type needs its own overload here. The same function
 * runs to fill a record from a row and to list the columns when there is no table behind the row,
 * so the columns it names must not depend on the cells it reads.
 */
#pragma once

#include "core/data/config_tables.h"
#include "core/data/reader/table_row.h"

// Each record's columns, declared once. Reading, the header check, the reference check and the manual all use these.

namespace dw {

// Marks a column whose number is an id in t_item. The item and shop columns both use it.
inline constexpr column_link k_item_id = id_of("t_item");
inline constexpr column_link k_unit_id = id_of("t_unit");
inline constexpr column_link k_skill_id = id_of("t_skill");
// Drop ids point into t_chest_pro, whose rows are kept in m_drops.
inline constexpr column_link k_drop_id = id_of("t_chest_pro");

void columns(table_row& row, s_t_skill& skill);
void columns(table_row& row, s_t_att_base& base);
void columns(table_row& row, s_t_class& factors);
void columns(table_row& row, s_t_unit& unit);
void columns(table_row& row, s_t_buffer& buffer);
void columns(table_row& row, s_t_build& build);
void columns(table_row& row, s_t_light& light);
void columns(table_row& row, s_t_attr_show& show);
void columns(table_row& row, s_t_skill_book& book);
void columns(table_row& row, s_t_exp_part& level);
void columns(table_row& row, s_t_exp_flop& card);
void columns(table_row& row, s_t_shop_card& card);
void columns(table_row& row, s_t_shop_card_pro& settings);

void columns(table_row& row, s_t_item& item);
void columns(table_row& row, s_t_gune& talent);
void columns(table_row& row, s_t_item_quality& quality);
void columns(table_row& row, s_t_enhance& step);
void columns(table_row& row, s_t_equip_ex& range);
void columns(table_row& row, s_t_slot_att& slot);
void columns(table_row& row, s_t_stone_att& range);
void columns(table_row& row, s_t_drop& drop);
void columns(table_row& row, s_t_equip_decomp& returns);
void columns(table_row& row, s_t_star& step);
void columns(table_row& row, s_t_equip_forge& recipe);
void columns(table_row& row, s_t_equip_draw& box);
void columns(table_row& row, s_t_equip_draw_float& offset);
void columns(table_row& row, s_t_equip_parts& slot);
void columns(table_row& row, s_t_color& named);

// Serves both t_tile and t_ore_tile, so a change here alters the layout of both tables.
void columns(table_row& row, s_t_tile& tile);
void columns(table_row& row, s_t_chapter& chapter);
void columns(table_row& row, s_t_main_chapter& stage);
void columns(table_row& row, s_t_task& target);
void columns(table_row& row, s_t_npc& npc);
void columns(table_row& row, s_t_guidestory& story);
void columns(table_row& row, s_t_mission& mission);
// Without this overload a daily mission would still compile, because it converts to s_t_mission&,
// and its own m_point would silently stay 0.
void columns(table_row& row, s_t_mission_daily& mission);
void columns(table_row& row, s_t_unlock& lock);
void columns(table_row& row, s_t_first_unlock& unlock);
void columns(table_row& row, s_t_create& recipe);
void columns(table_row& row, s_t_create_item& start);
void columns(table_row& row, s_t_goblins& goblin);
void columns(table_row& row, s_t_handbook& entry);
void columns(table_row& row, s_t_collection& prize);
void columns(table_row& row, s_t_language& text);
void columns(table_row& row, s_t_name& part);
void columns(table_row& row, s_t_sound& sound);
void columns(table_row& row, s_t_const& constant);

void columns(table_row& row, s_t_shop& offer);
// Needed for the same reason as the daily mission's: the s_t_shop overload would accept this
// record and leave out its unlock pair.
void columns(table_row& row, s_t_shop_re& offer);
void columns(table_row& row, s_t_price& price);
void columns(table_row& row, s_t_vip& vip);
void columns(table_row& row, s_t_gift& gift);
void columns(table_row& row, s_t_first_charge& offer);
void columns(table_row& row, s_t_exp& level);
void columns(table_row& row, s_t_exp_chest& level);
void columns(table_row& row, s_t_gamepass& level);
void columns(table_row& row, s_t_sign& day);
void columns(table_row& row, s_t_seven_days& day);
void columns(table_row& row, s_t_daily_task_reward& chest);
void columns(table_row& row, s_t_holiday& holiday);

}  // namespace dw
