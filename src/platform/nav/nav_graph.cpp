#include "platform/nav/nav_graph.h"

#include "platform/physics/physics.h"

namespace dw {
namespace {

// The box that stands for a walker on a node: a little smaller than the node, so that a wall on its border leaves it
// open, and lifted clear of the floor.
constexpr float k_body_half_width_per_node = 0.35F;
constexpr float k_body_half_height = 0.5F;
constexpr float k_body_lift = 0.85F;

}  // namespace

void nav_graph::scan(nav_settings settings) {
    const float half_width = settings.m_node_size * k_body_half_width_per_node;
    const vec3 body(half_width, k_body_half_height, half_width);
    const auto is_walkable = [body, layers = settings.m_obstacle_layers,
                              is_open = std::move(settings.m_is_open)](vec3 center) {
        if (is_open && !is_open(center)) return false;
        physics& world = use<physics>();
        return !world.overlaps_any(shape::box(center + k_up * (world.m_ground_height + k_body_lift), body), layers);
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
