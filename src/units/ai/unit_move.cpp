/*
 * Moves and turns an actor each frame from orders that other code has left here. Callers store a
 * steering direction, a push, a knock-back or a facing; update() spends them, first on the
 * character controller, then on the node's rotation. Knock-back outranks steering, and it fades by
 * the same decay as a push.
 */
#include "units/ai/unit_move.h"

#include "core/data/unit_records.h"
#include "platform/physics/character_controller.h"
#include "units/actor/unit.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

constexpr float k_decay_rate = 10;

void decay(vec3& velocity) {
    velocity = blend(velocity, vec3{}, delta_time() * k_decay_rate);
    // Snaps to exact zero, because move() takes any non-zero m_blast for a knock-back under way.
    // With a frame of 0.02 s, a velocity shorter than 0.02 is dropped.
    if (delta_time() > glm::length(velocity)) velocity = {};
}

}  // namespace

DW_COMPONENT(unit_move);

void unit_move::on_create() {
    m_unit_controller = get<character_controller>();
    m_unit = get<unit>();
}

void unit_move::start() {
    if (m_unit_controller && !m_unit->is_die()) m_unit_controller->set_enabled(true);
}

void unit_move::update() {
    if (!m_unit->m_data) return;
    move();
    rotation();
}

void unit_move::set_rotation(vec3 dir) {
    if (dir != vec3{}) set_rotation(look_rotation(dir));
}

void unit_move::set_rotation(quat q) {
    m_rotation = q;
    // Marks the present facing as known; otherwise rotation() could take an earlier outside turn
    // for a newer order and overwrite `q`.
    m_last_facing = owner().local_rotation();
}

void unit_move::blast(vec3 dir) {
    if (!m_unit->m_super_armor) m_blast += dir;
}

void unit_move::move() {
    if (m_unit->is_type(e_unit_type::defend) || m_unit->is_type(e_unit_type::uav)) return;
    if (!m_unit_controller || !m_unit_controller->is_enabled()) return;

    const unit_data& stats = *m_unit->m_data;
    const bool bound = stats.has_buffer_type(e_type_buffer::e_bind);
    // Steering and push wait until the knock-back has died away. A bind holds it back undecayed,
    // so it resumes afterwards.
    if (m_blast != vec3{} && !bound) {
        m_unit_controller->simple_move(m_blast);
        return decay(m_blast);
    }
    const vec3 direction = bound || !m_can_move || stats.has_buffer_type(e_type_buffer::e_stun) ? vec3{} : m_move;
    m_unit->set_animator_float("speed", glm::length(direction));
    m_unit_controller->simple_move(direction * m_speed * m_multiple_speed + m_push);
    decay(m_push);
}

void unit_move::rotation() {
    // When a spawner, the path agent or a blow has turned the actor, it stays that way until it is told otherwise.
    if (owner().local_rotation() != m_last_facing) set_rotation(owner().rotation());
    if (!m_can_move || m_unit->m_angle_lock || m_unit->m_data->has_buffer_type(e_type_buffer::e_stun)) return;

    const quat facing = owner().rotation();
    // q and -q are the same rotation, hence the absolute value.
    if (std::abs(glm::dot(facing, m_rotation)) > 0.9999999F) return;
    owner().set_rotation(glm::normalize(blend(facing, m_rotation, delta_time() * m_rot_speed)));
    m_last_facing = owner().local_rotation();
}

}  // namespace dw
