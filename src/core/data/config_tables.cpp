/*
 * Answers the lookups into the config tables. Keyed tables are asked through their own find, while
 * plain vectors are searched row by row through two small helpers that give the first match or
 * null. Most lookups pass a missing key on as null; a few fall back to another record, and the
 * constants throw instead. The pointers lead to the tables' own rows, so callers must not keep
 * them longer than the tables.
 */
#include "core/data/config_tables.h"

#include "platform/base/fault.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace dw {
namespace {

// Takes the rows by reference because the result points into them; a temporary container would
// leave the pointer dangling. It serves vectors and keyed tables alike, the latter when the search
// is not by key.
template <class Rows, class Test>
auto first_where(const Rows& rows, Test test) {
    const auto found = std::ranges::find_if(rows, test);
    return found == rows.end() ? nullptr : &*found;
}

// The field is a pointer to a member, so one helper serves tables whose ids are called m_id, ID or
// item. The time grows with the number of rows, and of several rows with the same value the first
// one counts.
template <class Record, class Field>
const Record* first_with(const std::vector<Record>& rows, Field field, int value) {
    return first_where(rows, [&](const Record& row) { return row.*field == value; });
}

}  // namespace

// Declaring the move operations removes the implicit copies, so a set of tables can be handed on
// but not duplicated.
config_tables::config_tables() = default;
config_tables::config_tables(config_tables&&) noexcept = default;
config_tables& config_tables::operator=(config_tables&&) noexcept = default;
config_tables::~config_tables() = default;

// Each level is a row of its own: for the id 40000100, level 2 is found under 40000102.
const s_t_skill* config_tables::get_t_skill(int key) const { return m_skill.find(key); }

const s_t_buffer* config_tables::get_t_buffer(int key) const { return m_buffers.find(key); }

const s_t_class* config_tables::get_t_class(int id) const { return m_class.find(id); }

const s_t_unit* config_tables::get_t_unit(int id) const { return m_unit.find(id); }

const s_t_skill_book* config_tables::get_t_skill_book(int id) const {
    return first_with(m_skill_book, &s_t_skill_book::m_id, id);
}

const s_t_item* config_tables::get_t_item(int id) const { return m_items.find(id); }

const s_t_gune* config_tables::get_t_gune(int id) const { return first_with(m_gunes, &s_t_gune::m_id, id); }

const s_t_enhance* config_tables::get_t_enhance(int id) const { return m_enhance.find(id); }

const s_t_item_quality* config_tables::get_t_item_quality(int quality) const { return m_item_quality.find(quality); }

const s_t_equip_decomp* config_tables::get_t_equip_decomp(int id) const {
    return first_with(m_equip_decomp, &s_t_equip_decomp::ID, id);
}

const s_t_star* config_tables::get_t_star(int id) const { return first_with(m_star, &s_t_star::ID, id); }

const s_t_equip_draw* config_tables::get_t_equip_draw(int id) const { return m_equip_draw.find(id); }

const s_t_equip_parts* config_tables::get_t_equip_parts(int slot) const { return m_equip_parts.find(slot); }

const s_t_tile* config_tables::get_t_tile(int id) const { return m_tile.find(id); }

// Ore tiles have a table of their own, so an id must be looked up in the table it was meant for.
const s_t_tile* config_tables::get_t_ore_tile(int id) const { return m_ore_tile.find(id); }

const s_t_chapter* config_tables::get_t_chapter(int id) const { return first_with(m_chapter, &s_t_chapter::m_id, id); }

const s_t_main_chapter* config_tables::get_t_main_chapter(int id) const { return m_main_chapter.find(id); }

const s_t_task* config_tables::get_t_task(int id) const { return m_task.find(id); }

const s_t_npc* config_tables::get_t_npc(int unit_id) const { return m_npc.find(unit_id); }

const s_t_unlock* config_tables::get_t_unlock(int id) const { return m_unlock.find(id); }

const s_t_first_unlock* config_tables::get_t_first_unlock(int id) const { return m_first_unlock.find(id); }

const s_t_create* config_tables::get_t_create(int id) const { return first_with(m_create, &s_t_create::m_id, id); }

const s_t_goblins* config_tables::get_t_goblins(int id) const { return m_goblins.find(id); }

// Searches by the item and not by a row id, so if several rows name the item, the first in table
// order is the answer.
const s_t_shop_re* config_tables::get_t_shop_re(int item_id) const {
    return first_with(m_shop_re, &s_t_shop_re::item, item_id);
}

const s_t_vip* config_tables::get_t_vip(int level) const { return m_vip.find(level); }

const s_t_gift* config_tables::get_t_gift(int id) const { return first_with(m_gift, &s_t_gift::m_id, id); }

const s_t_exp* config_tables::get_t_exp(int level) const { return m_exp.find(level); }

const s_t_exp_chest* config_tables::get_t_exp_chest(int level) const { return m_exp_chest.find(level); }

const s_t_gamepass* config_tables::get_t_gamepass(int id) const { return m_gamepass.find(id); }

const s_t_sign* config_tables::get_t_sign(int id) const { return m_sign_month.find(id); }

const s_t_seven_days* config_tables::get_t_seven_days(int id) const { return m_seven_days.find(id); }

const s_t_exp_part* config_tables::get_t_exp_part(int level) const { return m_exp_part.find(level); }

const s_t_shop_card* config_tables::get_t_shop_card(int id) const {
    return first_with(m_shop_card, &s_t_shop_card::m_id, id);
}

// Attribute numbers start at 1 and elements at 0, so e_max_hp, 1, reads element 0 and
// e_move_speed, 13, reads element 12. The upper bound is the table's real length, so an attribute
// beyond a short table gives null.
const s_t_attr_show* config_tables::get_t_attr_show(e_unit_attribute attribute) const {
    return attribute >= 1 && attribute <= std::ssize(m_attr_shows) ? &m_attr_shows[attribute - 1] : nullptr;
}

const s_t_color* config_tables::get_t_color(const std::string& id) const { return m_color.find(id); }

const s_t_guidestory* config_tables::get_t_guidestory(e_story_type type, std::string_view value) const {
    return first_where(m_guidestory, [&](const auto& row) { return row.m_type == type && row.m_value == value; });
}

// The table keeps the value as text, so the number is compared in its plain decimal form: 7
// matches "7" but not "07".
const s_t_guidestory* config_tables::get_t_guidestory(e_story_type type, int value) const {
    return get_t_guidestory(type, std::to_string(value));
}

const s_t_mission* config_tables::get_t_mission(int id) const {
    // The main missions are searched first, so they win if an id is in both tables. A daily row is
    // returned as its s_t_mission base.
    if (const s_t_mission* mission = first_with(m_mission, &s_t_mission::m_id, id)) return mission;
    return first_with(m_mission_daily, &s_t_mission::m_id, id);
}

const s_t_first_unlock* config_tables::get_t_first_unlock(e_first_unlock_type type, int item_id) const {
    // The table's key is the row's own id, so a search by type and item has to go through the
    // rows.
    return first_where(m_first_unlock, [&](const auto& row) { return row.m_type == type && row.m_item_id == item_id; });
}

const s_t_price* config_tables::get_t_price(int num) const {
    const s_t_price* price = m_price.find(num);
    // Any missing count gets the last row, not just one that is too high: with rows 1 to 10, both
    // 25 and 0 get row 10.
    return price ? price : m_price.last();
}

// Takes the last row for the highest level, which holds only while the table's rows end with it.
const s_t_vip* config_tables::get_max_t_vip() const { return m_vip.last(); }

const s_t_shop_card_pro* config_tables::get_t_shop_card_pro(int map, int num) const {
    // The key is the map's digits followed by the purchase number's. With rows "30" and "35", map
    // 3 and number 7 try "37" and "36" and then find "35"; number 4 goes down to "30". A negative
    // number finds nothing.
    for (; num >= 0; --num)
        if (const auto* settings = m_shop_card_pro.find(std::to_string(map) + std::to_string(num))) return settings;
    return nullptr;
}

const s_t_sound* config_tables::get_t_sound(const std::string& id) const {
    // One shared record that lives until the program ends, so callers can read the result without
    // a test for null.
    static const s_t_sound k_silence;
    const s_t_sound* sound = m_sound.find(id);
    return sound ? sound : &k_silence;
}

double config_tables::get_const(const std::string& name) const {
    const s_t_const* constant = m_const.find(name);
    // A rule cannot go on without its number, so a missing row stops here with its name instead of
    // passing for zero.
    if (!constant) throw fault("config/t_const has no row '" + name + "'");
    return constant->m_value;
}

// A float keeps about seven significant digits, so larger whole numbers are better read through
// get_const_int.
float config_tables::get_const_float(const std::string& name) const { return static_cast<float>(get_const(name)); }

int config_tables::get_const_int(const std::string& name) const {
    const double value = get_const(name);
    // Tested before the cast, because converting a double too large for an int is undefined
    // behaviour. Within the range the cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (std::abs(value) > INT_MAX) throw fault("config/t_const: '" + name + "' is too large for an integer");
    return static_cast<int>(value);
}

}  // namespace dw
