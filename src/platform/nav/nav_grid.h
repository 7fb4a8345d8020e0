#pragma once

#include "platform/base/math.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace dw {

/// A grid of square nodes on the ground plane, and the path search over it.
/// A node is only asked about when a search reaches it, so making and rescanning a grid costs next to nothing.
class nav_grid {
public:
    /// Answers whether an agent can stand at a node's centre.
    using probe = std::function<bool(vec3 center)>;

    /// Covers x from `origin.x` to `origin.x + size.x`, and z likewise by the second components.
    nav_grid(vec2 origin, vec2 size, float node_size, probe is_walkable);

    /// Forgets what is known of the nodes under a box.
    void rescan(vec3 min, vec3 max);

    bool is_walkable(vec3 point);
    /// Whether an agent of this radius can walk the straight line.
    bool is_clear(vec3 from, vec3 to, float radius);

    /// The corners of a short way from `from` to `to`, without `from` itself. When `to` cannot be reached, the way
    /// leads as near to it as the search got.
    std::vector<vec3> find_path(vec3 from, vec3 to, float radius);

private:
    enum class state : std::uint8_t { unknown, open, blocked };
    struct visit {
        std::uint32_t m_search = 0;  ///< the search that wrote this entry, so that none has to clear the table
        int m_parent = -1;
        float m_cost = 0;
        bool m_closed = false;
    };
    using cell = glm::ivec2;

    cell cell_at(vec3 point) const;
    cell cell_of(int index) const { return {index % m_count.x, index / m_count.x}; }
    int index_of(cell c) const { return c.x + c.y * m_count.x; }
    vec3 center_of(cell c) const;
    bool is_open(cell c);
    cell nearest_open(vec3 point);
    int search(cell start, cell goal);
    std::vector<vec3> straighten(vec3 from, const std::vector<vec3>& points, float radius);

    vec2 m_origin;
    float m_node_size;
    cell m_count;
    probe m_probe;
    std::vector<state> m_states;
    std::vector<visit> m_visits;
    std::uint32_t m_search = 0;
};

}  // namespace dw
