/*
 * Takes the cameras of a frame to where their pictures belong, either a texture or the window.
 * Cameras with a target are painted at once and the others are collected for the window, which may
 * be drawn at another size and smoothed by multisampling on the way. Surfaces hold the buffers in
 * between and are remade only when what is asked of them changes. In both cases paint_stack() sets
 * the viewport, clears and leaves the drawing to view_painter.
 */
#include "platform/render/gl/world_painter.h"

#include "platform/render/camera.h"
#include "platform/render/gl/view_painter.h"
#include "platform/render/light.h"

namespace dw::gl {
namespace {

constexpr int k_samples = 4;

void clear(color background, GLbitfield what) {
    // Multiplied by alpha, as the blend function of the view painter expects of what is in the
    // buffer.
    glClearColor(background.r * background.a, background.g * background.a, background.b * background.a, background.a);
    glClear(what);
}

color background_of(const camera& eye) { return eye.m_own_light ? eye.m_background : use<atmosphere>().m_fog_color; }

bool fills_target(const camera& eye) { return eye.m_viewport == vec4(0, 0, 1, 1); }

/// The live cameras that are in no other's stack, in drawing order.
std::vector<camera*> leading_cameras() {
    const std::vector<camera*>& all = use<roster<camera>>().members();
    std::vector<camera*> leading = all;
    // A stacked camera is drawn by paint_stack() after the one that holds it, and would be drawn
    // twice if it stayed here.
    for (const camera* each : all)
        for (const ref<camera>& stacked : each->m_stack) std::erase(leading, stacked.get());
    // Stable, so cameras of equal depth keep the order of the roster.
    std::ranges::stable_sort(leading, {}, &camera::m_depth);
    return leading;
}

}  // namespace

void surface::begin(device& gpu, ivec2 size, int samples) {
    // A surface that last drew into a texture has no colour buffer of its own, so it is remade
    // even at the same size.
    if (size != m_size || samples != m_samples || m_picture != 0) make(gpu, size, samples, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.id());
}

void surface::begin(device& gpu, ivec2 size, GLuint picture) {
    if (size != m_size || m_samples != 0 || picture != m_picture) make(gpu, size, 0, picture);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.id());
    // A new texture may have been given the name of one that is gone.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture, 0);
}

void surface::make(device& gpu, ivec2 size, int samples, GLuint picture) {
    m_size = size;
    m_samples = samples;
    m_picture = picture;
    m_framebuffer = object(gpu, kind::framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.id());
    const auto attach = [&](GLenum format, GLenum place) {
        object buffer(gpu, kind::renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, buffer.id());
        // With 0 samples this makes an ordinary buffer, so one call serves both kinds.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, place, GL_RENDERBUFFER, buffer.id());
        return buffer;
    };
    // With a picture there is no colour buffer; begin() attaches the texture afterwards.
    m_color = picture ? object() : attach(GL_RGBA8, GL_COLOR_ATTACHMENT0);
    m_depth = attach(GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
}

void surface::release() {
    m_framebuffer = {};
    m_color = {};
    m_depth = {};
    // The size no longer matches any real one, which is what makes the next begin() build the
    // buffers again.
    m_size = ivec2(0);
    m_picture = 0;
}

// Leaves the bindings for reading and drawing changed. OpenGL ES 3.0 does not scale a multisampled
// picture as it copies, so such a surface must be given its own size.
void surface::copy_to(GLuint framebuffer, ivec2 size) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, m_size.x, m_size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                      size == m_size ? GL_NEAREST : GL_LINEAR);
}

world_painter::world_painter(device& gpu)
    : m_gpu(gpu), m_views(std::make_unique<view_painter>(gpu)), m_target_framebuffer(gpu, kind::framebuffer) {}

world_painter::~world_painter() = default;

void world_painter::paint_targets(std::span<const camera* const> cameras, int quality) {
    set_up();
    for (const camera* each : cameras)
        if (each->m_target) paint_target(*each, quality);
}

// Puts back state that would spoil a clear: a scissor limits it to a rectangle, and a closed depth
// mask keeps it from the depth buffer.
void world_painter::set_up() {
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glDepthMask(GL_TRUE);
}

void world_painter::paint(const frame_request& frame) {
    set_up();
    std::vector<camera*> to_window;
    bool targets = false;
    for (camera* each : leading_cameras()) {
        if (each->m_target) {
            paint_target(*each, frame.m_quality);
            targets = true;
        } else if (!frame.m_world_hidden && each->m_layers.m_bits) {
            to_window.push_back(each);
        }
    }
    // A preview's surface is large, and is wanted only while a panel shows one.
    if (!targets) m_portrait = {};
    // Called even with no cameras, so that the window is cleared to black and keeps no old
    // picture.
    paint_window(to_window, frame);
}

/// Multisampling costs a graphics card next to nothing, but doubles a software renderer's frame, so that one smooths
/// edges, in the world and in previews, only at the highest quality. It never switches with what is in view: edges that
/// sharpen as a crowd comes in catch the eye, and the buffers would take their room at the worst moment.
bool world_painter::affords_smoothing(int quality) const { return m_gpu.is_software() ? quality > 1 : quality > 0; }

void world_painter::paint_window(const std::vector<camera*>& cameras, const frame_request& frame) {
    const ivec2 size = frame.m_world_size;
    const int samples = !cameras.empty() && affords_smoothing(frame.m_quality) ? k_samples : 0;
    // A world of 960 by 540 in a window of 1920 by 1080 is not direct: it goes into m_scaled and
    // is stretched from there. With samples it goes through m_smoothed first, even at the window's
    // own size.
    const bool direct = cameras.empty() || (size == frame.m_window_size && samples == 0);
    if (!samples) m_smoothed.release();
    if (direct) m_scaled.release();
    if (direct)
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    else
        (samples ? m_smoothed : m_scaled).begin(m_gpu, size, samples);
    // Black goes under everything unless the first camera clears the whole picture itself.
    if (cameras.empty() || !cameras[0]->m_clear || !fills_target(*cameras[0])) clear(k_black, GL_COLOR_BUFFER_BIT);
    for (const camera* each : cameras) paint_stack(*each, size, frame.m_quality);
    if (direct) return;
    if (samples) {
        // The samples are merged at the same size first, and only the plain picture is then scaled
        // to the window.
        m_scaled.begin(m_gpu, size, 0);
        m_smoothed.copy_to(m_scaled.framebuffer(), size);
    }
    m_scaled.copy_to(0, frame.m_window_size);
}

void world_painter::paint_target(const camera& eye, int quality) {
    const ivec2 size(eye.m_target->width(), eye.m_target->height());
    // Binding the texture lets its GL name be read back from the binding.
    m_gpu.bind(*eye.m_target);
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    const bool smoothed = affords_smoothing(quality);
    // Multisampled drawing needs buffers of its own and a copy into the texture at the end;
    // without it the texture is drawn into directly. All targets share m_portrait, which is remade
    // as their sizes differ.
    if (smoothed)
        m_portrait.begin(m_gpu, size, k_samples);
    else
        m_portrait.begin(m_gpu, size, GLuint(name));
    // Wholly transparent, and over the whole target, whatever part of it the camera's viewport
    // covers.
    clear(color(0), GL_COLOR_BUFFER_BIT);
    paint_stack(eye, size, quality);
    if (!smoothed) return;

    glBindFramebuffer(GL_FRAMEBUFFER, m_target_framebuffer.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GLuint(name), 0);
    m_portrait.copy_to(m_target_framebuffer.id(), size);
}

void world_painter::paint_stack(const camera& eye, ivec2 size, int quality) {
    const auto paint_one = [&](const camera& each, bool clears) {
        // The viewport is in fractions of the target: (0.5, 0, 0.5, 1) of 1280 by 720 becomes 640,
        // 0, 640, 720.
        const glm::ivec4 area(glm::clamp(each.m_viewport, 0.F, 1.F) * vec4(size, size));
        glViewport(area.x, area.y, area.z, area.w);
        glScissor(area.x, area.y, area.z, area.w);
        // A clear ignores the viewport, and only the scissor keeps it off the rest of the target.
        if (!fills_target(each)) glEnable(GL_SCISSOR_TEST);
        // Depth is cleared for every camera, so one that is stacked draws over the picture before
        // it however near that was.
        clear(background_of(each), GL_DEPTH_BUFFER_BIT | (clears ? GL_COLOR_BUFFER_BIT : 0));
        glDisable(GL_SCISSOR_TEST);
        m_views->paint(each, quality);
    };
    paint_one(eye, eye.m_clear);
    for (const ref<camera>& over : eye.m_stack)
        if (over && over->is_live() && over->m_layers.m_bits) paint_one(*over, false);
}

}  // namespace dw::gl
