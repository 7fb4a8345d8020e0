/*
 * Lays out the tables about trade and rewards: shop offers, prices, VIP levels, gifts, experience
 * levels, passes, sign-in days and holidays. The functions follow the same pattern as the item
 * columns, binding fixed indexes to members. Rewards mostly arrive as pairs packed in one column,
 * which become two lists of ids and counts matched by position, so code that changes one list must
 * change the other too.
 */
#include "core/data/reader/columns.h"

namespace dw {

void columns(table_row& row, s_t_shop& offer) {
    row.column(0, "id", offer.ID);
    row.column(1, "type", offer.type);
    row.column(2, "item", offer.item, k_item_id);
    row.column(3, "num", offer.num);
    row.text(5, "name", offer.name);
    row.text(7, "des", offer.des);
    row.column(8, "icon", offer.icon, k_asset_path);
    row.column(9, "limit", offer.limit);
    row.column(10, "exchange", offer.exchange, k_item_id);
    row.column(11, "price", offer.price);
}

void columns(table_row& row, s_t_shop_re& offer) {
    // The cast selects the s_t_shop overload; without it this function would call itself without
    // end. The shared part takes columns up to 11, so a column added to s_t_shop must also move
    // the unlock pair from 12.
    columns(row, static_cast<s_t_shop&>(offer));
    row.fixed_pair(12, "unlock", offer.m_unlock_type, offer.m_unlock_value);
}

void columns(table_row& row, s_t_price& price) {
    row.column(0, "num", price.m_num);
    row.column(1, "shop_price", price.m_shop_price);
    row.column(2, "stamina_price", price.m_stamina_price);
    row.column(3, "skill_book_price", price.m_skill_book_price);
    row.column(4, "reborn_price", price.m_reborn_price);
    row.column(5, "quick_price", price.m_quick_price);
    row.column(6, "weak_price", price.m_weak_price);
}

void columns(table_row& row, s_t_vip& vip) {
    row.column(0, "vip", vip.m_vip);
    row.column(1, "exp", vip.m_exp);
    row.column(2, "bag", vip.m_bag);
    row.column(3, "warehouse", vip.m_warehouse);
    row.column(4, "stamina", vip.m_stamina);
    row.column(5, "collection", vip.m_collection);
    row.column(6, "quick", vip.m_quick);
    row.column(7, "resonance", vip.m_resonance);
    row.column(8, "stamina_num", vip.m_stamina_num);
    row.column(9, "resource", vip.m_resource);
    row.column(10, "shop_ref", vip.m_shop_ref);
    row.column(11, "reborn_num", vip.m_reborn_num);
    row.column(12, "goblins", vip.m_goblins);
    row.column(13, "quick_time", vip.m_quick_time);
    // Rewards, added descriptions and descriptions sit at 14, 16 and 18, and the columns between
    // them are not named here.
    row.translated_pairs(14, "rewards", vip.m_reward_id, vip.m_reward_num);
    row.split_text(16, "add_des", vip.m_add_des);
    row.split_text(18, "des", vip.m_des);
    row.column(19, "challenge_num", vip.m_challenge_num);
    row.column(20, "explorations", vip.m_explorations);
    // Has to come after the reads above. It removes each piece that is exactly "0", so the pieces
    // "a", "0", "b" become "a", "b", while a piece such as "10" stays.
    std::erase(vip.m_add_des, "0");
    std::erase(vip.m_des, "0");
}

void columns(table_row& row, s_t_gift& gift) {
    row.column(0, "id", gift.m_id);
    row.column(1, "google_id", gift.m_google_id);
    row.text(3, "name", gift.m_name);
    row.text(5, "des", gift.m_des);
    row.column(6, "icon", gift.m_icon_path, k_asset_path);
    row.column(7, "type", gift.m_type);
    row.column(8, "vip_points", gift.m_vip_points);
    row.column(9, "diamonds", gift.m_dimaonds);
    row.column(10, "first_bonus", gift.m_first_bonus);
    row.column(11, "price", gift._price);
    row.column(12, "price_us", gift._price_us);
    // Unlike name and des, this text follows the column before it without a gap.
    row.text(13, "price_lang", gift.m_price_lang);
    row.column(14, "limit", gift.m_limit);
    row.column(15, "values", gift.m_values);
}

void columns(table_row& row, s_t_first_charge& offer) {
    // This table has no id column. Only its first row is kept, by read_first_charge().
    row.text_pairs(0, "rewards", offer.m_reward_id, offer.m_reward_num, k_item_id);
    row.column(1, "chapter", offer.m_chapter);
    row.column(2, "level", offer.m_level);
    row.column(3, "values", offer.m_values);
}

void columns(table_row& row, s_t_exp& level) {
    row.column(0, "level", level.m_level);
    row.column(1, "exp", level.m_exp);
    row.column(2, "put_gold", level.m_put_gold);
    row.column(3, "put_iron", level.m_put_iron);
    row.column(4, "put_exp", level.m_put_exp);
    row.column(5, "put", level.m_put);
    // Rewards for reaching a level are bound as text pairs, as in s_t_first_charge, and not as
    // integer pairs like those of the sign-in days.
    row.text_pairs(6, "rewards", level.m_reward_id, level.m_reward_num, k_item_id);
}

void columns(table_row& row, s_t_exp_chest& level) {
    row.column(0, "level", level.m_level);
    row.column(1, "exp", level.m_exp);
    // The ids are drops in t_chest_pro and not items, and each is matched by position with its
    // entry in m_silver_pro. The gold column works the same way.
    row.integer_pairs(2, "silver", level.m_silver_id, level.m_silver_pro, k_drop_id);
    row.integer_pairs(3, "gold", level.m_gold_id, level.m_gold_pro, k_drop_id);
}

void columns(table_row& row, s_t_gamepass& level) {
    row.column(0, "id", level.m_id);
    row.column(1, "exp", level.m_exp);
    // Each cell goes into one member instead of two lists, so the link is pairs_of() and not
    // id_of(): it describes pairs in which an item id is only one part.
    row.column(2, "item_free", level.m_item_free, pairs_of("t_item"));
    row.column(3, "item_vip", level.m_item_vip, pairs_of("t_item"));
}

void columns(table_row& row, s_t_sign& day) {
    row.column(0, "id", day.m_id);
    row.integer_pairs(1, "items", day.m_item_id, day.m_item_num, k_item_id);
}

void columns(table_row& row, s_t_seven_days& day) {
    row.column(0, "id", day.m_id);
    row.text(2, "name", day.m_name);
    row.text(4, "des", day.m_des);
    row.column(5, "icon", day.m_icon_path, k_asset_path);
    row.column(6, "item_id", day.m_item_id, k_item_id);
    row.column(7, "item_num", day.m_item_num);
}

void columns(table_row& row, s_t_daily_task_reward& chest) {
    // The points and the rewards are all there is, and the table is stored as a list without a
    // key.
    row.column(0, "point", chest.m_point);
    row.integer_pairs(1, "rewards", chest.m_reward_id, chest.m_reward_num, k_item_id);
}

// The only column is the date, and the rows are kept as a plain list in table order.
void columns(table_row& row, s_t_holiday& holiday) { row.column(0, "date", holiday.date); }

}  // namespace dw
