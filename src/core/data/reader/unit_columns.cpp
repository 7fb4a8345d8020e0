/*
 * Binds the fields of skill, unit, building, level and card records to numbered table columns.
 * Each `columns` overload is run by a `table_row` in one of two modes: over a row it fills the
 * record, over a listing it just declares the columns and leaves the fields alone. Code placed
 * after the declarations therefore has to cope with empty fields too. In reading mode the number
 * selects the cell, while the name and the link matter only to the listing.
 */
#include "core/data/reader/columns.h"

namespace dw {
namespace {

// Keeps the order and the length, so the result still lines up with a list of values read beside
// it. The numbers are cast without a range check; one that matches no enumerator is kept as it is.
std::vector<e_unit_attribute> as_attributes(const std::vector<int>& numbers) {
    std::vector<e_unit_attribute> attributes;
    for (const int number : numbers) attributes.push_back(static_cast<e_unit_attribute>(number));
    return attributes;
}

}  // namespace

// Columns 2, 4 and 6 are not declared, so they are neither read nor listed. The numbers on the
// right are positions in the table: when a column is inserted there, every later number has to
// move with it.
void columns(table_row& row, s_t_skill& skill) {
    row.column(0, "id", skill.m_id);
    row.column(1, "level", skill.m_level);
    row.text(3, "name", skill.m_name);
    row.text(5, "des", skill.m_des);
    row.text(7, "short_des", skill.m_short_des);
    row.column(8, "icon", skill.m_icon, k_asset_path);
    row.column(9, "action", skill.m_action);
    row.column(10, "slot", skill.m_slot);
    row.column(11, "res_type_0", skill.m_res_type_0);
    row.column(12, "res_num_0", skill.m_res_num_0);
    row.column(13, "res_type_1", skill.m_res_type_1);
    row.column(14, "res_num_1", skill.m_res_num_1);
    row.column(15, "type", skill.m_type);
    // The link is recorded while listing and has no part in reading, so an id that is missing from
    // `t_buffer` does not stop the row here.
    row.column(16, "buffers", skill.m_buffers, id_of("t_buffer"));
    row.column(17, "buffer_level", skill.m_buffer_level);
    row.column(18, "connect", skill.m_connect);
    // The field's type selects the `column` overload, and with it the parsing. Changing a field
    // from a number to a list changes which cells are accepted without any edit on this side.
    row.column(19, "skills", skill.m_skills, k_skill_id);
    row.column(20, "enemy", skill.m_enemy);
    row.column(21, "max_dis", skill.m_max_dis);
    row.column(22, "min_dis", skill.m_min_dis);
    row.column(23, "time", skill.m_time);
    row.column(24, "cool_time", skill.m_cool_time);
    row.column(25, "mp_cost", skill.m_mp_cost);
    row.column(26, "move", skill.m_move);
    row.column(27, "physical", skill.m_physical);
    row.column(28, "magic", skill.m_magic);
    row.column(29, "values", skill.m_values);
    // An empty cell reads as "0" and would leave one skill with id 0. Only the exact list {0} is
    // cleared; {0, 5} keeps both elements. In listing mode the list is empty, so the comparison
    // fails and nothing happens.
    if (skill.m_skills == std::vector{0}) skill.m_skills.clear();
}

// Columns 0 to 24 without a gap, none of them linked to another table, so the listing has no ids
// for the content check to follow here.
void columns(table_row& row, s_t_att_base& base) {
    row.column(0, "id", base.m_id);
    row.column(1, "hp", base.m_hp);
    row.column(2, "hp_grow", base.m_hp_grow);
    row.column(3, "hp_pro", base.m_hp_pro);
    row.column(4, "phy_attack", base.m_phy_attack);
    row.column(5, "phy_attack_grow", base.m_phy_attack_grow);
    row.column(6, "phy_attack_pro", base.m_phy_attack_pro);
    row.column(7, "magic_attack", base.m_magic_attack);
    row.column(8, "magic_attack_grow", base.m_magic_attack_grow);
    row.column(9, "magic_attack_pro", base.m_magic_attack_pro);
    row.column(10, "phy_defense", base.m_phy_defense);
    row.column(11, "phy_defense_grow", base.m_phy_defense_grow);
    row.column(12, "phy_defense_pro", base.m_phy_defense_pro);
    row.column(13, "magic_defense", base.m_magic_defense);
    row.column(14, "magic_defense_grow", base.m_magic_defense_grow);
    row.column(15, "magic_defense_pro", base.m_magic_defense_pro);
    row.column(16, "critice_pe", base.m_critice_pe);
    row.column(17, "hit", base.m_hit);
    row.column(18, "avd", base.m_avd);
    row.column(19, "regen", base.m_regen);
    row.column(20, "magic_dreadplate", base.m_magic_dreadplate);
    row.column(21, "physics_dreadplate", base.m_physics_dreadplate);
    row.column(22, "critice_value", base.m_critice_value);
    row.column(23, "block", base.m_block);
    row.column(24, "build_num", base.m_build_num);
}

// Name and description go through `column`, not `text`, so they hold what the cell holds and are
// not translated.
void columns(table_row& row, s_t_class& factors) {
    row.column(0, "id", factors.m_id);
    row.column(1, "name", factors.m_name);
    row.column(2, "des", factors.m_des);
    row.column(3, "hp", factors.m_hp);
    row.column(4, "mp", factors.m_mp);
    row.column(5, "phy_attack", factors.m_phy_attack);
    row.column(6, "magic_attack", factors.m_magic_attack);
    row.column(7, "phy_defense", factors.m_phy_defense);
    row.column(8, "magic_defense", factors.m_magic_defense);
    row.column(9, "critice_pe", factors.m_critice_pe);
    row.column(10, "hit", factors.m_hit);
    row.column(11, "avd", factors.m_avd);
    row.column(12, "hp_rec", factors.m_hp_rec);
    row.column(13, "magic_dreadplate", factors.m_magic_dreadplate);
    row.column(14, "physics_dreadplate", factors.m_physics_dreadplate);
    row.column(15, "critice_value", factors.m_critice_value);
    row.column(16, "block", factors.m_block);
}

// The name is translated but the description is not: it is read with `column` and must not be
// shown as if it were in the player's language. Column 1 is skipped.
void columns(table_row& row, s_t_unit& unit) {
    row.column(0, "id", unit.m_id);
    row.text(2, "name", unit.m_name);
    row.column(3, "des", unit.m_des);
    row.column(4, "model", unit.m_model, k_asset_path);
    row.column(5, "icon", unit.m_icon, k_asset_path);
    row.column(6, "class_id", unit.m_class_id, id_of("t_class"));
    row.column(7, "type", unit.m_type);
    row.column(8, "level", unit.m_level);
    row.column(9, "rank", unit.m_rank);
    row.column(10, "speed", unit.m_speed);
    row.column(11, "pursue_time", unit.m_pursue_time);
    row.column(12, "find_range", unit.m_find_range);
    row.column(13, "skills", unit.m_skills, k_skill_id);
    row.column(14, "gunes", unit.m_gunes, id_of("t_gune"));
    row.column(15, "buffers", unit.m_buffers, id_of("t_buffer"));
    row.column(16, "drops", unit.m_drops, k_drop_id);
    row.column(17, "die_skill", unit.m_die_skill, k_skill_id);
    row.column(18, "equip_quality", unit.m_equip_quality);
    row.column(19, "equip_star", unit.m_equip_star);
    row.column(20, "equip_level", unit.m_equip_level);
    row.column(21, "handbook", unit.m_handbook, id_of("t_handbook"));
    row.column(22, "exp", unit.m_exp);
    row.column(23, "hp_increase", unit.m_hp_increase);
}

// Nothing here passes through the translator, not even the name and the description.
void columns(table_row& row, s_t_buffer& buffer) {
    row.column(0, "id", buffer.m_id);
    row.column(1, "level", buffer.m_level);
    row.column(2, "name", buffer.m_name);
    row.column(3, "des", buffer.m_des);
    row.column(4, "icon", buffer.m_icon, k_asset_path);
    row.column(5, "start_action", buffer.m_start_action);
    row.column(6, "end_action", buffer.m_end_action);
    row.column(7, "type", buffer.m_type);
    row.column(8, "time", buffer.m_time);
    row.column(9, "values", buffer.m_values);
    row.column(10, "food_type", buffer.m_food_type);
}

void columns(table_row& row, s_t_build& build) {
    row.column(0, "id", build.m_id);
    row.text(2, "name", build.m_name);
    row.text(4, "des", build.m_des);
    row.column(5, "icon", build.m_icon, k_asset_path);
    row.column(6, "box_id", build.m_box_id);
    row.column(7, "unit_id", build.m_unit_id, k_unit_id);
    row.column(8, "item_id", build.m_item_id, k_item_id);
}

void columns(table_row& row, s_t_light& light) {
    // `column` has no overload for a list of enumerators, so the numbers are read into a plain
    // list first and converted at the end.
    std::vector<int> attributes;
    row.column(0, "id", light.m_id);
    row.column(1, "brightness", light.m_brightness);
    row.column(2, "time", light.m_time);
    row.column(3, "atts", attributes);
    row.column(4, "values", light.m_values);
    // Has to follow the reading of column 3; earlier, the local list would still be empty. The
    // lengths of `m_atts` and `m_values` are not compared, so a row with two attributes and one
    // value gets through.
    light.m_atts = as_attributes(attributes);
}

// Columns 0 and 1 are not read, so the record carries no id and cannot tell which row it came
// from.
void columns(table_row& row, s_t_attr_show& show) {
    row.text(2, "text", show.m_text);
    row.column(3, "form", show.m_form);
}

void columns(table_row& row, s_t_skill_book& book) {
    std::vector<int> attributes;
    row.column(0, "id", book.m_id);
    row.text(2, "name", book.m_name);
    row.text(4, "des", book.m_des);
    // Both coordinates are required: a cell with fewer than two elements, an empty one included,
    // refuses the row.
    row.fixed_pair(5, "pos", book.m_pos.x, book.m_pos.y);
    row.column(6, "type", book.m_type);
    row.column(7, "icon", book.m_icon, k_asset_path);
    row.column(8, "point", book.m_point);
    row.column(9, "link", book.m_link, id_of("t_skill_book"));
    // "3|10|5|20" puts 3 and 5 into the local list and 10 and 20 into `m_att_value`. A cell of one
    // element leaves both empty, which is how a book without attributes is written.
    row.text_pairs(10, "atts", attributes, book.m_att_value);
    row.text_pairs(11, "skills", book.m_skill_id, book.m_skill_level, k_skill_id);
    // The two halves were filled in step, so `m_att_type[i]` belongs to `m_att_value[i]`; sorting
    // or filtering one of them alone would break the match.
    book.m_att_type = as_attributes(attributes);
}

void columns(table_row& row, s_t_exp_part& level) {
    row.column(0, "level", level.m_level);
    row.column(1, "exp", level.m_exp);
    row.column(2, "rate", level.m_rate);
    row.column(3, "recover", level.m_recover);
}

// Name and description are both lists but are written differently: the name cell lists several
// keys, each translated by itself, while the description cell is one key whose translation is cut
// at '|'.
void columns(table_row& row, s_t_exp_flop& card) {
    row.column(0, "id", card.m_id);
    row.column(1, "type", card.m_type);
    row.column(2, "skill_id", card.m_skill_id);
    row.texts(4, "name", card.m_name);
    row.split_text(6, "des", card.m_des);
    row.column(7, "icon", card.m_icon, k_asset_path);
    row.texts(8, "item_des", card.m_item_des);
    row.column(9, "values", card.m_values);
    // Drops empty pieces, so {"a", "", "b"} becomes {"a", "b"} and later entries move up. It has
    // to come after `split_text`, which assigns the whole list.
    std::erase(card.m_des, "");
}

// Columns 3, 5 and 8, each just before a translated one, are left out of the declaration and so
// out of the listing.
void columns(table_row& row, s_t_shop_card& card) {
    row.column(0, "id", card.m_id);
    row.column(1, "type", card.m_type);
    row.column(2, "quality", card.m_quality);
    row.text(4, "name", card.m_name);
    row.text(6, "des", card.m_des);
    row.column(7, "skill", card.m_skill);
    row.text(9, "notice", card.m_notice);
    row.column(10, "icon", card.m_icon_path, k_asset_path);
    row.column(11, "uid", card.m_uid);
    row.column(12, "rate", card.m_rate);
    row.column(13, "price", card.m_price);
    row.column(14, "values", card.m_values);
    // `m_skill_unlock` compares this number with the map being played, so it is a map threshold
    // there and not a further parameter like those in `m_values`.
    row.column(15, "value2", card.m_value2);
}

// There is no id column; the row starts directly with its first setting.
void columns(table_row& row, s_t_shop_card_pro& settings) {
    row.column(0, "map_num", settings.m_map_num);
    row.column(1, "num", settings.m_num);
    row.column(2, "price", settings.m_price);
    row.column(3, "type_pro", settings.m_type_pro);
    row.column(4, "quality_max", settings.m_quality_max);
}

}  // namespace dw
