/*
 * Timed effects that act through a skill. A buffer's init() goes to begin(), which creates the
 * skill from the row and schedules release(); each tick then applies that skill to the bearer or
 * to foes near the one who applied the buffer. The talent pulse at the end follows the same
 * pattern but reads its settings from the talent and can be started and stopped repeatedly.
 */
#include "units/combat/buffer_tickers.h"

#include "core/data/unit_records.h"
#include "core/sys.h"
#include "platform/base/random.h"
#include "player/items/gune.h"
#include "units/actor/unit.h"
#include "units/ai/unit_ai.h"
#include "units/combat/buffer.h"
#include "units/combat/skill.h"
#include "units/combat/skill_manager.h"
#include "units/combat/unit_data.h"
#include "units/overlays.h"

namespace dw {

DW_COMPONENT(buffer_liu_xue);
DW_COMPONENT(buffer_interval);
DW_COMPONENT(buffer_luo_lei);
DW_COMPONENT(gune_jin_ji);

void buffer_ticker::begin(const buffer& buff, callback tick) {
    const s_t_buffer& row = need(buff.m_t_buffer());
    m_bearer = buff.m_target;
    // Value 0 of the row is the skill and value 1 the period. A repeated call keeps both the skill
    // and the running timer.
    if (!m_skill) m_skill = skill_manager::create_skill(row.get_value_int(0), 0, buff.m_release);
    if (is_scheduled("release")) return;
    // While play is held the ticks are skipped, not saved up: a burn does not eat into the hero behind a pop-up.
    every("release", 0, row.get_value_float(1), [this, tick = std::move(tick)] {
        if (!is_doomed() && !game().m_game_pause) tick();
    });
}

void buffer_liu_xue::init(const buffer& buff) {
    begin(buff, [this] { release(); });
}

void buffer_liu_xue::release() {
    const vec3 step = owner().position() - m_pos;
    // Compares squared lengths, so the threshold is a step of 0.00001. m_pos stays put below it,
    // which lets tiny drifts add up until they count.
    if (glm::dot(step, step) < 1e-10F) return;
    m_pos = owner().position();
    m_skill->halo_attack(*m_bearer, k_text_severe, tr("100150"));
}

void buffer_interval::init(const buffer& buff) {
    begin(buff, [this] { release(); });
}

void buffer_interval::release() { m_skill->release(*m_bearer); }

void buffer_luo_lei::init(const buffer& buff) {
    m_num = need(buff.m_t_buffer()).get_value_int(2);
    m_range = need(buff.m_t_buffer()).get_value_float(3);
    begin(buff, [this] { release(); });
}

void buffer_luo_lei::release() {
    // Range and line of sight are measured from the caster, not from the bearer whose node carries
    // the timer.
    const ref<unit> caller = m_skill->m_release;
    if (!caller || !caller->m_ai) return;

    std::vector<unit*> struck = game().units();
    std::erase_if(struck, [&](const unit* each) {
        return !caller->is_enemy(*each, false) || !sys::CircleRange(caller->owner(), each->owner(), m_range) ||
               caller->m_ai->raycast(each->owner());
    });
    // Drops random foes until m_num are left: of 5 in range with m_num 2, three go. A negative
    // m_num counts as 0, or the loop would go on erasing from an empty list.
    while (std::ssize(struck) > std::max(m_num, 0)) {
        struck.erase(struck.begin() + random_int(0, static_cast<int>(struck.size())));
    }
    for (unit* each : struck) each->action_ex(m_skill->row().m_action, false, m_skill);
}

void gune_jin_ji::init(unit& unitex) {
    m_unit = unitex;
    const gune* const talent = unitex.m_data->get_unlocked_gune(e_jin_ji);
    if (!talent) return cancel_timers();
    if (!m_skill) m_skill = skill_manager::create_skill(talent->get_int(0), 0, m_unit);
    m_reach = talent->get_float(2);
    // While the timer runs, another call refreshes the reach but not the period.
    if (!is_scheduled("release")) every("release", 0, talent->get_float(1), [this] { release(); });
}

void gune_jin_ji::release() {
    if (m_unit->is_die() || game().m_game_pause) return;
    for (unit* each : game().units()) {
        if (m_unit->is_enemy(*each, false) && m_unit->unit_dis(*each) <= m_reach) {
            m_skill->halo_attack(*each, k_text_hit, "");
        }
    }
}

}  // namespace dw
