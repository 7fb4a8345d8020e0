#pragma once

#include "platform/render/display.h"

namespace dw {

class painter;
namespace gl {
class picture_preparation;
}
class widget_system;

/// Sends the painted interface to the display's device.
class widget_renderer final : public overlay {
public:
    widget_renderer(widget_system& widgets, display& screen);
    ~widget_renderer();

    void prepare_overlay() override;
    bool covers_world() const override;
    void draw_overlay(gl::device& gpu, ivec2 window_size) override;
    void rehearse_overlay(gl::device& gpu, ivec2 window_size) override;

private:
    struct resources;

    void make_resources(gl::device& gpu);

    widget_system& m_widgets;
    std::unique_ptr<painter> m_painter;  ///< Made at the first draw, like the next.
    std::unique_ptr<resources> m_resources;
    std::unique_ptr<gl::picture_preparation> m_preparation;  ///< From preparing to drawing.
};

}  // namespace dw
