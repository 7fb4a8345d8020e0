#pragma once

#include "platform/base/math.h"
#include "platform/scene/service.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace dw {

class camera;
class texture;
namespace gl {
class device;
class window;
class world_painter;
}  // namespace gl

/// Something drawn over the world at the window's own resolution: a canvas.
class overlay {
public:
    /// Called once a frame, before anything is drawn.
    virtual void prepare_overlay() {}

    /// The window's framebuffer and whole viewport are set; depth test, culling and scissor are off; blending is on, as
    /// (ONE, ONE_MINUS_SRC_ALPHA). It may leave the state as it likes.
    virtual void draw_overlay(gl::device& gpu, ivec2 window_size) = 0;

    /// True while it hides the whole world, which is then not drawn.
    virtual bool covers_world() const { return false; }

    /// Under the same state as draw_overlay, draws nothing visible, but in each way that it may later draw.
    virtual void rehearse_overlay(gl::device&, ivec2 /*window_size*/) {}

protected:
    ~overlay() = default;
};

struct display_options {
    std::string m_title = "Deepwick";
    ivec2 m_size{1280, 720};
    /// No window is ever shown, and no GL context is made before the first draw().
    bool m_offscreen = true;
};

/// The window and all drawing. `use<display>()` alone gives an offscreen one; the application provides a windowed one.
///
/// Screen positions are in the window's pixels, from the bottom left.
class display : public service {
public:
    static constexpr int k_quality_levels = 3;

    /// Throws a `fault` of one sentence, fit to show a player, when there is no display or no OpenGL ES 3.
    explicit display(display_options options = {});
    ~display() override;

    /// The window's size, which the player may change at any time.
    ivec2 size() const;
    void resize(ivec2 size);
    bool is_offscreen() const { return m_options.m_offscreen; }
    void set_fullscreen(bool fullscreen);
    bool is_fullscreen() const;
    void keep_awake(bool awake);

    /// The world is drawn this many lines high, in the window's shape, and scaled to fill it. Zero follows the window.
    void set_resolution(ivec2 resolution) { m_resolution = resolution; }
    ivec2 resolution() const { return m_resolution; }

    /// 0 has coarse rock, few lights and half the particles; 1 has all of those, and smooths edges on a graphics
    /// card, where that is cheap; 2 always smooths them, and has finer rock.
    void set_quality(int level);
    int quality() const { return m_quality; }

    /// Frames a second that wait_for_next_frame() allows; 0 or less for no limit.
    void set_frame_rate(int rate) { m_frame_rate = rate; }
    int frame_rate() const { return m_frame_rate; }

    /// Overlays are drawn in ascending order, for as long as `owner` lives.
    void add_overlay(const tracked* owner, overlay& layer, int order = 0);
    void remove_overlay(const overlay& layer);

    /// Draws every camera and overlay and shows the result. Offscreen it returns once the picture is finished.
    void draw();
    /// Sleeps for what is left of this frame's time.
    void wait_for_next_frame();

    /// Has the renderer make ready now what it would otherwise make when it first draws the overlays' kinds of pictures
    /// and what these cameras, which draw into targets, see. A software renderer compiles its shaders on first use, and
    /// a loading screen hides that better than a panel that opens.
    void rehearse(std::span<const camera* const> cameras);

    /// Draws a frame and reads it back.
    std::shared_ptr<texture> capture();
    void save_screenshot(const std::filesystem::path& png_file);

private:
    struct overlay_entry {
        ref<overlay> m_layer;
        int m_order;
    };

    void open();
    void paint();
    ivec2 world_size() const;

    display_options m_options;
    ivec2 m_resolution{0};
    int m_quality = 1;
    int m_frame_rate = 0;
    std::chrono::steady_clock::time_point m_frame_due;
    std::vector<overlay_entry> m_overlays;

    std::unique_ptr<gl::window> m_window;
    std::unique_ptr<gl::device> m_device;
    std::unique_ptr<gl::world_painter> m_painter;
};

}  // namespace dw
