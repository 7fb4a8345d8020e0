/*
 * Paints the widgets into a `painter` and sends its vertices, indices and batches to OpenGL.
 * `prepare_overlay` does the painting and starts the preparation of the pictures; `draw_overlay`
 * then uploads and draws what it left, waiting for each picture as its batch comes up. The painter
 * and its atlas pixels outlive a device, while everything in `resources` belongs to one and is
 * made anew with it.
 */
#include "platform/widgets/paint/widget_renderer.h"

#include "platform/render/gl/gl.h"
#include "platform/render/texture.h"
#include "platform/widgets/paint/painter.h"
#include "platform/widgets/widget_system.h"

namespace dw {
namespace {

// Maps window pixels to the range -1 to 1: with a window 800 wide, x = 0 gives -1 and x = 400
// gives 0. Both count y upwards, so nothing is flipped.
constexpr std::string_view k_vertex_shader = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_window;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_window * 2.0 - 1.0, 0.0, 1.0);
})";

gl::program make_program(gl::device& gpu, std::string_view body) {
    constexpr std::string_view k_head = "in vec2 v_uv; in vec4 v_color; uniform sampler2D u_picture; out vec4 o_color;";
    return {gpu, k_vertex_shader, fmt::format("{} void main() {{ {} }}", k_head, body)};
}

}  // namespace

// The attributes of `m_geometry` are listed in the order of the shader's locations and must follow
// any change to `painter::vertex`.
struct widget_renderer::resources {
    explicit resources(gl::device& gpu)
        : m_textured(make_program(gpu, "o_color = texture(u_picture, v_uv) * v_color;")),
          m_grey(make_program(gpu,
                              "vec4 c = texture(u_picture, v_uv) * v_color;"
                              "o_color = vec4(vec3(dot(c.rgb, vec3(0.24, 0.47, 0.09))), c.a);")),
          m_plain(make_program(gpu, "o_color = v_color;")),
          m_geometry(gpu, sizeof(painter::vertex),
                     {{2, GL_FLOAT, offsetof(painter::vertex, position)},
                      {2, GL_FLOAT, offsetof(painter::vertex, uv)},
                      {4, GL_UNSIGNED_BYTE, offsetof(painter::vertex, rgba)}}),
          m_atlas(gpu, gl::kind::texture) {
        glBindTexture(GL_TEXTURE_2D, m_atlas.id());
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_R8, atlas::k_size, atlas::k_size);
        for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
            glTexParameteri(GL_TEXTURE_2D, filter, GL_LINEAR);
        // Coverage in all four channels is premultiplied white.
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    }

    void upload(atlas& shapes) {
        // Asking also resets the range, so the rows have to reach the texture now. Rows 10 to 30
        // send 20 rows, starting at byte 20480.
        const auto [first, end] = shapes.take_changed_rows();
        if (first >= end) return;
        glBindTexture(GL_TEXTURE_2D, m_atlas.id());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, atlas::k_size, end - first, GL_RED, GL_UNSIGNED_BYTE,
                        shapes.pixels() + std::ptrdiff_t{first} * atlas::k_size);
    }

    void use_fill(painter::e_fill fill, vec2 window) {
        using enum painter::e_fill;
        // Plain and opaque share a program and differ only in blending.
        gl::program& program = fill == textured ? m_textured : fill == grey ? m_grey : m_plain;
        program.use();
        // A uniform belongs to its program, so it is set after each switch.
        program.set("u_window", window);
        fill == opaque ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
    }

    gl::program m_textured, m_grey, m_plain;
    gl::geometry m_geometry;
    gl::object m_atlas;
};

widget_renderer::widget_renderer(widget_system& widgets, display& screen) : m_widgets(widgets) {
    screen.add_overlay(&widgets, *this);
}

// Defined here because the owned types are incomplete in the header, and `unique_ptr` needs them
// whole to delete them.
widget_renderer::~widget_renderer() = default;

void widget_renderer::prepare_overlay() {
    if (!m_painter) m_painter = std::make_unique<painter>(use<font_library>());
    // Drops a preparation that was never drawn before the widgets are painted anew.
    m_preparation.reset();
    m_widgets.paint(*m_painter);
    // New pictures are decoded while the world is drawn.
    std::vector<const texture*> pictures;
    for (const painter::batch& each : m_painter->batches())
        if (each.picture) pictures.push_back(each.picture);
    m_preparation = std::make_unique<gl::picture_preparation>(pictures);
}

// Needs the painter that `prepare_overlay` makes, so it may only be asked after that.
bool widget_renderer::covers_world() const { return m_painter->covers_window(); }

void widget_renderer::make_resources(gl::device& gpu) {
    // A display that is resized offscreen makes a new device.
    if (m_resources && m_resources->m_atlas) return;
    m_resources = std::make_unique<resources>(gpu);
    // The new texture is empty while the painter may count its rows as already sent, so all of
    // them are sent again.
    if (m_painter) m_painter->shapes().mark_all_changed();
}

void widget_renderer::draw_overlay(gl::device& gpu, ivec2 window_size) {
    glActiveTexture(GL_TEXTURE0);
    make_resources(gpu);
    // Comes before any drawing, as this frame's vertices may point at cells that were drawn while
    // painting.
    m_resources->upload(m_painter->shapes());
    m_resources->m_geometry.upload(m_painter->vertices(), m_painter->indices());

    std::optional<painter::e_fill> in_use;
    for (const painter::batch& each : m_painter->batches()) {
        // Empty at first, so the first batch always sets its program; after that only a change of
        // fill does.
        if (std::exchange(in_use, each.fill) != each.fill) m_resources->use_fill(each.fill, window_size);
        if (each.picture) {
            if (m_preparation) m_preparation->wait_for(gpu, *each.picture);
            gpu.bind(*each.picture);
        } else {
            glBindTexture(GL_TEXTURE_2D, m_resources->m_atlas.id());
        }
        m_resources->m_geometry.draw(each.first, each.count);
    }
    // Kept until the last batch, since any of them may still have to wait for its picture.
    m_preparation.reset();
}

/// A software renderer makes its shaders for each way of filling and each kind of picture: the letters, the loaded
/// pictures, which are filtered and have sides that are all powers of two or none, and the cameras' pictures. Each is
/// drawn as a clear speck in a corner.
void widget_renderer::rehearse_overlay(gl::device& gpu, ivec2 window_size) {
    using enum painter::e_fill;
    glActiveTexture(GL_TEXTURE0);
    make_resources(gpu);
    // All colours are zero, so the blended fills leave the window as it was.
    const std::vector<painter::vertex> speck{{{0, 0}, {0, 0}, {}}, {{1, 0}, {1, 0}, {}}, {{0, 1}, {0, 1}, {}}};
    const std::vector<std::uint32_t> corners{0, 1, 2};
    m_resources->m_geometry.upload(speck, corners);
    const auto draw = [&](painter::e_fill fill, const texture* picture) {
        m_resources->use_fill(fill, window_size);
        picture ? gpu.bind(*picture) : glBindTexture(GL_TEXTURE_2D, m_resources->m_atlas.id());
        m_resources->m_geometry.draw();
    };
    // Without a picture the atlas is bound, as in `draw_overlay`.
    for (const painter::e_fill fill : {textured, grey, plain, opaque}) draw(fill, nullptr);
    // Side 4 is a power of two and 6 is not, which covers both kinds of loaded picture. Plain and
    // opaque are left out because their shader reads no picture.
    for (const int side : {4, 6}) {
        const texture loaded(side, side, texture_filter::mipmapped);
        for (const painter::e_fill fill : {textured, grey}) draw(fill, &loaded);
    }
    const texture photographed(6, 6);
    draw(textured, &photographed);
}

}  // namespace dw
