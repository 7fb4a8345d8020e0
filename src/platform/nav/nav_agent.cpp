#include "platform/nav/nav_agent.h"

#include <algorithm>

#include "platform/nav/nav_graph.h"
#include "platform/physics/character_controller.h"

namespace dw {
namespace {

constexpr float k_arrival = 0.1F;
/// A corner counts as passed from this far, since a body cannot always reach the very point.
constexpr float k_corner_reach = 0.4F;
/// How far a destination may drift before the path to it is stale.
constexpr float k_drift = 1.5F;

}  // namespace

DW_COMPONENT(nav_agent);

void nav_agent::fields(field_list& f) {
    f("max_speed", m_max_speed);
    f("turn_speed", m_turn_speed);
    f("repath_rate", m_repath_rate);
}

void nav_agent::on_create() { m_controller = get<character_controller>(); }

void nav_agent::search_path() {
    if (m_path.empty() || glm::distance(m_searched_for, m_destination) > k_arrival) m_search_due = 0;
}

void nav_agent::update() {
    if (!m_can_move) return;
    if (precise_game_time() >= m_search_due || glm::distance(m_searched_for, m_destination) > k_drift) find_path();
    walk();
}

void nav_agent::find_path() {
    m_path = use<nav_graph>().find_path(owner().position(), m_destination, m_controller ? m_controller->m_radius : 0);
    std::ranges::reverse(m_path);
    m_searched_for = m_destination;
    m_search_due = precise_game_time() + m_repath_rate;
}

void nav_agent::walk() {
    const vec3 position = owner().position();
    const float reach = std::max(k_corner_reach, m_controller ? m_controller->m_radius : 0);
    while (m_path.size() > 1 && glm::length(flat(m_path.back() - position)) < reach) m_path.pop_back();
    if (m_path.empty()) return;

    // On the last stretch of a whole path, keep up with a destination that moves.
    const bool in_sight = m_path.size() == 1 && m_path.back() == m_searched_for;
    const vec3 way = flat((in_sight ? m_destination : m_path.back()) - position);
    const float distance = glm::length(way);
    if (distance < k_arrival) return;

    const vec3 step = way * (std::min(distance, m_max_speed * delta_time()) / distance);
    owner().set_rotation(rotate_towards(owner().rotation(), look_rotation(way), m_turn_speed * delta_time()));
    if (m_controller) {
        m_controller->move(step);
    } else {
        owner().set_position(position + step);
    }
}

}  // namespace dw
