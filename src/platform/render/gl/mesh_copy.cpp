/*
 * Packs a mesh into GPU buffers and keeps the result with the mesh itself. mesh_copy::of builds a
 * copy when the mesh has none or the device of the kept one is gone, and otherwise hands back what
 * is there. A mesh with bind poses is also classed as rigid or blended. For a rigid one on a
 * software renderer, flat_welder makes a second geometry whose colours are right only under flat
 * shading.
 */
#include "platform/render/gl/mesh_copy.h"

#include <map>

#include "platform/render/texture.h"

namespace dw::gl {
namespace {

// upload() lists these fields in the order of the mesh shader's locations 0 to 4, so a change here
// has to be made in all three places.
struct packed_vertex {
    vec3 m_position;
    rgba8 m_normal_and_glow, m_color, m_joints, m_weights;
};

geometry upload(device& gpu, const mesh& source) {
    std::vector<packed_vertex> packed;
    packed.reserve(source.m_vertices.size());
    for (const mesh_vertex& each : source.m_vertices) {
        // A normal's -1..1 is moved to 0..1 to fit a byte: -1 becomes 0 and 0 becomes 0.5. The
        // shader takes 0.5 off and normalizes, so the halved length does no harm. Joints are
        // indices and go in unscaled.
        packed.push_back({each.m_position, to_rgba8({each.m_normal * 0.5F + 0.5F, each.m_glow}), to_rgba8(each.m_color),
                          each.m_joints, to_rgba8(each.m_weights)});
    }
    geometry made(gpu, sizeof(packed_vertex),
                  {{3, GL_FLOAT, offsetof(packed_vertex, m_position)},
                   {4, GL_UNSIGNED_BYTE, offsetof(packed_vertex, m_normal_and_glow)},
                   {4, GL_UNSIGNED_BYTE, offsetof(packed_vertex, m_color)},
                   {4, GL_UNSIGNED_BYTE, offsetof(packed_vertex, m_joints)},
                   {4, GL_UNSIGNED_BYTE, offsetof(packed_vertex, m_weights)}});
    made.upload(packed, source.m_triangles, GL_STATIC_DRAW);
    return made;
}

/// A flat triangle is shaded by its last vertex alone, so the other two can be any that stand in the right place.
class flat_welder {
public:
    void add(const std::array<mesh_vertex, 3>& corners) {
        mesh_vertex face = corners[0];
        face.m_color = (corners[0].m_color + corners[1].m_color + corners[2].m_color) / 3.F;
        std::array<uint32_t, 3> indices{place(corners[0]), place(corners[1]), place(corners[2])};

        auto last = std::ranges::find_if(indices, [&](uint32_t each) { return shades_like(each, face); });
        if (last == indices.end())
            last = std::ranges::find(indices, false, [&](uint32_t each) -> bool { return m_taken[each]; });
        // All three corners already shade other faces, so the third index is pointed at a fresh
        // vertex. m_places keeps the older one, which later triangles go on finding.
        if (last == indices.end()) *--last = append(corners[2]);
        mesh_vertex& shading = m_mesh.m_vertices[*last];
        if (!m_taken[*last]) shading = {shading.m_position, face.m_normal, face.m_color, face.m_glow, face.m_joints};
        m_taken[*last] = true;
        // Brings the shading vertex to the end by turning the triangle, which keeps its winding:
        // with 7 chosen, {7, 8, 9} becomes {8, 9, 7}.
        std::rotate(indices.begin(), last + 1, indices.end());
        m_mesh.m_triangles.insert(m_mesh.m_triangles.end(), indices.begin(), indices.end());
    }

    mesh m_mesh;

private:
    bool shades_like(uint32_t index, const mesh_vertex& face) const {
        const mesh_vertex& known = m_mesh.m_vertices[index];
        return m_taken[index] && glm::dot(known.m_normal, face.m_normal) > 0.999F && known.m_glow == face.m_glow &&
               glm::distance(known.m_color, face.m_color) < 0.08F;
    }

    uint32_t append(const mesh_vertex& corner) {
        m_mesh.m_vertices.push_back(corner);
        m_taken.push_back(false);
        return uint32_t(m_taken.size() - 1);
    }

    // The first joint is part of the key because corners that coincide at rest but hang on
    // different bones move apart.
    uint32_t place(const mesh_vertex& corner) {
        const vec3 at = corner.m_position;
        const auto [found, is_new] = m_places.try_emplace({at.x, at.y, at.z, float(corner.m_joints[0])});
        return is_new ? found->second = append(corner) : found->second;
    }

    std::map<std::array<float, 4>, uint32_t> m_places;
    std::vector<bool> m_taken;
};

mesh flattened(const mesh& source) {
    flat_welder welder;
    const auto corner = [&](size_t index) { return source.m_vertices[source.m_triangles[index]]; };
    for (size_t i = 0; i + 2 < source.m_triangles.size(); i += 3) welder.add({corner(i), corner(i + 1), corner(i + 2)});
    return std::move(welder.m_mesh);
}

}  // namespace

mesh_copy::mesh_copy(device& gpu, const mesh& source) : m_geometry(upload(gpu, source)) {
    for (const mesh_vertex& each : source.m_vertices) m_bounds.add(each.m_position);
    if (source.m_bind_poses.empty()) return;
    // Rigid means that the first joint has full weight at every vertex, so the shader can do with
    // one matrix instead of four.
    const bool rigid = std::ranges::all_of(source.m_vertices, [](const auto& each) { return each.m_weights.x >= 1; });
    m_skinning = rigid ? skinning::rigid : skinning::blended;
    if (rigid && gpu.is_software()) m_coarse = upload(gpu, flattened(source));
}

const mesh_copy& mesh_copy::of(device& gpu, const mesh& source) {
    if (!source.m_copy || !source.m_copy->m_geometry) source.m_copy = std::make_shared<mesh_copy>(gpu, source);
    return *source.m_copy;
}

}  // namespace dw::gl
