/*
 * Builds a flat mesh of two rings around the grid: an inner one that fades from the atmosphere's
 * top colour to black, and a wholly black one that continues where it ends.
 */
#include "world/map/scene_edge.h"

#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr float k_black_band = 20;

/// A ring around the rectangle `size`, from `inner` to `outer` units outside it, fading from `tint` to black.
void add_band(mesh& frame, vec2 size, float height, float inner, float outer, color tint) {
    // Corners go south-west, north-west, north-east, south-east, and index 4 wraps to 0, so side 3
    // closes the ring.
    const auto corner = [&](int index, float offset, color shade) {
        const bool east = index % 4 >= 2;
        const bool north = index % 4 == 1 || index % 4 == 2;
        return mesh_vertex{{east ? size.x + offset : -offset, height, north ? size.y + offset : -offset}, k_up, shade};
    };
    for (int side = 0; side < 4; ++side) {
        frame.add_quad({corner(side, inner, tint), corner(side, outer, k_black), corner(side + 1, outer, k_black),
                        corner(side + 1, inner, tint)});
    }
}

}  // namespace

DW_COMPONENT(scene_edge);

void scene_edge::fields(field_list& f) {
    f("mesh", m_mesh);
    f("scene", m_scene);
    f("edge", m_edge);
    f("height", m_height);
}

void scene_edge::updata_tile() {
    auto frame = std::make_shared<mesh>();
    const vec2 size = vec2(m_scene->m_width, m_scene->m_height) * scene_manager::m_tile_size;
    add_band(*frame, size, m_height, 0, m_edge, use<atmosphere>().m_top);
    add_band(*frame, size, m_height, m_edge, m_edge + k_black_band, k_black);
    // A cleared grid may still have its width and height, so it is the empty cell list that
    // decides to show no frame.
    m_mesh->m_mesh = m_scene->m_tile_ids.empty() ? nullptr : frame;
}

}  // namespace dw
