#include "platform/widgets/paint/widget_renderer.h"

#include "platform/render/gl/gl.h"
#include "platform/widgets/paint/painter.h"
#include "platform/widgets/widget_system.h"

namespace dw {
namespace {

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

/// Nearly everything is drawn by the plain form, so greying is a program of its own and costs the rest nothing.
std::string fragment_shader(bool grey) {
    return fmt::format(R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_picture;
out vec4 o_color;
void main() {{
    o_color = texture(u_picture, v_uv) * v_color;
    {}
}})",
                       grey ? "o_color.rgb = vec3(dot(o_color.rgb, vec3(0.24, 0.47, 0.09)));" : "");
}

}  // namespace

struct widget_renderer::resources {
    explicit resources(gl::device& gpu)
        : m_painter(use<font_library>()),
          m_programs{gl::program(gpu, k_vertex_shader, fragment_shader(false)),
                     gl::program(gpu, k_vertex_shader, fragment_shader(true))},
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

    void upload_atlas() {
        const auto [first, end] = m_painter.shapes().take_changed_rows();
        if (first >= end) return;
        glBindTexture(GL_TEXTURE_2D, m_atlas.id());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, atlas::k_size, end - first, GL_RED, GL_UNSIGNED_BYTE,
                        m_painter.shapes().pixels().data() + first * atlas::k_size);
    }

    painter m_painter;
    std::array<gl::program, 2> m_programs;
    gl::geometry m_geometry;
    gl::object m_atlas;
};

widget_renderer::widget_renderer(widget_system& widgets, display& screen) : m_widgets(widgets) {
    screen.add_overlay(&widgets, *this);
}

widget_renderer::~widget_renderer() = default;

void widget_renderer::draw_overlay(gl::device& gpu, ivec2 window_size) {
    glActiveTexture(GL_TEXTURE0);
    // A display that is resized offscreen makes a new device.
    if (!m_resources || !m_resources->m_atlas) m_resources = std::make_unique<resources>(gpu);
    painter& painted = m_resources->m_painter;
    m_widgets.paint(painted);
    m_resources->upload_atlas();
    m_resources->m_geometry.upload(painted.vertices(), painted.indices());

    const gl::program* in_use = nullptr;
    for (const painter::batch& each : painted.batches()) {
        gl::program& wanted = m_resources->m_programs[each.grey];
        if (std::exchange(in_use, &wanted) != &wanted) {
            wanted.use();
            wanted.set("u_window", vec2(window_size));
        }
        if (each.picture) {
            gpu.bind(*each.picture);
        } else {
            glBindTexture(GL_TEXTURE_2D, m_resources->m_atlas.id());
        }
        m_resources->m_geometry.draw(each.first, each.count);
    }
}

}  // namespace dw
