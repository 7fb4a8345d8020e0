/*
 * Declares the painter that turns a camera into draw calls. paint() builds a view and a list of
 * shown meshes that live only for that call and hands them to the passes, while batches, programs
 * and sprite geometry stay from one call to the next.
 */
#pragma once

#include "platform/render/gl/mesh_copy.h"
#include "platform/render/gl/static_batches.h"
#include "platform/render/sprites.h"

namespace dw {
class camera;
}

namespace dw::gl {

/// Draws what one camera sees into the bound framebuffer and viewport.
class view_painter {
public:
    explicit view_painter(device& gpu);

    void paint(const camera& eye, int quality);

private:
    struct view;
    struct look;
    struct shown_mesh;

    std::vector<shown_mesh> visible_meshes(const view& seen);
    void paint_batches(const view& seen);
    void paint_solids(const view& seen, const std::vector<shown_mesh>& meshes);
    void paint_translucent(const view& seen, const std::vector<shown_mesh>& meshes);
    void paint_shadows(const view& seen, const std::vector<shown_mesh>& meshes);
    void paint_effects(const view& seen);

    void draw_mesh(const view& seen, const shown_mesh& what, const look& how);
    void draw_sprites(const view& seen, const sprite_list& sprites);
    program& mesh_program(skinning skin, size_t lights, bool coarse);

    // Only a reference, so the device has to outlive the painter.
    device& m_gpu;
    static_batches m_batches;
    // Keyed by skinning, number of lights and whether the mesh is the coarse one.
    std::map<std::tuple<skinning, size_t, bool>, program> m_mesh_programs;
    program m_sprite_program;
    geometry m_sprite_geometry;
    std::shared_ptr<texture> m_sheet = make_sprite_sheet();
};

}  // namespace dw::gl
