/*
 * Swaps the hero's worn pieces and keeps set talents, piece skills, the unit's model and the
 * resonance level in step. up_equip is the way in: it empties the slot with take_off, fills it
 * with wear, hands the old piece to add_item and then recomputes resonance. A piece in resonance
 * is marked twice, by its own flag and by its place in m_resonance, and leave_resonance changes
 * both together.
 */
#include "core/data/game_data.h"
#include "core/sys.h"
#include "player/items/gune.h"
#include "player/items/item.h"
#include "player/player.h"
#include "units/actor/unit.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

/// What the hero shows in each empty slot, from the head on.
constexpr const char* k_bare_parts[] = {"head", "shoulder", "glov", "weapon", "body", "shoe"};

/// The hero's talent that a piece carries; null when it carries none that the hero has.
gune* talent_of(const unit_data& hero, const equip& piece) {
    const auto found = std::ranges::find(hero.m_gunes, piece.m_t_gune, &gune::m_t_gune);
    return found == hero.m_gunes.end() ? nullptr : found->get();
}

// With resonance_counts false, a best that is in resonance yields to a challenger outside it, so
// level 10 beats level 60 there. Otherwise only a strictly higher level wins, and a tie keeps the
// current best.
bool outranks(const equip& challenger, const equip& best, bool resonance_counts) {
    if (!resonance_counts && best.m_resonance && !challenger.m_resonance) return true;
    return challenger.m_real_level > best.m_real_level;
}

}  // namespace

void player::wear(const item_ptr& citem, bool announce) {
    const equip& piece = *citem->m_equip;
    hero().m_items.at(piece.slot()) = citem;
    citem->m_pos = piece.slot();

    // The number must equal m_unlock, not just reach it: with m_unlock at 3, action() does not run
    // again at 4.
    if (gune* talent = talent_of(hero(), piece); talent && talent->get_num() == talent->m_t_gune->m_unlock) {
        if (announce) game().show_get_tip(tr("t_gune_tips_02"), *talent->m_t_gune);
        talent->action();
    }
    add_skill(piece.m_skill, true);
    if (piece.slot() == e_item_slot_weapon) bus().add_message("select_weapon");
    m_unit->change_part(citem->m_t_item->m_model);
}

void player::take_off(int slot) {
    // The slot is emptied before remove_skill runs, because get_equip_skill searches the worn
    // pieces and would otherwise still find this one giving the skill.
    const item_ptr worn = std::exchange(hero().m_items.at(slot), nullptr);
    if (!worn || !worn->m_equip) return;
    if (gune* talent = talent_of(hero(), *worn->m_equip); talent && talent->get_num() < talent->m_t_gune->m_unlock) {
        talent->end();
    }
    remove_skill(worn->m_equip->m_skill);
}

void player::up_equip(const item_ptr& citem) {
    const e_item_slot slot = need(citem->m_equip, "the item's equipment part").slot();
    const item_ptr old = get_item(slot);
    // Without this return, a piece put on again would end up both in its slot and handed to
    // add_item.
    if (old == citem) return;

    // A piece that takes the place of one of its own set leaves the set as awake as it was.
    const gune* const talent = talent_of(hero(), *citem->m_equip);
    const bool same_set = talent && old && old->m_equip && talent_of(hero(), *old->m_equip) == talent;
    take_off(slot);
    // Erasing by value must come before wear, or it would also take the piece out of its new slot.
    std::erase(hero().m_items, citem);
    citem->m_new = false;
    wear(citem, !same_set);
    if (old) add_item(old, false, false);
    update_resonance_level();
    game().play_sound(citem, e_item_status::e_item_use);
}

void player::default_part() {
    for (const e_item_slot slot : k_equip_slots) {
        if (!get_item(slot)) m_unit->change_part(k_bare_parts[slot - e_item_slot_head]);
    }
}

std::shared_ptr<equip> player::get_highest_equip(e_item_slot slot, bool contains_warehouse,
                                                 bool cantains_resonance) const {
    std::shared_ptr<equip> best;
    const auto search = [&](const item_list& items) {
        for (const item_ptr& each : items) {
            if (!each || !each->m_equip || each->m_equip->slot() != slot) continue;
            if (!best || outranks(*each->m_equip, *best, cantains_resonance)) best = each->m_equip;
        }
    };
    search(hero().m_items);
    if (contains_warehouse) search(m_warehouse);
    return best;
}

// Takes one piece for each slot and keeps the lowest of their levels: 40, 35 and 50 give 35. A
// slot without pieces is skipped, and with no pieces at all the level is 0.
void player::update_resonance_level() {
    std::optional<int> lowest;
    for (const e_item_slot slot : k_equip_slots) {
        const auto best = get_highest_equip(slot, true, false);
        if (!best) continue;
        if (best->m_resonance) leave_resonance(best);
        lowest = std::min(lowest.value_or(best->m_real_level), best->m_real_level);
    }
    const int before = std::exchange(m_resonance_level, lowest.value_or(0));
    if (m_resonance_level < before) update_m_resonance();
}

void player::update_m_resonance() {
    // leave_resonance erases from m_resonance, so the loop walks a copy.
    for (const auto& piece : std::vector(m_resonance)) {
        if (piece->m_real_level > m_resonance_level) leave_resonance(piece);
    }
}

void player::leave_resonance(const std::shared_ptr<equip>& piece) {
    piece->m_resonance = false;
    std::erase(m_resonance, piece);
    m_resonance_cooldown.push_back(game().now().add_seconds(config().get_const("resonance_cd") / 1000));
}

}  // namespace dw
