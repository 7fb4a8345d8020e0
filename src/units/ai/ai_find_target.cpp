/*
 * Keeps a list of actors near the AI's actor, or given enmity, and turns it into one pick. Trigger
 * events and set_target_enmity fill the list through candidate; a timer runs find_target, which
 * prunes it, surveys it in look_around and lets choose decide. A pick that goes through settle_on
 * ends the search and switches the node off, while other results leave it running to be judged
 * again on a later tick. search() starts it again.
 */
#include "units/ai/ai_find_target.h"

#include "core/data/unit_records.h"
#include "core/game.h"
#include "player/player.h"
#include "units/actor/unit.h"
#include "units/ai/unit_ai.h"
#include "units/combat/skill.h"
#include "units/combat/unit_data.h"
#include "units/ground.h"

namespace dw {
namespace {

constexpr double k_search_period = 0.1;

unit* body_of(const collider& other) {
    unit* const body = other.get<unit>().get();
    return body && body->m_data ? body : nullptr;
}

ai_find_target* finder_with_pick(const unit& actor) {
    ai_find_target* const finder = actor.m_ai ? actor.m_ai->m_ai_find_target.get() : nullptr;
    return finder && finder->m_target_unit ? finder : nullptr;
}

}  // namespace

DW_COMPONENT(ai_find_target);

// m_release_unit must be set before start runs, since start already reads the actor's range
// through here.
unit& ai_find_target::actor() const { return *m_release_unit->m_unit; }

void ai_find_target::start() {
    add_trigger_sphere(owner(), actor().m_data->m_t_unit->m_find_range, k_up);
    every("find_target", 0, k_search_period, [this] { find_target(); });
}

void ai_find_target::on_trigger_enter(collider& other) {
    if (unit* const body = body_of(other); body && body != &actor()) candidate(*body);
}

void ai_find_target::on_trigger_exit(collider& other) {
    if (const unit* const body = body_of(other)) {
        // The enmity goes with the entry, so an actor that comes back starts again from 0.
        std::erase_if(m_targets, [body](const skill_target& each) { return each.m_unit == body; });
    }
}

// Keeps one entry for each actor. The returned reference holds only until m_targets next grows or
// shrinks.
skill_target& ai_find_target::candidate(unit& target) {
    const auto known =
        std::ranges::find_if(m_targets, [&](const skill_target& each) { return each.m_unit == &target; });
    return known != m_targets.end() ? *known : m_targets.emplace_back(ref(target));
}

// Adds to the enmity rather than replacing it: 10 and then 5 leave 15.
void ai_find_target::set_target_enmity(unit& target, float enmity) {
    update_targets();
    candidate(target).m_enmity += enmity;
}

void ai_find_target::update_targets() {
    if (m_target_unit && m_target_unit->is_die()) m_target_unit = nullptr;
    std::erase_if(m_targets, [](const skill_target& each) { return !each.m_unit || each.m_unit->is_die(); });
}

bool ai_find_target::is_enemy(const unit& cunit) const { return actor().is_enemy(cunit, false); }

ref<unit> ai_find_target::get_target() const {
    // A pick that is no longer hostile reads as none, though m_target_unit still holds it.
    return m_target_unit && is_enemy(*m_target_unit) ? m_target_unit : nullptr;
}

bool ai_find_target::has_enemy() const {
    return std::ranges::any_of(
        m_targets, [this](const skill_target& each) { return each.m_unit && actor().is_enemy(*each.m_unit, true); });
}

bool ai_find_target::raycast(const node& target) const { return is_hidden(owner().position(), target.position()); }

void ai_find_target::search() {
    m_find = true;
    if (!owner().is_active()) owner().set_active(true);
}

void ai_find_target::clear() {
    m_targets.clear();
    m_target_unit = settle_on(nullptr);
}

ref<unit> ai_find_target::settle_on(ref<unit> target) {
    m_find = false;
    if (owner().is_active()) owner().set_active(false);
    return target;
}

void ai_find_target::find_target() {
    const std::shared_ptr<skill>& current = m_release_unit->m_skill;
    // A running cast ends the search and keeps the present pick. With no skill there is no range
    // to judge by, so the pick is dropped but the search goes on.
    if (!m_find || (current && current->is_release())) {
        settle_on(m_target_unit);
    } else if (!current) {
        m_target_unit = nullptr;
    } else {
        update_targets();
        m_target_unit = choose(look_around(current->row().m_max_dis));
    }
}

// Needs update_targets first, because the unit of each entry is dereferenced without a test.
ai_find_target::survey ai_find_target::look_around(float reach) {
    const unit& self = actor();
    survey seen;
    float nearest_gap = INFINITY;
    float top_enmity = 0;
    for (const skill_target& each : m_targets) {
        unit& other = *each.m_unit;
        if (!self.is_enemy(other, true)) {
            ai_find_target* const finder = self.is_friend(other) ? finder_with_pick(other) : nullptr;
            if (finder && other.m_ai->m_ai_type != ai_type::hunter) m_support = finder;
            continue;
        }
        const float gap = self.unit_dis(other);
        seen.m_any_in_reach |= gap < reach;
        // The ray is cast only for an enemy that would beat one of the two leaders. After one at
        // gap 4 with enmity 0, one at gap 6 with enmity 10 is tested, while one at gap 7 with
        // enmity 0 is skipped.
        if ((gap >= nearest_gap && each.m_enmity <= top_enmity) || raycast(other.owner())) continue;
        if (gap < nearest_gap) {
            seen.m_nearest = &other;
            nearest_gap = gap;
        }
        if (each.m_enmity > top_enmity) {
            seen.m_most_hated = &other;
            top_enmity = each.m_enmity;
        }
    }
    return seen;
}

// The attack kind settles on the nearest visible enemy at whatever distance, and charge waits
// until an enemy is in reach. The other kinds, with nobody in reach, try the summoner's pick, then
// for a hunter the player's actor, then enmity or nearness.
ref<unit> ai_find_target::choose(const survey& seen) {
    const ai_type kind = m_release_unit->m_ai_type;
    if (kind == ai_type::attack) return seen.m_nearest ? settle_on(seen.m_nearest) : nullptr;
    if (kind == ai_type::charge) return seen.m_nearest && seen.m_any_in_reach ? settle_on(seen.m_nearest) : nullptr;
    if (seen.m_any_in_reach) return settle_on(seen.m_nearest);

    const unit& self = actor();
    if (const auto* const leader = self.m_summoner ? finder_with_pick(*self.m_summoner) : nullptr) {
        return leader->m_target_unit;
    }
    if (kind == ai_type::hunter && profile().m_unit && self.is_enemy(*profile().m_unit, true)) {
        return settle_on(profile().m_unit);
    }
    if (seen.m_most_hated && !m_release_unit->m_player) return seen.m_most_hated;
    return seen.m_nearest ? seen.m_nearest : seen.m_most_hated;
}

}  // namespace dw
