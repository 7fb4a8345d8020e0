/*
 * Binds the fields of tile, chapter, mission, unlock, recipe, handbook and language records to
 * numbered table columns. Each `columns` overload serves both for filling a record from a row and
 * for listing its columns, so it must run without relying on a value it has just read. Columns
 * read with `text`, `texts` or `split_text` pass through the translator, which is why the language
 * records take their cells raw. Several fields read here, such as the mission's unlock pair, are
 * judged later against the player's progress.
 */
#include "core/data/reader/columns.h"

#include "core/distribution.h"

namespace dw {
namespace {

/// A language table has a column for each language, in the order of `e_language`.
constexpr int k_language_count = static_cast<int>(e_language::Tranditional) + 1;

}  // namespace

// The icon is declared without an asset link, so the content check gets no path to follow for it.
void columns(table_row& row, s_t_tile& tile) {
    row.column(0, "id", tile.m_id);
    row.column(1, "name", tile.m_name);
    row.column(2, "icon", tile.m_icon);
    row.column(3, "dig", tile.m_dig);
    row.column(4, "angle", tile.m_angle);
    row.column(5, "res", tile.m_res);
    row.column(6, "rand", tile.m_rand);
}

// The numbers skip 2, 4, 8, 9, 13 and 20. Those cells may hold anything as far as this reader is
// concerned, but they must stay in the table to keep the later columns in place.
void columns(table_row& row, s_t_chapter& chapter) {
    row.column(0, "id", chapter.m_id);
    // The cell holds the name without its folder: "forest" is followed as "map/forest", while the
    // field keeps "forest".
    row.column(1, "map_id", chapter.m_map_id, asset_in("map/"));
    row.text(3, "name", chapter.m_name);
    row.text(5, "des", chapter.m_des);
    row.column(6, "monster_icon", chapter.m_monster_icon_path, k_asset_path);
    row.column(7, "chapter_level", chapter.m_chapter_level);
    row.text(10, "unlock_des", chapter.m_unlock_des);
    row.column(11, "boss_id", chapter.m_boss_id, id_of("t_target"));
    row.text_pairs(12, "rewards", chapter.m_reward_id, chapter.m_reward_num, k_item_id);
    row.column(14, "pre_mission_id", chapter.m_pre_mission_id, id_of("t_mission"));
    row.texts(15, "pre_mission_tip", chapter.m_pre_mission_tip);
    row.column(16, "music", chapter.m_music, k_asset_path);
    row.column(17, "card_pro", chapter.m_card_pro);
    row.column(18, "icon", chapter.m_icon_path, k_asset_path);
    // The first half of each pair is a target type, not a row id, so no link is given. "2|7|3|1"
    // gives types {2, 3} and ids {7, 1}.
    row.text_pairs(19, "targets", chapter.m_target_type, chapter.m_target_id);
    // One key gives all the descriptions. Their count depends on the translation and is not
    // compared with the number of targets.
    row.split_text(21, "target_des", chapter.m_target_des);
    row.column(22, "unlock_type", chapter.m_unlock_type);
    row.column(23, "unlock_parm", chapter.m_unlock_parm);
}

void columns(table_row& row, s_t_main_chapter& stage) {
    row.column(0, "id", stage.m_id);
    row.column(1, "chapter_id", stage.m_chapter_id);
    row.column(2, "chapter_stage", stage.m_chapter_stage);
    row.column(3, "map_id", stage.m_map_id, asset_in("map/"));
    row.column(4, "chapter_previous", stage.m_chapter_previous);
    row.column(5, "gold", stage.m_gold);
    row.column(6, "iron", stage.m_iron);
    row.column(7, "exp", stage.m_exp);
    row.text(9, "name", stage.m_name);
    row.text(11, "des", stage.m_des);
    row.column(12, "icon", stage.m_icon_path, k_asset_path);
    row.column(13, "music", stage.m_music, k_asset_path);
    row.column(14, "unlock_type", stage.m_unlock_type);
    row.column(15, "unlock_parm", stage.m_unlock_parm);
    // Unlike the targets below, this cell is not taken apart: ids and amounts stay together in one
    // field, and its users have to step over it in twos. The stride in the link tells the content
    // check the same.
    row.column(16, "boss", stage.m_boss, pairs_of("t_unit"));
    row.text(17, "boss_des", stage.m_boss_des);
    row.column(18, "item", stage.m_item, k_drop_id);
    row.column(19, "card_pro", stage.m_card_pro);
    row.column(20, "monster_icon", stage.m_monster_icon_path, k_asset_path);
    row.text_pairs(21, "targets", stage.m_target_type, stage.m_target_id);
    row.split_text(23, "target_des", stage.m_target_des);
    row.column(24, "explore_pro", stage.m_explore_pro, k_drop_id);
    row.column(25, "explore_item", stage.m_explore_item, k_item_id);
}

void columns(table_row& row, s_t_task& target) {
    row.column(0, "id", target.m_id);
    row.text(2, "name", target.m_name);
    row.text(4, "des", target.m_des);
    row.texts(5, "fail_des", target.m_fail_des);
    row.column(6, "type_1", target.m_type_1);
    row.column(7, "values", target.m_values);
}

// Reading starts at column 2, so the record has no id of its own from this table.
void columns(table_row& row, s_t_npc& npc) {
    row.column(2, "unit_id", npc.m_unit_id, k_unit_id);
    row.column(3, "unit_avatar", npc.m_unit_avatar, k_asset_path);
    row.text(4, "npc_name", npc.m_npc_name);
    row.texts(5, "talk_des", npc.m_talk_des);
    row.texts(6, "option", npc.m_option);
    row.column(7, "ui", npc.m_ui, asset_in("ui/"));
    row.column(8, "unlock_id", npc.m_unlock_id, id_of("t_unlock"));
    row.column(9, "storys", npc.m_storys, asset_in("story/"));
}

void columns(table_row& row, s_t_guidestory& story) {
    row.column(0, "id", story.m_id);
    row.column(1, "type", story.m_type);
    row.column(3, "script_name", story.m_script_name, asset_in("story/"));
    row.column(4, "value", story.m_value);
}

void columns(table_row& row, s_t_mission& mission) {
    row.column(0, "id", mission.m_id);
    row.text(2, "name", mission.m_name);
    row.text(4, "des", mission.m_des);
    row.text(6, "target", mission.m_target);
    row.column(7, "pre_mission", mission.m_pre_mission, id_of("t_mission"));
    // The kind and the value that `s_t_mission::is_unlock` tests. "1|10" asks for level 10 or
    // more, "2|10" for a main chapter id above 10. Both numbers are required; a lone "0" refuses
    // the row.
    row.fixed_pair(8, "unlock", mission.m_unlcok.first, mission.m_unlcok.second);
    row.column(9, "guide", mission.m_guide);
    row.column(10, "type", mission.m_type);
    row.column(11, "mission_type", mission.m_mission_type);
    row.column(12, "value", mission.m_value);
    row.text_pairs(13, "rewards", mission.m_reward_id, mission.m_reward_num, k_item_id);
    row.column(14, "value_ex", mission.m_value_ex, pairs_of("t_unit"));
}

// Columns 0 to 14 are shared with the ordinary mission table, so a new column 15 there would
// collide with the points here.
void columns(table_row& row, s_t_mission_daily& mission) {
    // The cast selects the overload for the base record. Without it the call would choose this
    // same function and never end.
    columns(row, static_cast<s_t_mission&>(mission));
    row.column(15, "point", mission.m_point);
}

void columns(table_row& row, s_t_unlock& lock) {
    row.column(0, "id", lock.m_id);
    // The number becomes an enumerator without a check. One that matches no case in
    // `s_t_unlock::m_unlock` leaves the lock closed for good.
    row.column(2, "type", lock.m_type);
    row.text(3, "tip", lock.m_tip);
    row.column(4, "value", lock.m_value);
}

void columns(table_row& row, s_t_first_unlock& unlock) {
    row.column(0, "id", unlock.m_id);
    row.column(2, "type", unlock.m_type);
    row.column(3, "item_id", unlock.m_item_id);
}

void columns(table_row& row, s_t_create& recipe) {
    // The recipe's own id is linked as an item id, so a recipe is numbered after an item and the
    // content check can follow it.
    row.column(0, "id", recipe.m_id, k_item_id);
    row.text(2, "name", recipe.m_name);
    row.column(3, "type", recipe.m_type);
    // "11|2|12|5" asks for two of item 11 and five of item 12. A single "0" leaves the recipe
    // without materials.
    row.text_pairs(5, "materials", recipe.m_item_id, recipe.m_item_num, k_item_id);
}

void columns(table_row& row, s_t_create_item& start) {
    row.column(0, "item_id", start.item_id, k_item_id);
    row.column(1, "num", start.num);
}

void columns(table_row& row, s_t_goblins& goblin) {
    row.column(0, "id", goblin.m_id);
    row.text(2, "name", goblin.m_name);
    row.text(4, "des", goblin.m_des);
    row.column(5, "icon", goblin.m_icon_path, k_asset_path);
    row.column(6, "gold", goblin.m_gold);
    row.column(7, "iron", goblin.m_iron);
    row.column(8, "item", goblin.m_item, k_drop_id);
    row.column(9, "key", goblin.m_key);
}

void columns(table_row& row, s_t_handbook& entry) {
    row.column(0, "id", entry.m_id);
    row.column(1, "handbook", entry.m_handbook);
    row.text(3, "name", entry.m_name);
    row.text(4, "des", entry.m_des);
    row.text(5, "feature", entry.m_feature);
    row.column(6, "type", entry.m_type);
    row.column(7, "chapter_num", entry.m_chapter_num);
    row.column(8, "small_icon", entry.m_small_icon, k_asset_path);
    row.column(9, "unit_picture", entry.m_unit_picture, k_asset_path);
    row.column(10, "unit_size", entry.m_unit_size);
    row.column(11, "gift", entry.m_gift);
}

void columns(table_row& row, s_t_collection& prize) {
    row.column(0, "id", prize.m_id);
    row.column(2, "type", prize.m_type);
    row.column(3, "values", prize.m_values);
    row.column(4, "weight", prize.m_weight);
    row.column(5, "strok_num", prize.m_strok_num);
}

void columns(table_row& row, s_t_language& text) {
    // The return type is spelled out because the lambda would otherwise answer a copy, and the
    // cell would be read into a temporary.
    const auto in = [&](e_language language) -> std::string& { return text.languages[static_cast<int>(language)]; };
    // Must come before the first use of `in`, which indexes the list without a check. That holds
    // in listing mode as well, since the argument is evaluated even when no cell is read.
    text.languages.resize(k_language_count);
    // Read as plain text: these rows supply the translations, so they cannot be translated
    // themselves.
    row.column(0, "key", text.id);
    row.column(1, "zh-Hans", in(e_language::Simplified));
    row.column(2, "en", in(e_language::English));
    row.column(3, "zh-Hant", in(e_language::Tranditional));
}

// The type and the name are all that is kept; column 0 is not read.
void columns(table_row& row, s_t_name& part) {
    row.column(1, "type", part.type);
    row.text(2, "name", part.name);
}

void columns(table_row& row, s_t_sound& sound) {
    row.column(0, "id", sound.ID);
    row.column(1, "des", sound.des);
    row.column(2, "model", sound.model, k_asset_path);
}

void columns(table_row& row, s_t_const& constant) {
    row.column(0, "name", constant.m_name);
    row.column(2, "value", constant.m_value);
}

}  // namespace dw
