#pragma once

#include "platform/base/math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace dw {

namespace gl {
struct mesh_copy;
}

struct mesh_vertex {
    vec3 m_position{0};
    vec3 m_normal{0, 1, 0};
    vec4 m_color{1};
    float m_glow = 0;  ///< 0 is lit by its surroundings, 1 shows its own colour in the dark
    /// A static batch has no bones, so there the first is 1 where rock may sink away from the camera's focus.
    std::array<uint8_t, 4> m_joints{};
    vec4 m_weights{1, 0, 0, 0};
};

/// Coloured triangles, clockwise seen from the front. A mesh does not change once a renderer has it.
struct mesh {
    static constexpr size_t k_max_joints = 48;

    std::vector<mesh_vertex> m_vertices;
    std::vector<uint32_t> m_triangles;
    /// Per joint, from the mesh's space into the joint's; empty for a mesh without a skin.
    std::vector<mat4> m_bind_poses;

    mutable std::shared_ptr<gl::mesh_copy> m_copy;  ///< made at the first drawing

    /// Appends the triangles (0, 1, 2) and (0, 2, 3) of four corners.
    void add_quad(const std::array<mesh_vertex, 4>& corners) {
        const auto first = uint32_t(m_vertices.size());
        m_vertices.insert(m_vertices.end(), corners.begin(), corners.end());
        m_triangles.insert(m_triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
};

}  // namespace dw
