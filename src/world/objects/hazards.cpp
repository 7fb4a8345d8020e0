/*
 * Fires one skill and then lets the actor die. The shared start prepares the skill, and a fuse, an
 * enemy's touch or a chained hit decides when it goes off. Removal waits for the skill's own time
 * and works by setting the actor's hp to 0.
 */
#include "world/objects/hazards.h"

#include "core/data/unit_records.h"
#include "core/sys.h"
#include "units/actor/unit.h"
#include "units/combat/skill.h"
#include "units/combat/unit_data.h"

namespace dw {

DW_COMPONENT(unit_timer);
DW_COMPONENT(unit_trap);

void hazard::fields(field_list& f) {
    f("unit", m_unit);
    f("chain", m_chain);
}

// For a preview m_skill stays null, so entry points that may still be called test it first.
void hazard::start() {
    if (!m_unit) m_unit = get<unit>();
    // A preview of the thing to be built has no statistics, and does nothing.
    if (!m_unit->m_data) return set_enabled(false);
    m_skill = std::make_shared<skill>();
    m_skill->init(m_unit, m_unit->m_data->m_t_unit->m_skills.at(0));
}

void hazard::remove_obj() { m_unit->m_data->set_hp(0); }

void hazard::remove_after_skill() {
    after(m_skill->row().m_time, [this] { remove_obj(); });
}

void unit_timer::fields(field_list& f) {
    hazard::fields(f);
    f("time", m_time);
    f("auto", m_auto);
}

void unit_timer::start() {
    hazard::start();
    if (m_auto) start_fuse();
}

void unit_timer::start_fuse() {
    after(m_time, [this] { release_skill(); });
}

// The fuse and a chained hit can both arrive here; m_release lets only the first fire.
void unit_timer::release_skill() {
    if (!m_skill || std::exchange(m_release, true)) return;
    m_skill->release_start();
    remove_after_skill();
}

void unit_timer::chain() {
    if (m_chain) release_skill();
}

void unit_trap::fields(field_list& f) {
    hazard::fields(f);
    f("trigger_num", m_trigger_num);
}

void unit_trap::on_trigger_stay(collider& other) {
    const ref<unit> intruder = other.get<unit>();
    if (m_skill && m_trigger_num > 0 && intruder && !m_unit->is_die() && m_unit->is_enemy(*intruder, false)) {
        m_release = true;
    }
}

void unit_trap::update() {
    if (game().m_game_pause) return;
    // Reading the flag also clears it, so a touch while the skill is still running is dropped,
    // whereas one noted before a pause survives it.
    if (!std::exchange(m_release, false) || m_trigger_num <= 0 || m_skill->is_release()) return;
    release_skill();
    if (--m_trigger_num == 0) remove_after_skill();
}

void unit_trap::release_skill() {
    if (m_skill->is_cool()) return;
    m_skill->release_start();
    m_unit->action(m_skill->row().m_action, m_skill);
}

void unit_trap::chain() {
    if (!m_chain || !m_skill) return;
    // With no charges left, neither on_trigger_stay nor update springs the trap again while it
    // waits for removal.
    m_trigger_num = 0;
    release_skill();
    remove_after_skill();
}

void unit_trap::remove_obj() {
    hazard::remove_obj();
    log_info("remove_obj");
}

}  // namespace dw
