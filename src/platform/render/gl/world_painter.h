#pragma once

#include "platform/render/gl/gl.h"

namespace dw {
class camera;
}

namespace dw::gl {

class view_painter;

struct frame_request {
    ivec2 m_window_size;
    ivec2 m_world_size;
    int m_quality;
    bool m_world_hidden;  ///< only cameras with targets of their own need be drawn
};

/// Colour and depth to draw into, multisampled or not.
class surface {
public:
    /// Binds it, after making it anew if the size or the samples have changed.
    void begin(device& gpu, ivec2 size, int samples);
    /// The same with a texture of that size for its colour, which is then drawn into without a copy.
    void begin(device& gpu, ivec2 size, GLuint picture);
    /// Gives its buffers back; the next begin() makes new ones.
    void release();
    /// Copies the picture, scaled, into a framebuffer.
    void copy_to(GLuint framebuffer, ivec2 size) const;
    GLuint framebuffer() const { return m_framebuffer.id(); }

private:
    void make(device& gpu, ivec2 size, int samples, GLuint picture);

    object m_framebuffer, m_color, m_depth;
    ivec2 m_size{0};
    int m_samples = 0;
    GLuint m_picture = 0;
};

/// Draws the cameras of a frame, each into its target.
class world_painter {
public:
    explicit world_painter(device& gpu);
    ~world_painter();

    void paint(const frame_request& frame);
    /// Only these cameras, which have targets.
    void paint_targets(std::span<const camera* const> cameras, int quality);

private:
    static void set_up();
    bool affords_smoothing(int quality) const;
    void paint_window(const std::vector<camera*>& cameras, const frame_request& frame);
    void paint_target(const camera& eye, int quality);
    void paint_stack(const camera& eye, ivec2 size, int quality);

    device& m_gpu;
    std::unique_ptr<view_painter> m_views;
    surface m_smoothed, m_scaled, m_portrait;
    object m_target_framebuffer;
};

}  // namespace dw::gl
