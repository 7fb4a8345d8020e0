/*
 * Owns the window, the GL device and the world painter, and puts each frame together: overlays
 * prepare, the world is painted, then overlays are drawn over it in order. Drawing, capturing and
 * rehearsing all pass through open() first, which is what lets an offscreen display put off its GL
 * context until then. A windowed display opens in its constructor, so its other methods use
 * m_window without a test.
 */
#include "platform/render/display.h"

#include "platform/render/gl/window.h"
#include "platform/render/gl/world_painter.h"
#include "platform/render/texture.h"

#include <fstream>
#include <thread>

namespace dw {
namespace {

void prepare_for_overlay(ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

display::display(display_options options) : m_options(std::move(options)) {
    if (!is_offscreen()) open();
}

// Defined here, where the gl types are complete, as their unique_ptrs need for deletion.
display::~display() = default;

void display::open() {
    // The painter is made last, so it stands for all three. The window comes first because the
    // device asks GL for its renderer's name as it is made.
    if (m_painter) return;
    m_window = std::make_unique<gl::window>(m_options);
    m_device = std::make_unique<gl::device>();
    m_painter = std::make_unique<gl::world_painter>(*m_device);
}

ivec2 display::size() const { return is_offscreen() ? m_options.m_size : m_window->size(); }

void display::resize(ivec2 size) {
    // world_size() divides by the height, so it may not be 0.
    m_options.m_size = glm::max(size, 1);
    if (!is_offscreen()) return m_window->resize(m_options.m_size);
    // An offscreen surface keeps its first size, so the next drawing makes a new one.
    m_painter.reset();
    m_device.reset();
    m_window.reset();
}

void display::set_fullscreen(bool fullscreen) {
    if (!is_offscreen()) m_window->set_fullscreen(fullscreen);
}

bool display::is_fullscreen() const { return !is_offscreen() && m_window->is_fullscreen(); }

void display::keep_awake(bool awake) {
    if (!is_offscreen()) m_window->keep_awake(awake);
}

void display::set_quality(int level) { m_quality = std::clamp(level, 0, k_quality_levels - 1); }

void display::add_overlay(const tracked* owner, overlay& layer, int order) {
    // Adding a layer again therefore moves it rather than doubling it. Among equal orders the
    // newest goes last and is drawn on top.
    remove_overlay(layer);
    const auto place = std::ranges::upper_bound(m_overlays, order, {}, &overlay_entry::m_order);
    m_overlays.insert(place, {{&layer, owner->token()}, order});
}

void display::remove_overlay(const overlay& layer) {
    std::erase_if(m_overlays, [&](const overlay_entry& each) { return !each.m_layer || each.m_layer == &layer; });
}

ivec2 display::world_size() const {
    const ivec2 window = size();
    // To a software renderer, scaling a picture up costs more than drawing a few more lines of it.
    const bool nearly_window = m_resolution.y < window.y && m_resolution.y > window.y * 3 / 4;
    if (m_resolution.y <= 0 || (nearly_window && m_device->is_software())) return window;
    // Only the height asked for counts: 360 lines in a 1280 by 720 window give 640 by 360. A
    // software renderer asked for 600 draws all 720, but 540 is not above three quarters and gives
    // 960 by 540.
    return {std::max(1, window.x * m_resolution.y / window.y), m_resolution.y};
}

void display::paint() {
    open();
    for (const overlay_entry& each : m_overlays) {
        if (each.m_layer) guarded("preparing an overlay", [&] { each.m_layer->prepare_overlay(); });
    }
    const bool world_hidden = std::ranges::any_of(
        m_overlays, [](const overlay_entry& each) { return each.m_layer && each.m_layer->covers_world(); });
    m_painter->paint({size(), world_size(), m_quality, world_hidden});
    // A copy is walked, so an overlay may add or remove overlays while it draws. The state is set
    // again for each, since the one before may have changed it.
    for (const overlay_entry& each : std::vector(m_overlays)) {
        if (!each.m_layer) continue;
        prepare_for_overlay(size());
        guarded("drawing an overlay", [&] { each.m_layer->draw_overlay(*m_device, size()); });
    }
}

void display::rehearse(std::span<const camera* const> cameras) {
    open();
    m_painter->paint_targets(cameras, m_quality);
    for (const overlay_entry& each : std::vector(m_overlays)) {
        if (!each.m_layer) continue;
        prepare_for_overlay(size());
        guarded("rehearsing an overlay", [&] { each.m_layer->rehearse_overlay(*m_device, size()); });
    }
    glFlush();
}

void display::draw() {
    paint();
    if (is_offscreen())
        glFinish();
    else
        m_window->present();
}

void display::wait_for_next_frame() {
    if (m_frame_rate <= 0) return;
    const auto period = std::chrono::nanoseconds(std::chrono::seconds(1)) / m_frame_rate;
    // At 50 frames a second the period is 20 ms: a frame that took 12 sleeps for 8, and one that
    // took 30 makes the next count from now.
    m_frame_due = std::max(m_frame_due + period, std::chrono::steady_clock::now());  // a slow frame is not made up for
    std::this_thread::sleep_until(m_frame_due);
}

std::shared_ptr<texture> display::capture() {
    paint();
    auto picture = std::make_shared<texture>(size().x, size().y);
    // An overlay may have left another framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, picture->width(), picture->height(), GL_RGBA, GL_UNSIGNED_BYTE, picture->pixels().data());
    // The alpha left over from blending would make parts of the picture see-through.
    for (rgba8& pixel : picture->pixels()) pixel[3] = 255;
    return picture;
}

void display::save_screenshot(const std::filesystem::path& png_file) {
    const std::string png = capture()->to_png();
    std::ofstream file(png_file, std::ios::binary);
    // Flushing before the test brings out a write error that buffering would hide until the file
    // closes.
    if (!(file << png).flush()) fail("{} cannot be written", png_file.string());
}

}  // namespace dw
