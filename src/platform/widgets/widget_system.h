#pragma once

#include "platform/scene/node.h"
#include "platform/widgets/area.h"

namespace dw {

class canvas;
class painter;
class pointer_router;
class widget_renderer;

/// Runs the interface: lays the canvases out every frame, routes the pointer and the hotkeys, and draws over the world.
/// Everything but the drawing works without a GL context. Window pixels count from the bottom left.
class widget_system : public service {
public:
    static constexpr vec2 k_design_size{1280, 720};

    widget_system();
    ~widget_system() override;

    void add(canvas& root);
    /// Lays everything out now.
    void lay_out();

    vec2 window_size() const;
    vec2 canvas_size() const { return window_size() / pixels_per_unit(); }
    float pixels_per_unit() const;
    /// Between window pixels and the world positions of interface nodes.
    vec3 to_world(vec2 pixels) const { return {(pixels - window_size() / 2.f) / pixels_per_unit(), 0}; }
    vec2 to_window(vec3 world) const { return vec2(world) * pixels_per_unit() + window_size() / 2.f; }

    /// A node's box in window pixels. One without a `rect` answers for the nearest above it.
    area window_box(const node& target) const;
    /// The topmost node that takes a pointer at this place, if any.
    ref<node> hit(vec2 pixels) const;
    /// True when a pointer at the node's centre would land on it or on something below it.
    bool is_reachable(const node& target) const;
    /// False when the node is inactive, outside every canvas, or faded to nothing.
    bool is_shown(const node& target) const;
    /// What the node's label reads, else the first shown label below it; nothing when there is neither.
    std::optional<std::string> shown_text(const node& target) const;

    /// The node that the pointer last went down on.
    ref<node> selected() const;
    /// True when the mouse is over something that would take it away from the world.
    bool is_pointer_over_interface() const;

    void paint(painter& out) const;
    /// The live canvases from the bottom up.
    std::vector<canvas*> canvases() const;

private:
    placement canvas_to_window() const;

    std::vector<ref<canvas>> m_canvases;
    std::unique_ptr<pointer_router> m_router;
    std::unique_ptr<widget_renderer> m_renderer;
};

}  // namespace dw
