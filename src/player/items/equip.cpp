/*
 * Sets up the equipment part of an item, by rolling a new piece or reading a saved one, and works
 * out what it gives for an attribute. Either way it binds to the item first, because the later
 * steps read the item's row. The skill is created afresh from that row, as it is not written to
 * the save. Level and star multiply the base value only; the hero's slot bonus and the rolls are
 * added afterwards.
 */
#include "player/items/equip.h"

#include "core/data/game_data.h"
#include "core/game.h"
#include "platform/base/random.h"
#include "platform/formats/xml.h"
#include "player/items/item.h"
#include "player/player.h"
#include "player/save/save_corrections.h"
#include "units/combat/skill_manager.h"

namespace dw {
namespace {

// The slot is an index into a string of flags: "0110" serves slots 1 and 2, and a slot outside the
// string is not served.
bool serves_slot(const s_t_equip_ex& range, int slot) {
    return slot >= 0 && slot < std::ssize(range.m_slot) && range.m_slot[slot] == '1';
}

// Starts at 1 so that the range a loaded level is held to stays valid even with an empty table.
int highest_enhance_level() {
    int highest = 1;
    for (const s_t_enhance& row : config().m_enhance) highest = std::max(highest, row.m_id);
    return highest;
}

int highest_star() {
    int highest = 0;
    for (const s_t_star& row : config().m_star) highest = std::max(highest, row.ID);
    return highest;
}

}  // namespace

void equip::bind(const item_ptr& citem) {
    // The link back is weak because the item owns this part; two shared pointers would keep each
    // other alive.
    m_item = citem;
    m_t_item = citem->m_t_item;
    m_t_item_quality = config().get_t_item_quality(m_t_item->m_quality);
}

void equip::init(const item_ptr& citem) {
    bind(citem);
    m_real_level = 1;
    if (m_t_item->m_quality >= e_item_white) init_equip();
}

void equip::init_equip() {
    std::vector<const s_t_equip_ex*> ranges;
    for (const s_t_equip_ex& range : config().m_equip_ex) {
        if (range.m_quality == m_t_item->m_quality && serves_slot(range, slot())) ranges.push_back(&range);
    }
    for (int left = need(m_t_item_quality, "a quality row").ex_att_num(); left > 0 && !ranges.empty(); --left) {
        const s_t_equip_ex* range = random_pick(ranges);
        roll(range->m_att, range->m_min, range->m_max);
        // A drawn range leaves the pool and cannot come up twice. If the quality asks for three
        // and two fit, the loop ends after two.
        std::erase(ranges, range);
    }
    create_skill();
    if (m_t_item->m_gune > 0) set_talent(m_t_item->m_gune);
}

void equip::set_talent(int id) {
    m_gune_id = id;
    m_t_gune = config().get_t_gune(id);
}

// shared_from_this needs a shared pointer that already owns this piece, so neither init nor
// load_xml may run on a bare object.
void equip::create_skill() {
    if (m_t_item->m_skill > 0) m_skill = skill_manager::create_skill(m_t_item->m_skill, shared_from_this());
}

void equip::save_xml(pugi::xml_node element) const {
    set_attribute(element, "level", m_real_level);
    set_attribute(element, "identify", true);
    set_attribute(element, "resonance", m_resonance);
    if (m_gune_id) set_attribute(element, "gune", *m_gune_id);
    save_rolls(element);
    if (m_star != 0) set_attribute(element, "star", m_star);
}

void equip::load_xml(pugi::xml_node element, const item_ptr& citem, save_corrections& corrections) {
    bind(citem);
    m_real_level = 1;
    corrections.read(element, "level", m_real_level);
    corrections.bound(element, "level", m_real_level, 1, highest_enhance_level());
    bool identified = true;
    corrections.read(element, "identify", identified);  // It must be there, but equipment is always identified.
    corrections.read(element, "resonance", m_resonance, false);
    corrections.read(element, "star", m_star, false);
    corrections.bound(element, "star", m_star, 0, highest_star());
    if (int talent = 0; corrections.read(element, "gune", talent, false)) set_talent(talent);
    create_skill();
    load_rolls(element, corrections);
}

float equip::get_att(e_unit_attribute att, bool is_player, int level, int star) const {
    float value = get_base_att(att);
    // Without a base value neither row is looked up, and the result is just the slot bonus and the
    // rolls. A base of 10 with factors 1.5 and 2, a bonus of 4 and rolls of 3 gives 37.
    if (value != 0) {
        value *= need(config().get_t_enhance(level != 0 ? level : m_real_level), "an enhance row").m_value;
        value *= need(config().get_t_star(star != 0 ? star : m_star), "a star row").star_coe;
    }
    return value + (is_player ? slot_bonus(att) : 0) + get_ex_att(att);
}

float equip::get_base_att(e_unit_attribute att) const {
    if (!m_t_item_quality) return 0;
    const auto& attributes = m_t_item_quality->m_att;
    const auto found = std::ranges::find(attributes, att);
    if (found == attributes.end()) return 0;
    // The position in the attribute list also picks the base value. Slots count from 1 and the
    // table from 0, hence the subtraction.
    return m_t_item_quality->m_base_value[found - attributes.begin()] *
           config().m_slot_att.at(slot() - 1).m_value.at(att);
}

// An attribute that the quality row does not list gives 0 here, even if the slot has a bonus for
// it.
float equip::get_enhance_att(e_unit_attribute att) const {
    return m_t_item_quality && contains(m_t_item_quality->m_att, att) ? slot_bonus(att) : 0;
}

// The level belongs to the slot in the profile, not to the piece, so it carries over when the
// piece is swapped. A bonus of 2 at a step worth 5 adds 10.
float equip::slot_bonus(e_unit_attribute att) const {
    const s_t_enhance* step = config().get_t_enhance(profile().m_enhance_levels.get(slot()));
    if (!step) return 0;
    const auto& bonuses = need(config().get_t_equip_parts(slot()), "a slot's bonus row").m_attr;
    const auto bonus = bonuses.find(att);
    return bonus == bonuses.end() ? 0 : bonus->second * step->m_parts_level;
}

}  // namespace dw
