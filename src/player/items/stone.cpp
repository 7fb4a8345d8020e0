/*
 * Rolls a skill stone, writes it to the save and reads it back. init rolls the main row first,
 * because its id becomes m_slot, by which the second and third rows are chosen. The save holds the
 * ids of the talent and the skill, and load_xml looks their rows up again.
 */
#include "player/items/stone.h"

#include "core/data/game_data.h"
#include "core/game.h"
#include "platform/assets/package.h"
#include "platform/base/random.h"
#include "platform/formats/xml.h"
#include "player/items/gune.h"
#include "player/items/item.h"
#include "player/player.h"
#include "player/save/save_corrections.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

constexpr int k_main_roll = 1;
constexpr int k_second_roll = 2;
constexpr int k_third_roll = 3;

}  // namespace

const s_t_stone_att& stone::get_stone_att(int type, int slot) {
    std::vector<const s_t_stone_att*> candidates;
    for (const s_t_stone_att& row : config().m_stone_atts) {
        if (row.m_type != type) continue;
        // For the main roll m_slot is a number, and the first match wins; without a match, any
        // main row may be picked.
        if (type == k_main_roll && parse_int(row.m_slot) == slot) return row;
        // For the other rolls m_slot is a string with one character per socket kind: "0110" admits
        // 1 and 2. It must be longer than `slot`, or at() throws.
        if (type == k_main_roll || row.m_slot.at(slot) != '0') candidates.push_back(&row);
    }
    // There must be a candidate, since the pick is dereferenced.
    return *random_pick(candidates);
}

const s_t_stone_att& stone::roll_row(int type, int slot) {
    const s_t_stone_att& row = get_stone_att(type, slot);
    roll(row.m_att, row.m_min, row.m_max);
    return row;
}

void stone::init(const item_ptr& citem) {
    m_item = citem;
    m_stone_att = &roll_row(k_main_roll, citem->m_t_item->get_value_int(0));
    // Taken from the row picked, not from the item's value, as the main roll can fall back to
    // another row.
    m_slot = m_stone_att->m_id;
    m_icon = m_stone_att->m_icon;
    m_name = roll_row(k_second_roll, m_slot).m_name;
    m_name += roll_row(k_third_roll, m_slot).m_name + m_stone_att->m_name;

    m_t_gune = random_pick(profile().hero().m_gunes)->m_t_gune;
    m_gune_id = m_t_gune->m_id;
    m_skill_id = random_pick(config().m_player_skills);
    m_t_skill = config().get_t_skill(m_skill_id);
}

void stone::save_xml(pugi::xml_node element) const {
    set_attribute(element, "gune", m_gune_id);
    set_attribute(element, "skill", m_skill_id);
    save_rolls(element);
    set_attribute(element, "icon", m_icon);
    set_attribute(element, "slot", m_slot);
}

// m_name and m_stone_att are not restored here.
void stone::load_xml(pugi::xml_node element, const item_ptr& citem, save_corrections& corrections) {
    m_item = citem;
    corrections.read(element, "gune", m_gune_id);
    m_t_gune = config().get_t_gune(m_gune_id);
    corrections.read(element, "skill", m_skill_id);
    m_t_skill = config().get_t_skill(m_skill_id);
    corrections.read(element, "icon", m_icon);
    corrections.read(element, "slot", m_slot);
    load_rolls(element, corrections);
}

std::string stone::get_name() const {
    const std::string kind = need(m_item.lock(), "a stone's item").m_t_item->m_name;
    return m_t_skill ? m_t_skill->m_name + tr("t_gune_tips_05") + kind : kind;
}

std::string stone::picture() const {
    // Without a skill row the icon of the main attribute row stands in, which is why m_icon is
    // saved.
    if (!m_t_skill) return m_icon;
    return fmt::format("ui/icon/stone/stone_{}_{}", m_slot, file_name_of(m_t_skill->m_icon));
}

}  // namespace dw
