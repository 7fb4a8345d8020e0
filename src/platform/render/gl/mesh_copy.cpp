#include "platform/render/gl/mesh_copy.h"

#include "platform/render/texture.h"

namespace dw::gl {
namespace {

struct packed_vertex {
    vec3 m_position;
    rgba8 m_normal_and_glow, m_color, m_joints, m_weights;
};

} // namespace

mesh_copy::mesh_copy(device& gpu, const mesh& source)
    : m_geometry(gpu, sizeof(packed_vertex),
                 {{3, GL_FLOAT, offsetof(packed_vertex, m_position)},
                  {4, GL_UNSIGNED_BYTE, offsetof(packed_vertex, m_normal_and_glow)},
                  {4, GL_UNSIGNED_BYTE, offsetof(packed_vertex, m_color)},
                  {4, GL_UNSIGNED_BYTE, offsetof(packed_vertex, m_joints)},
                  {4, GL_UNSIGNED_BYTE, offsetof(packed_vertex, m_weights)}}) {
    const bool skinned = !source.m_bind_poses.empty();
    if (skinned) m_skinning = skinning::rigid;
    std::vector<packed_vertex> packed;
    packed.reserve(source.m_vertices.size());
    for (const mesh_vertex& each : source.m_vertices) {
        packed.push_back({each.m_position, to_rgba8({each.m_normal * 0.5F + 0.5F, each.m_glow}), to_rgba8(each.m_color),
                          each.m_joints, to_rgba8(each.m_weights)});
        m_bounds.add(each.m_position);
        if (skinned && each.m_weights.x < 1) m_skinning = skinning::blended;
    }
    m_geometry.upload(packed, source.m_triangles, GL_STATIC_DRAW);
}

const mesh_copy& mesh_copy::of(device& gpu, const mesh& source) {
    if (!source.m_copy || !source.m_copy->m_geometry) source.m_copy = std::make_shared<mesh_copy>(gpu, source);
    return *source.m_copy;
}

} // namespace dw::gl
