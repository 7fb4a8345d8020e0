/*
 * Moves and stretches effect nodes each frame by the positions of other nodes, which may vanish at
 * any time.
 */
#include "units/combat/effect_behaviours.h"

namespace dw {

DW_COMPONENT(destroy_time);
DW_COMPONENT(effect_cast);
DW_COMPONENT(effect_link);

void effect_cast::fields(field_list& f) {
    f("target_pos", m_target_pos);
    f("speed", m_speed);
}

void effect_cast::update() {
    const float step = m_speed * delta_time();
    // Being within one frame's step counts as arrival, so it cannot overshoot: speed 60 at 0.02 s
    // gives 1.2. A lost target ends the flight too.
    if (!m_target_pos || glm::distance(owner().position(), m_target_pos->position()) <= step) return owner().destroy();
    owner().set_position(move_towards(owner().position(), m_target_pos->position(), step));
    owner().look_at(m_target_pos->position());
}

void effect_link::fields(field_list& f) {
    f("length", m_length);
    f("target", m_target);
    f("src", m_src);
}

void effect_link::update() {
    if (!m_target || !m_src) return;
    owner().set_position(m_src->position());
    owner().look_at(m_target->position());
    vec3 scale = owner().local_scale();
    // With length 2 and the ends 6 apart, z becomes 3.
    scale.z = ratio(glm::distance(owner().position(), m_target->position()), m_length);
    owner().set_local_scale(scale);
}

}  // namespace dw
