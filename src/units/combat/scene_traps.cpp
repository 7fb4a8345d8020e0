/*
 * Takes a share of maximum health from actors that enter a zone or meet a dart, and lets a plate
 * start another actor's action. Zone and dart both end in `hurt`, which needs no caster or skill.
 * The zone keeps a list of who is inside, fed by its trigger events and worked through by a
 * repeating timer.
 */
#include "units/combat/scene_traps.h"

#include "core/sys.h"
#include "units/actor/unit.h"
#include "units/combat/unit_data.h"
#include "units/overlays.h"

namespace dw {
namespace {

void hurt(unit& victim, float share, hit_feedback& feedback, vec3 from) {
    // A share of 0.1 takes 200 from an actor with a maximum of 2000, however much it has left.
    const float amount = victim.m_data->get_att(e_max_hp) * share;
    victim.m_data->cost_hp(amount);
    float_number(victim, amount, k_text_severe);
    feedback.hit_effect(victim.get_accept_pos());
    feedback.knock_back(victim, from);
}

}  // namespace

DW_COMPONENT(scene_trap_range);
DW_COMPONENT(scene_trap_bow);
DW_COMPONENT(scene_trap_trigger);

void scene_trap_range::fields(field_list& f) {
    m_feedback.fields(f);
    f("attack", m_attack);
    f("interval", m_interval);
    f("buffer_id", m_buffer_id);
}

void scene_trap_range::start() {
    // With an interval of zero or less the zone hurts on entry only.
    if (m_interval > 0) every("attack", 0, m_interval, [this] { attack(); });
}

void scene_trap_range::on_trigger_enter(collider& other) {
    unit* const actor = get_unit(other);
    if (!actor) return;
    m_units.emplace_back(actor);
    release(*actor);
}

void scene_trap_range::on_trigger_exit(collider& other) {
    // One exit removes one entry, matching the one that each entry added.
    const auto found = std::ranges::find(m_units, ref(get_unit(other)));
    if (found != m_units.end()) m_units.erase(found);
}

void scene_trap_range::attack() {
    if (game().m_game_pause) return;
    std::erase_if(m_units, [](const ref<unit>& each) { return !each || each->is_die(); });
    // The loop runs over a copy, since hurting or knocking back an actor may change the list on
    // the way.
    for (const ref<unit>& each : std::vector(m_units)) release(*each);
}

void scene_trap_range::release(unit& cunit) {
    if (cunit.is_die()) return;
    hurt(cunit, m_attack, m_feedback, owner().position());
    // The trap has no caster, so the victim is passed as the buffer's source.
    if (m_buffer_id > 0 && !cunit.is_die()) cunit.m_data->add_buffer(cunit, m_buffer_id, 0);
}

void scene_trap_bow::fields(field_list& f) {
    m_flight.fields(f);
    f("attack", m_attack);
}

void scene_trap_bow::update() {
    if (game().m_game_pause) return;
    m_flight.step(
        owner(), [](unit&) { return true; }, [this](unit& actor) { release(actor); });
}

void scene_trap_bow::release(unit& cunit) { hurt(cunit, m_attack, m_flight.m_feedback, owner().position()); }

void scene_trap_trigger::fields(field_list& f) {
    f("unit", m_unit);
    f("action", m_action);
}

void scene_trap_trigger::on_trigger_enter(collider& other) {
    if (m_unit && !m_unit->is_die() && get_unit(other)) m_unit->action(m_action);
}

}  // namespace dw
