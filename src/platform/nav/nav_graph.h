#pragma once

#include <optional>

#include "platform/nav/nav_grid.h"
#include "platform/scene/service.h"

namespace dw {

/// What a graph covers and what makes a place unwalkable.
struct nav_settings {
    vec2 m_origin{};  ///< World x and z of the low corner.
    vec2 m_size{};
    float m_node_size = 1;
    unsigned m_obstacle_layers = 0;  ///< Solid colliders on these layers block the nodes that they stand on.
    nav_grid::probe m_is_open;       ///< Optional, for ground that is blocked without a collider.
};

/// The running game's navigation graph. Without one, agents walk straight.
class nav_graph : public service {
public:
    /// Replaces the graph. `m_is_open` is kept and called later, until the next `scan` or `clear`.
    void scan(const nav_settings& settings);
    void clear() { m_grid.reset(); }
    bool is_active() const { return m_grid.has_value(); }

    /// Call when what stands in a box has changed. Without a graph nothing happens.
    void rescan(vec3 center, vec3 size);

    bool is_walkable(vec3 point) { return !m_grid || m_grid->is_walkable(point); }
    /// See `nav_grid::find_path`.
    std::vector<vec3> find_path(vec3 from, vec3 to, float radius);

    /// Fires after every full scan.
    event<> m_on_scanned;

private:
    std::optional<nav_grid> m_grid;
};

}  // namespace dw
