#include "player/items/gune.h"

#include "units/actor/unit.h"
#include "units/combat/buffer_tickers.h"
#include "units/combat/unit_data.h"

namespace dw {

gune::gune(std::weak_ptr<unit_data> owner, const s_t_gune& row, bool always_on)
    : m_unit_data(std::move(owner)), m_t_gune(&row), m_lock(always_on) {}

int gune::get_num() const {
    const auto data = m_unit_data.lock();
    return data ? data->get_gune_num(m_t_gune->m_id) : 0;
}

bool gune::unlock() const { return m_lock || get_num() >= m_t_gune->m_unlock; }

void gune::action() {
    const auto data = m_unit_data.lock();
    if (!data || !data->m_unit) return;
    node& actor = data->m_unit->owner();
    if (m_t_gune->m_type == e_jin_ji && (unlock() || actor.get<gune_jin_ji>())) {
        actor.get_or_add<gune_jin_ji>().init(*data->m_unit);
    }
    if (unlock()) show_effects(actor, true);
}

void gune::end() {
    const auto data = m_unit_data.lock();
    if (!data || !data->m_unit) return;
    node& actor = data->m_unit->owner();
    // Swapping one piece of the set for another ends and restarts the talent within a frame, so the pulse is only
    // stopped: a component that was destroyed would still be found by the restart, and then vanish.
    if (const auto pulse = actor.get<gune_jin_ji>(); pulse && m_t_gune->m_type == e_jin_ji) pulse->cancel_timers();
    show_effects(actor, false);
}

void gune::show_effects(node& actor, bool shown) const {
    for (const char* group : {"gune_effect/fixed/", "gune_effect/follow/"}) {
        if (const ref<node> effect = actor.find(group + m_t_gune->m_effect)) effect->set_active(shown);
    }
}

}  // namespace dw
