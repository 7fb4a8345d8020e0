#include "platform/nav/nav_graph.h"

#include "platform/physics/physics.h"

namespace dw {

void nav_graph::scan(const nav_settings& settings) {
    // A little smaller than the node, so that a wall on its border leaves it open, and clear of the floor.
    const vec3 body(settings.m_node_size * 0.35F, 0.5F, settings.m_node_size * 0.35F);
    const auto is_walkable = [body, layers = settings.m_obstacle_layers, is_open = settings.m_is_open](vec3 center) {
        if (is_open && !is_open(center)) return false;
        physics& world = use<physics>();
        return !world.overlaps_any(shape::box(center + k_up * (world.m_ground_height + 0.85F), body), layers);
    };
    m_grid.emplace(settings.m_origin, settings.m_size, settings.m_node_size, is_walkable);
    m_on_scanned();
}

void nav_graph::rescan(vec3 center, vec3 size) {
    if (m_grid) m_grid->rescan(center - size / 2.0F, center + size / 2.0F);
}

std::vector<vec3> nav_graph::find_path(vec3 from, vec3 to, float radius) {
    return m_grid ? m_grid->find_path(from, to, radius) : std::vector{to};
}

}  // namespace dw
