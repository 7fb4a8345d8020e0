/*
 * Paints one camera's picture in passes whose order matters. A view is built from the camera, the
 * meshes in its frustum are gathered and sorted, and then come batched rock, outlines and solid
 * meshes, and last, with blending on and depth writes off, shadows, translucent meshes and
 * sprites. The mesh passes end in draw_mesh(), which picks lights and a shader for each mesh, and
 * the sprite passes end in draw_sprites(). Each pass relies on the GL state that the one before it
 * leaves, so whatever a pass changes it puts back.
 */
#include "platform/render/gl/view_painter.h"

#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/gl/shaders.h"
#include "platform/render/gl/view_lights.h"
#include "platform/render/light.h"
#include "platform/render/sprite_effects.h"

namespace dw::gl {
namespace {

struct quality_level {
    float m_facet_size;
    size_t m_lights_on_rock, m_lights_on_figures;
};
// One row for each quality level, and the quality given to paint() is the index, so it must lie
// from 0 to one less than k_quality_levels.
constexpr quality_level k_quality[display::k_quality_levels] = {{1.5F, 4, 2}, {1.05F, 8, 4}, {0.8F, 8, 8}};

constexpr float k_limb_reach = 0.8F;    ///< how far a clip may carry a mesh out of its box at rest
constexpr float k_effect_reach = 10;    ///< how far sprites may be from their node
constexpr float k_figure_fill = 0.24F;  ///< light from the viewer on everything but rock
constexpr float k_close_up = 9;         ///< nearer figures are shaded smoothly
constexpr float k_shadow_height = 0.02F;
constexpr color k_shadow_color{0.02F, 0.01F, 0.04F, 0.55F};

// GLM stores columns, so the matrix is transposed to get at its rows. The fourth row of a matrix
// that only moves, turns and scales is (0, 0, 0, 1) and is left out, which makes three vectors for
// each matrix.
void add_rows(std::vector<vec4>& rows, const mat4& frame) {
    const mat4 turned = glm::transpose(frame);
    rows.insert(rows.end(), {turned[0], turned[1], turned[2]});
}

/// The matrices that carry a renderer's vertices into the world. A missing or hidden bone's shrinks them to nothing.
std::vector<vec4> rows_of(const mesh_renderer& renderer) {
    const std::vector<mat4>& bind_poses = renderer.m_mesh->m_bind_poses;
    std::vector<vec4> rows;
    rows.reserve(3 * bind_poses.size() + 3);
    if (bind_poses.empty()) add_rows(rows, renderer.owner().world_matrix());
    for (size_t i = 0; i < bind_poses.size(); ++i) {
        // A renderer may list fewer bones than its mesh has bind poses; the rest count as missing,
        // which keeps the number of rows at three for each bind pose.
        const node* bone = i < renderer.m_bones.size() ? renderer.m_bones[i].get() : nullptr;
        add_rows(rows, bone && bone->is_active_in_tree() ? bone->world_matrix() * bind_poses[i] : mat4(0));
    }
    return rows;
}

// Acts on whichever texture is bound, so bind the right one first.
void set_filter(GLint filter) {
    for (const GLenum which : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glTexParameteri(GL_TEXTURE_2D, which, filter);
}

// A camera with its own light takes nothing but its ambient colour, and so stays clear of the
// world's fog. The others work on a copy of the shared atmosphere, so that turning the fog off for
// an orthographic camera leaves it on for the rest.
atmosphere_values air_for(const camera& eye) {
    if (eye.m_own_light) return {.m_ambient = eye.m_ambient};
    atmosphere_values air = use<atmosphere>();
    air.m_fog &= !eye.m_orthographic;
    return air;
}

}  // namespace

// What holds for one camera throughout one paint(). Members are initialised in the order of their
// declaration, and the frustum needs the matrix as the lights need the frustum, so that order must
// stay. The camera is held by reference and has to outlive the view.
struct view_painter::view {
    view(const camera& eye, int quality)
        : m_camera(eye),
          m_eye(eye.owner().position()),
          m_matrix(eye.projection_matrix() * eye.view_matrix()),
          m_frustum(m_matrix),
          m_lights(m_frustum),
          m_air(air_for(eye)),
          m_quality(k_quality[quality]),
          m_focus(eye.m_focus ? vec4(*eye.m_focus, 1) : vec4(0)) {}

    void tell(program& shader) const {
        const float thickening = ratio(1, m_air.m_fog_end - m_air.m_fog_start);
        shader.use();
        shader.set("u_view_projection", m_matrix);
        shader.set("u_eye", m_eye);
        // The vignette travels in the same vector, so it goes to zero together with the fog.
        shader.set("u_fog", m_air.m_fog ? vec3(m_air.m_fog_start, thickening, m_air.m_vignette) : vec3(0));
    }

    const camera& m_camera;
    vec3 m_eye;
    mat4 m_matrix;
    frustum m_frustum;
    view_lights m_lights;
    atmosphere_values m_air;
    quality_level m_quality;
    vec4 m_focus;  ///< the camera's focus and 1, or nothing
};

// How a mesh is coloured in one draw. The defaults give a plain opaque white, which batches use as
// it is and outlines change only by a flash.
struct view_painter::look {
    color m_tint = k_white;
    color m_flash{0};
    float m_grey = 0, m_glow = 0;
    bool m_additive = false;

    bool is_solid() const { return m_tint.a >= 1 && !m_additive; }

    static look of(const mesh_renderer& renderer) {
        const material made_of = renderer.m_material ? *renderer.m_material : material();
        color tint = renderer.m_tint * made_of.m_color;
        // The order matters: a solid surface first drops any transparency of its tint, and only
        // then does the fade apply. A solid mesh with a fade of 0.25 ends with an alpha of 0.75,
        // so is_solid() is false and it moves to the translucent pass until the fade is over.
        if (made_of.m_surface == surface_kind::solid) tint.a = 1;
        tint.a *= clamp01(1 - renderer.m_fade);
        return {tint, color(1, 1, 1, renderer.m_flash), renderer.m_grey, made_of.m_glow,
                made_of.m_surface == surface_kind::additive};
    }
};

// One mesh ready to draw. Its rows are worked out once for each view and serve both the outline
// and the mesh itself. The copy and the renderer are only pointed to.
struct view_painter::shown_mesh {
    const mesh_copy* m_copy;
    bounds m_bounds;
    std::vector<vec4> m_rows;
    int m_layer;
    const mesh_renderer* m_renderer = nullptr;  ///< none for a batch
    look m_look;
};

// The sprite program is made here, while mesh programs wait until mesh_program() is first asked
// for them. The three attributes must match the layout of sprite_vertex.
view_painter::view_painter(device& gpu)
    : m_gpu(gpu),
      m_sprite_program(gpu, std::string(shaders::k_view) + shaders::k_sprite_vertex, shaders::k_sprite_fragment),
      m_sprite_geometry(gpu, sizeof(sprite_vertex),
                        {{3, GL_FLOAT, offsetof(sprite_vertex, m_position)},
                         {2, GL_FLOAT, offsetof(sprite_vertex, m_uv)},
                         {4, GL_UNSIGNED_BYTE, offsetof(sprite_vertex, m_color)}}) {}

void view_painter::paint(const camera& eye, int quality) {
    const view seen(eye, quality);
    const std::vector<shown_mesh> meshes = visible_meshes(seen);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    // Colours count as already multiplied by their alpha. A fragment with an alpha of 0 then
    // simply adds to the picture, so additive and ordinary surfaces can share one blend function.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    glDisable(GL_BLEND);
    paint_batches(seen);
    m_gpu.start_filling();
    paint_solids(seen, meshes);
    m_gpu.start_filling();

    glEnable(GL_BLEND);
    // Blended things are still hidden by what is solid, but must not hide one another.
    glDepthMask(GL_FALSE);
    paint_shadows(seen, meshes);
    paint_translucent(seen, meshes);
    paint_effects(seen);
    // Clearing the depth buffer obeys this mask too, so the next camera in a stack could not clear
    // it if writing stayed off.
    glDepthMask(GL_TRUE);
    m_gpu.start_filling();
}

/// Nearest first.
std::vector<view_painter::shown_mesh> view_painter::visible_meshes(const view& seen) {
    std::vector<shown_mesh> meshes;
    for (const mesh_renderer* each : use<roster<mesh_renderer>>().members()) {
        const node& owner = each->owner();
        // Renderers that the batches take are drawn by paint_batches() and would otherwise appear
        // twice.
        if (!each->m_mesh || static_batches::takes(*each) || !seen.m_camera.m_layers.has(owner.layer())) continue;
        const mesh_copy& copy = mesh_copy::of(m_gpu, *each->m_mesh);
        // The box is that of the mesh at rest, so a mesh with bones gets a margin, or a raised arm
        // could vanish at the edge of the view.
        const bounds box = copy.m_bounds.moved(owner.world_matrix(), each->m_bones.empty() ? 0 : k_limb_reach);
        if (each->m_fade < 1 && seen.m_frustum.touches(box))
            meshes.push_back({&copy, box, rows_of(*each), owner.layer(), each, look::of(*each)});
    }
    // Solid meshes gain from this order, because near ones hide far ones before those are shaded;
    // paint_translucent() walks it backwards.
    std::ranges::sort(meshes, {}, [&](const shown_mesh& each) { return each.m_bounds.distance_to(seen.m_eye); });
    return meshes;
}

void view_painter::paint_batches(const view& seen) {
    std::vector<vec4> unmoved;
    // Batched vertices are already in world space, so the identity serves them all.
    add_rows(unmoved, mat4(1));
    for (const auto* each :
         m_batches.gather(m_gpu, seen.m_frustum, seen.m_eye, seen.m_camera.m_layers, seen.m_quality.m_facet_size)) {
        const mesh_copy& copy = *each->m_copy;
        // No renderer is given, and draw_mesh() takes that as the sign of rock.
        if (seen.m_frustum.touches(copy.m_bounds)) draw_mesh(seen, {&copy, copy.m_bounds, unmoved, each->m_layer}, {});
    }
}

void view_painter::paint_solids(const view& seen, const std::vector<shown_mesh>& meshes) {
    // So far only rock is in the depth buffer, so whatever fails the test now is hidden by rock.
    glDepthFunc(GL_GREATER);
    // An outline lies behind the rock, and writing its depth would put a farther value over the
    // nearer one.
    glDepthMask(GL_FALSE);
    for (const shown_mesh& each : meshes) {
        const color outline = each.m_renderer->m_silhouette;
        // Something that has sunk below the ground is behind rock as a whole and would show
        // through it entirely, so it gets no outline.
        if (outline.a <= 0 || !each.m_look.is_solid() || each.m_renderer->owner().position().y < -0.1F) continue;
        draw_mesh(seen, each, {.m_flash = outline});
    }
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    for (const shown_mesh& each : meshes)
        if (each.m_look.is_solid()) draw_mesh(seen, each, each.m_look);
}

void view_painter::paint_translucent(const view& seen, const std::vector<shown_mesh>& meshes) {
    // Farthest first, since each blended mesh has to go over what lies behind it.
    for (const shown_mesh& each : meshes | std::views::reverse)
        if (!each.m_look.is_solid()) draw_mesh(seen, each, each.m_look);
}

void view_painter::paint_shadows(const view& seen, const std::vector<shown_mesh>& meshes) {
    sprite_list shadows;
    for (const shown_mesh& each : meshes) {
        const mat4& frame = each.m_renderer->owner().world_matrix();
        // The length of the first column is the node's scale along x, so a shadow of 0.5 on a node
        // scaled by 2 has a radius of 1.
        const float radius = each.m_renderer->m_shadow * glm::length(frame[0]);
        // At a height of -0.25 the strength is 0.75 of the tint's alpha, and from -1 down it is 0.
        const float strength = each.m_look.m_tint.a * clamp01(1 + frame[3].y);  // it goes as a corpse sinks
        if (radius <= 0 || seen.m_camera.m_own_light) continue;
        // The quad lies flat at a fixed height whatever the node's own, so a shadow stays on the
        // ground under something that is raised.
        shadows.add(sprite_shape::shadow, {frame[3].x, k_shadow_height, frame[3].z}, k_right * radius,
                    k_forward * radius, sprite_color(k_shadow_color * vec4(1, 1, 1, strength), 0));
    }
    draw_sprites(seen, shadows);
}

void view_painter::paint_effects(const view& seen) {
    const node& eye = seen.m_camera.owner();
    // The camera's right and up axes let the sources build quads that face the viewer.
    sprite_list sprites{{}, seen.m_eye, eye.right(), eye.up()};
    for (const sprite_source* each : use<roster<sprite_source>>().members()) {
        const vec3 at = each->owner().position();
        // How far the sprites spread is not known before they are added, so a cube of
        // k_effect_reach to each side of the node stands in for them.
        if (seen.m_camera.m_layers.has(each->owner().layer()) &&
            seen.m_frustum.touches({at - k_effect_reach, at + k_effect_reach}))
            each->add_sprites(sprites);
    }
    draw_sprites(seen, sprites);
}

// Makes a program the first time a combination is needed and keeps it. view_lights::on() pads its
// lists, so with at most 8 lights the count is 2, 4 or 8 and the programs stay few. The map never
// moves its elements, so a returned reference stays good as others are added.
program& view_painter::mesh_program(skinning skin, size_t lights, bool coarse) {
    const std::tuple key(skin, lights, coarse);
    if (const auto found = m_mesh_programs.find(key); found != m_mesh_programs.end()) return found->second;
    const std::string settings =
        fmt::format("#define SKINNING {}\n#define LIGHTS {}\n#define JOINTS {}\n#define SHADING {}\n", int(skin),
                    lights, mesh::k_max_joints, coarse ? "flat" : "smooth");
    const std::string vertex = settings + shaders::k_view + shaders::k_mesh_vertex;
    return m_mesh_programs.try_emplace(key, m_gpu, vertex, settings + shaders::k_mesh_fragment).first->second;
}

void view_painter::draw_mesh(const view& seen, const shown_mesh& what, const look& how) {
    // Rock is whatever has no renderer, which means a batch, or has a static one that was not
    // batched.
    const bool figure = what.m_renderer && !what.m_renderer->m_static;
    const size_t most = figure ? seen.m_quality.m_lights_on_figures : seen.m_quality.m_lights_on_rock;
    const std::vector<vec4> lights = seen.m_lights.on(what.m_bounds, what.m_layer, most);
    const bool coarse = what.m_copy->m_coarse && what.m_bounds.distance_to(seen.m_eye) > k_close_up;
    // Each light takes two vectors, and the shader's LIGHTS must agree with the length of
    // u_lights.
    program& shader = mesh_program(what.m_copy->m_skinning, lights.size() / 2, coarse);
    seen.tell(shader);
    shader.set("u_rows", what.m_rows);
    shader.set("u_lights", lights);
    shader.set("u_ambient", linear(seen.m_air.m_ambient));
    shader.set("u_fog_color", vec3(seen.m_air.m_fog_color));
    shader.set("u_tint", how.m_tint);
    shader.set("u_look", vec4(figure ? k_figure_fill : 0, how.m_grey, how.m_glow, how.m_additive ? 0 : 1));
    shader.set("u_flash", how.m_flash);
    shader.set("u_focus", what.m_renderer ? vec4(0) : seen.m_focus);  // only rock gives way, and rock is batched
    (coarse ? *what.m_copy->m_coarse : what.m_copy->m_geometry).draw();
}

// Draws every sprite from one upload in two ranges of indices, crisp ones first. With one crisp
// quad among three, crisp_end is 6 and soft_end is 18, so the second draw starts at index 6 and
// takes 12.
void view_painter::draw_sprites(const view& seen, const sprite_list& sprites) {
    if (sprites.m_vertices.empty()) return;
    std::vector<uint32_t> indices;
    const auto add_quads = [&](bool crisp) {
        // Four vertices in a row make a quad, and its first vertex tells for all of them whether
        // it is crisp.
        for (uint32_t i = 0; i < sprites.m_vertices.size(); i += 4)
            if (is_crisp(sprites.m_vertices[i]) == crisp)
                indices.insert(indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
        return indices.size();
    };
    const size_t crisp_end = add_quads(true), soft_end = add_quads(false);
    // A quad may wind either way round. Culling comes back at the end because meshes are drawn
    // after the shadows.
    glDisable(GL_CULL_FACE);
    seen.tell(m_sprite_program);
    m_gpu.bind(*m_sheet);
    m_sprite_geometry.upload(sprites.m_vertices, indices);
    // Filtering is half of what a sprite costs a software renderer, and soft shapes can do without.
    set_filter(GL_LINEAR);
    m_sprite_geometry.draw(0, crisp_end);
    // The sheet keeps this filter after the draw, which is why linear is set anew for the crisp
    // range of each call.
    if (m_gpu.is_software()) set_filter(GL_NEAREST);
    m_sprite_geometry.draw(crisp_end, soft_end - crisp_end);
    glEnable(GL_CULL_FACE);
}

}  // namespace dw::gl
