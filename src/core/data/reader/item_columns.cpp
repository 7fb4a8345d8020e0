/*
 * Lays out the tables about items: the items themselves, their talents, qualities, enhancement,
 * forging, decomposition and draw boxes. Each function names a sheet's columns by fixed index and
 * binds them to the members of one record, adding a link where a cell refers to another table or
 * an asset. Tables with one column per main attribute share a single list of attributes, so their
 * order is the same in every such sheet. Records are expected to be fresh, since some functions
 * append to lists.
 */
#include "core/data/reader/columns.h"

namespace dw {
namespace {

// The order is the order of the columns in the sheets. Adding or moving an entry shifts columns in
// t_item_quality, t_slot_att and t_equip_parts together, so all three tables have to change with
// it.
constexpr std::pair<e_unit_attribute, std::string_view> k_attribute_columns[] = {
    {e_max_hp, "hp"},
    {e_physical_attack, "phy_attack"},
    {e_magic_attack, "magic_attack"},
    {e_physical_def, "phy_defense"},
    {e_magic_def, "magic_defense"},
};

/// One column for each main attribute, from column `x` on.
void attribute_columns(table_row& row, int x, std::map<e_unit_attribute, float>& values) {
    // Indexing the map creates the entry that the column then fills. With x = 2, hp is column 2
    // and magic_defense is column 6.
    for (const auto& [attribute, name] : k_attribute_columns) row.column(x++, name, values[attribute]);
}

}  // namespace

// The text columns are numbered 2, 4, 6 and 8, each one past a column that is not named here. Keep
// those gaps when columns are added, because every index is an absolute position in the sheet. Of
// the four picture and model columns, icon, icon_title and drop_model are declared as asset paths,
// while model is read as a plain value.
void columns(table_row& row, s_t_item& item) {
    row.column(0, "id", item.m_id);
    row.text(2, "name", item.m_name);
    row.text(4, "des", item.m_des);
    row.text(6, "original_name", item.m_original_name);
    row.text(8, "original_des", item.m_original_des);
    row.column(9, "identify", item.m_identify);
    row.column(10, "identify_id", item.m_identify_id);
    row.column(11, "icon", item.m_icon, k_asset_path);
    row.column(12, "icon_title", item.m_icon_title, k_asset_path);
    row.column(13, "model", item.m_model);
    row.column(14, "drop_model", item.m_drop_model, k_asset_path);
    row.column(15, "type", item.m_type);
    row.column(16, "warehouse", item.m_warehouse);
    row.column(17, "slot", item.m_slot);
    row.column(18, "quality", item.m_quality);
    row.column(19, "set", item.m_set);
    row.column(20, "skill", item.m_skill, k_skill_id);
    row.column(21, "gune", item.m_gune, id_of("t_gune"));
    row.column(22, "destroy", item.m_destroy);
    row.column(23, "stack", item.m_stack);
    row.column(24, "values", item.m_values);
    row.column(25, "sale_num", item.m_sale_num);
    row.column(26, "enhance_level", item.m_enhance_level);
}

void columns(table_row& row, s_t_gune& talent) {
    row.column(0, "id", talent.m_id);
    row.column(1, "type", talent.m_type);
    row.column(2, "role", talent.m_role);
    row.text(4, "name", talent.m_name);
    row.text(6, "des", talent.m_des);
    row.column(7, "icon", talent.m_icon, k_asset_path);
    row.column(8, "effect", talent.m_effect);
    row.column(9, "unlock", talent.m_unlock);
    row.column(10, "values", talent.m_values);
}

void columns(table_row& row, s_t_item_quality& quality) {
    row.column(0, "quality", quality.m_id);
    row.column(1, "ex_att_num", quality.m_ex_att_num);
    row.column(2, "star_max", quality.m_star_max);
    row.column(3, "enhance_max", quality.m_enhance_max);
    int x = 4;
    for (const auto& [attribute, name] : k_attribute_columns) {
        // Each turn adds one element to all four lists, so the same position in m_att,
        // m_base_value, m_level and m_star belongs to the same attribute. An attribute takes three
        // columns: hp has 4 to 6, phy_attack 7 to 9, and magic_defense 16 to 18. Reading twice
        // into one record would double the lists.
        quality.m_att.push_back(attribute);
        row.column(x++, name, quality.m_base_value.emplace_back());
        row.column(x++, std::string(name) + "_level", quality.m_level.emplace_back());
        row.column(x++, std::string(name) + "_star", quality.m_star.emplace_back());
    }
}

void columns(table_row& row, s_t_enhance& step) {
    row.column(0, "id", step.m_id);
    row.column(1, "level", step.m_level);
    row.column(2, "value", step.m_value);
    row.column(3, "gold", step.m_gold);
    row.column(4, "iron", step.m_iron);
    row.column(5, "star", step.m_star);
    row.column(6, "common", step.m_common);
    row.column(7, "skill_level", step.m_skill_level);
    row.column(8, "resonance", step.m_resonance);
    row.column(9, "parts_level", step.m_parts_level);
}

void columns(table_row& row, s_t_equip_ex& range) {
    row.column(0, "quality", range.m_quality);
    row.column(1, "slot", range.m_slot);
    row.column(2, "att", range.m_att);
    row.column(3, "min", range.m_min);
    row.column(4, "max", range.m_max);
}

void columns(table_row& row, s_t_slot_att& slot) {
    row.column(0, "slot", slot.m_slot);
    row.column(1, "name", slot.m_name);
    // The attributes start right after the name, in columns 2 to 6.
    attribute_columns(row, 2, slot.m_value);
}

void columns(table_row& row, s_t_stone_att& range) {
    row.column(0, "id", range.m_id);
    row.column(1, "name", range.m_name);
    row.column(2, "icon", range.m_icon, k_asset_path);
    row.column(3, "type", range.m_type);
    row.column(4, "slot", range.m_slot);
    row.column(5, "att", range.m_att);
    row.column(6, "min", range.m_min);
    row.column(7, "max", range.m_max);
}

void columns(table_row& row, s_t_drop& drop) {
    row.column(0, "id", drop.m_id);
    row.column(1, "pro", drop.m_pro);
    row.column(2, "res_id", drop.m_res_id, k_item_id);
    row.column(3, "value_0", drop.m_value_0);
    row.column(4, "value_1", drop.m_value_1);
}

void columns(table_row& row, s_t_equip_decomp& returns) {
    row.column(0, "id", returns.ID);
    row.column(1, "quality", returns.quality);
    row.column(2, "gold", returns.gold);
    row.column(3, "iron", returns.iron);
    // One call fills both the item and its count; only the item is an id to look up in t_item.
    row.optional_pair(4, "item", returns.item, returns.item_num, k_item_id);
}

void columns(table_row& row, s_t_star& step) {
    row.column(0, "id", step.ID);
    row.column(1, "star", step.star);
    row.column(2, "star_coe", step.star_coe);
    // Here the first half of the pair is a type and not an item id, so the call has no link.
    row.optional_pair(3, "materials", step.type, step.Star_Materials);
}

void columns(table_row& row, s_t_equip_forge& recipe) {
    // The recipe's own id is also an item id, so it carries the same link as a reference to
    // another table would.
    row.column(0, "id", recipe.m_id, k_item_id);
    row.text(2, "name", recipe.m_name);
    row.column(3, "type", recipe.m_type);
    row.fixed_pair(4, "unlock", recipe.m_unlock_type, recipe.m_unlock_id);
    row.text(6, "unlock_des", recipe.m_unlock_des);
    // Each call takes a single column and fills two lists, ids and counts, that match by position.
    // Column 7 gives the resources and column 8 the items.
    row.integer_pairs(7, "resources", recipe.m_res_id, recipe.m_res_num, k_item_id);
    row.integer_pairs(8, "items", recipe.m_item_id, recipe.m_item_num, k_item_id);
}

void columns(table_row& row, s_t_equip_draw& box) {
    row.column(0, "id", box.m_id);
    row.text(2, "name", box.m_name);
    row.column(3, "advar", box.m_advar);
    row.column(4, "adver_time", box.m_adver_time);
    row.column(5, "item_id", box.m_item_id, k_item_id);
    row.column(6, "diamond", box.m_diamond);
    row.column(7, "diamond_10", box.m_diamond_10);
    // From here each draw type has two columns, its pro and then its drop id, in the order Blue,
    // Purple, Gold. Both maps are keyed by the draw type, and the drop ids are looked up in
    // t_chest_pro.
    row.column(8, "blue_pro", box.m_pro[e_draw_type::Blue]);
    row.column(9, "blue_drop", box.m_drop_id[e_draw_type::Blue], k_drop_id);
    row.column(10, "purple_pro", box.m_pro[e_draw_type::Purple]);
    row.column(11, "purple_drop", box.m_drop_id[e_draw_type::Purple], k_drop_id);
    row.column(12, "gold_pro", box.m_pro[e_draw_type::Gold]);
    row.column(13, "gold_drop", box.m_drop_id[e_draw_type::Gold], k_drop_id);
}

void columns(table_row& row, s_t_equip_draw_float& offset) {
    row.column(0, "level", offset.m_level);
    // The quality's number doubles as its column index, so the values from e_item_white to
    // e_item_golden must run without gaps and start above 0, where the level is. The gold block
    // lies e_item_golden columns further on: quality 2 is bronze_2 in column 2 and gold_2 in
    // column e_item_golden + 2.
    for (int quality = e_item_white; quality <= e_item_golden; ++quality) {
        row.column(quality, "bronze_" + std::to_string(quality), offset.m_pro[quality]);
        row.column(e_item_golden + quality, "gold_" + std::to_string(quality), offset.m_pro_gold[quality]);
    }
}

void columns(table_row& row, s_t_equip_parts& slot) {
    // Column 1 is not named here, and the attributes still begin at column 2, as in t_slot_att.
    row.column(0, "slot", slot.m_slot);
    attribute_columns(row, 2, slot.m_attr);
}

void columns(table_row& row, s_t_color& named) {
    row.column(0, "id", named.m_id);
    row.column(1, "des", named.m_des);
    row.column(2, "res", named.m_res);
}

}  // namespace dw
