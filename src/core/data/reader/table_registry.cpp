/*
 * Reads all the game's tables into one config_tables. Each entry of k_tables joins a table name to
 * a function that reads one row, and read_tables() goes through the entries in order, loading a
 * table and passing its rows to that function. The function builds a record through the matching
 * columns() overload, stores it and returns its key as text. The text tables must come first,
 * because later rows are translated with what those have stored. table_definition::columns() runs
 * the same functions on a row that only lists columns, so reading and listing cannot drift apart.
 */
#include "core/data/reader/table_registry.h"

#include "core/data/reader/columns.h"
#include "platform/formats/text.h"

#include <algorithm>

namespace dw {
namespace {

constexpr std::string_view k_no_break_space = "\u00A0";

// Starts from a new record each time, which matters to columns() overloads that append to lists.
// The overload is chosen by the exact Record type.
template <class Record>
Record read(table_row& row) {
    Record record;
    columns(row, record);
    return record;
}

/// The type of the records in the container that `Member` points to.
template <auto Member>
using record_in = std::remove_cvref_t<decltype(*(std::declval<config_tables&>().*Member).begin())>;

std::string key_text(int key) { return std::to_string(key); }

std::string key_text(const std::string& key) { return key; }

/// A list without keys.
template <auto Member>
std::string append(table_row& row, config_tables& tables) {
    (tables.*Member).push_back(read<record_in<Member>>(row));
    return {};
}

/// A list that is searched by `Key`; the first row of a key is the one found.
template <auto Member, auto Key>
std::string append(table_row& row, config_tables& tables) {
    // With one template argument this calls the overload without a key, so back() is the record
    // just added. Key may be a member pointer or a function, as std::invoke takes both.
    append<Member>(row, tables);
    return key_text(std::invoke(Key, (tables.*Member).back()));
}

/// A later row of a key replaces the earlier one.
template <auto Member, auto Key>
std::string set(table_row& row, config_tables& tables) {
    auto record = read<record_in<Member>>(row);
    // A copy, taken before the record is moved into the table.
    const auto key = std::invoke(Key, record);
    (tables.*Member).set(key, std::move(record));
    return key_text(key);
}

/// A repeated key makes the table malformed.
template <auto Member, auto Key>
std::string add(table_row& row, config_tables& tables) {
    // set() replaces the record of a known key, so the size grows only for a new one. Going from 4
    // to 5 means a new key, and staying at 4 means a repeat.
    const std::size_t before = (tables.*Member).size();
    std::string key = set<Member, Key>(row, tables);
    if ((tables.*Member).size() == before) row.fail("the key " + key + " is repeated");
    return key;
}

// Gives each level of a skill or buffer its own key: id 1000 at level 3 is found under 1003. Ids
// must therefore lie further apart than the highest level, or a later row would replace another
// id's record.
template <class Record>
int levelled_key(const Record& record) {
    return record.m_id + record.m_level;
}

// Joins the two numbers as text and does not add them: map number 3 and number 2 give "32".
std::string card_settings_key(const s_t_shop_card_pro& settings) {
    return std::to_string(settings.m_map_num) + std::to_string(settings.m_num);
}

std::string read_skill(table_row& row, config_tables& tables) {
    s_t_skill skill = read<s_t_skill>(row);
    const int key = levelled_key(skill);
    // Taking only level 1 keeps the higher levels of a skill out of the list. What is stored is
    // the key, so id 1000 is listed as 1001.
    if (skill.m_level == 1 && skill.m_slot == e_skill_slot::skill) tables.m_player_skills.push_back(key);
    tables.m_skill.set(key, std::move(skill));
    return key_text(key);
}

std::string read_att_base(table_row& row, config_tables& tables) {
    // Each row overwrites the one before, so the last row of the table is the one that remains.
    tables.m_t_att_base = read<s_t_att_base>(row);
    return {};
}

std::string read_first_charge(table_row& row, config_tables& tables) {
    // Later rows are skipped without being read, so their cells are not checked either.
    if (row.is_first()) tables.m_t_first_charge = read<s_t_first_charge>(row);
    return {};
}

std::string read_prohibited_word(table_row& row, config_tables& tables) {
    // The word is read straight into the new element, with no record in between.
    row.column(0, "word", tables.m_prohibitword.emplace_back());
    return {};
}

using all = config_tables;
// The three text tables share this function and one container, so a key in t_localization replaces
// the same key from t_lang or t_lang_code.
constexpr auto k_read_text = set<&all::m_languages_s, &s_t_language::id>;

// The text tables have to stay at the top: a text read before them would find no translation and
// keep its key. The true flag marks them as tables whose first row is already data. The choice of
// function decides what a repeated key does: append keeps both rows, set keeps the last and add
// fails.
constexpr table_definition k_tables[] = {
    {"t_lang", k_read_text, true},
    {"t_lang_code", k_read_text, true},
    {"t_localization", k_read_text, true},
    {"t_skill", read_skill},
    {"t_att_base", read_att_base},
    {"t_class", set<&all::m_class, &s_t_class::m_id>},
    {"t_unit", set<&all::m_unit, &s_t_unit::m_id>},
    {"t_item", set<&all::m_items, &s_t_item::m_id>},
    {"t_gune", append<&all::m_gunes, &s_t_gune::m_id>},
    {"t_buffer", set<&all::m_buffers, levelled_key<s_t_buffer>>},
    {"t_build", set<&all::m_builds, &s_t_build::m_id>},
    {"t_enhance", set<&all::m_enhance, &s_t_enhance::m_id>},
    {"t_item_quality", set<&all::m_item_quality, &s_t_item_quality::m_id>},
    {"t_equip_ex", append<&all::m_equip_ex>},
    {"t_slot_att", append<&all::m_slot_att>},
    {"t_stone_attr", append<&all::m_stone_atts>},
    {"t_chest_pro", append<&all::m_drops>},
    {"t_tile", set<&all::m_tile, &s_t_tile::m_id>},
    {"t_ore_tile", set<&all::m_ore_tile, &s_t_tile::m_id>},
    {"t_attr", append<&all::m_attr_shows>},
    {"t_const", set<&all::m_const, &s_t_const::m_name>},
    {"t_chapter", append<&all::m_chapter, &s_t_chapter::m_id>},
    {"t_target", set<&all::m_task, &s_t_task::m_id>},
    {"t_light", append<&all::m_light>},
    {"t_equip_decomp", append<&all::m_equip_decomp, &s_t_equip_decomp::ID>},
    {"t_star", append<&all::m_star, &s_t_star::ID>},
    {"t_sound", set<&all::m_sound, &s_t_sound::ID>},
    {"t_color", set<&all::m_color, &s_t_color::m_id>},
    {"t_shop", append<&all::m_shop, &s_t_shop::ID>},
    {"t_holiday", append<&all::m_holiday>},
    {"t_vip", set<&all::m_vip, &s_t_vip::m_vip>},
    {"t_gift", append<&all::m_gift, &s_t_gift::m_id>},
    {"t_exp", set<&all::m_exp, &s_t_exp::m_level>},
    {"t_skill_book", append<&all::m_skill_book, &s_t_skill_book::m_id>},
    {"t_mission", append<&all::m_mission, &s_t_mission::m_id>},
    {"t_daily_task", append<&all::m_mission_daily, &s_t_mission_daily::m_id>},
    {"t_price", set<&all::m_price, &s_t_price::m_num>},
    {"t_shop_re", append<&all::m_shop_re, &s_t_shop_re::ID>},
    {"t_equip_draw", set<&all::m_equip_draw, &s_t_equip_draw::m_id>},
    {"t_first_charge", read_first_charge},
    {"t_equip_forge", append<&all::m_equip_forge, &s_t_equip_forge::m_id>},
    {"t_npc", set<&all::m_npc, &s_t_npc::m_unit_id>},
    {"t_unlock", set<&all::m_unlock, &s_t_unlock::m_id>},
    {"t_main_chapter", set<&all::m_main_chapter, &s_t_main_chapter::m_id>},
    {"t_collection", append<&all::m_collection>},
    {"t_create", append<&all::m_create, &s_t_create::m_id>},
    {"t_handbook", append<&all::m_handbook, &s_t_handbook::m_id>},
    {"t_goblins", set<&all::m_goblins, &s_t_goblins::m_id>},
    {"t_first_unlock", set<&all::m_first_unlock, &s_t_first_unlock::m_id>},
    {"t_guidestory", set<&all::m_guidestory, &s_t_guidestory::m_id>},
    {"t_create_item", append<&all::m_create_item>},
    {"t_exp_flop", append<&all::m_exp_flop, &s_t_exp_flop::m_id>},
    {"t_exp_part", add<&all::m_exp_part, &s_t_exp_part::m_level>},
    {"t_name", append<&all::m_name>},
    {"t_prohibitword", read_prohibited_word},
    {"t_daily_task_reward", append<&all::m_daily_task_reward>},
    {"t_shop_card", append<&all::m_shop_card, &s_t_shop_card::m_id>},
    {"t_shop_card_pro", add<&all::m_shop_card_pro, card_settings_key>},
    {"t_seven_days", add<&all::m_seven_days, &s_t_seven_days::m_id>},
    {"t_sign", add<&all::m_sign_month, &s_t_sign::m_id>},
    {"t_gamepass", add<&all::m_gamepass, &s_t_gamepass::m_id>},
    {"t_equip_draw_float", append<&all::m_equip_draw_float>},
    {"t_equip_parts", add<&all::m_equip_parts, &s_t_equip_parts::m_slot>},
    {"t_exp_chest", add<&all::m_exp_chest, &s_t_exp_chest::m_level>},
};

// Gives every card the highest quality found among the cards with its m_uid. Qualities 2, 5 and 3
// under one m_uid give all three cards 5. It takes two passes, because a later card may still
// raise the maximum, and a maximum starts at 0.
void find_best_card_qualities(std::vector<s_t_shop_card>& cards) {
    std::unordered_map<int, int> best;
    for (const s_t_shop_card& card : cards) best[card.m_uid] = std::max(best[card.m_uid], card.m_quality);
    for (s_t_shop_card& card : cards) card._quality_max = best[card.m_uid];
}

}  // namespace

std::vector<column_info> table_definition::columns() const {
    std::vector<column_info> listing;
    table_row row(listing);
    config_tables scratch;
    // Run only for the calls it makes on the row; the record lands in scratch and is dropped.
    // Since scratch starts empty, add() cannot report a repeated key here.
    m_read(row, scratch);
    // Columns are not always declared in index order: t_equip_draw_float alternates between its
    // bronze and gold blocks.
    std::ranges::sort(listing, {}, &column_info::m_index);
    return listing;
}

std::span<const table_definition> table_definitions() { return k_tables; }

config_tables read_tables(const table_source& source, int language) {
    config_tables tables;
    // Captures tables by reference, so each lookup sees the texts stored up to that moment.
    const translator to_language = [&](const std::string& key) {
        return translate(tables.m_languages_s, language, key);
    };
    cvs table;
    for (const table_definition& definition : k_tables) {
        table.load(definition.path(), source(definition.path()));
        // Row 0 is the header, except in a text table, where it is the first text.
        for (int y = definition.m_is_language ? 0 : 1; y < table.rows(); ++y) {
            table_row row(table, y, to_language);
            definition.m_read(row, tables);
        }
    }
    // Has to wait until every row of t_shop_card is in.
    find_best_card_qualities(tables.m_shop_card);
    return tables;
}

// Adds to texts without clearing it, so a row replaces an earlier text with the same id. Like the
// text tables in read_tables(), it starts at row 0.
void read_language_table(const cvs& table, keyed_table<std::string, s_t_language>& texts) {
    const translator unused;
    for (int y = 0; y < table.rows(); ++y) {
        table_row row(table, y, unused);
        const s_t_language text = read<s_t_language>(row);
        texts.set(text.id, text);
    }
}

std::string translate(const keyed_table<std::string, s_t_language>& texts, int language, const std::string& key) {
    const s_t_language* text = texts.find(key);
    // An unknown key comes back unchanged, spaces included. A text that is found gets no-break
    // spaces for its ordinary ones, so it differs from the cell when compared byte by byte.
    // language must be a valid index into languages.
    return text ? replace_all(text->languages[language], " ", k_no_break_space) : key;
}

}  // namespace dw
