#pragma once

#include "platform/base/ref.h"
#include "platform/widgets/area.h"

// The three things that a component beside a `rect` can be to the interface.

namespace dw {

class node;
class painter;

/// Draws itself. A node's components are drawn in their order, then its children.
class paintable {
public:
    /// `box` is the node's rectangle, in the node's own space.
    virtual void paint(painter& out, const area& box) = 0;

protected:
    ~paintable() = default;
};

/// Knows how much room its content needs, and perhaps places the node's children.
class content_sizer {
public:
    virtual float content_width() = 0;
    virtual float content_height(float width) = 0;
    virtual bool arranges_children() const { return false; }
    virtual void arrange(const area&) {}

protected:
    ~content_sizer() = default;
};

/// What the mouse or a finger did. Positions are window pixels from the bottom left.
struct pointer_event {
    int m_pointer = 0;
    vec2 m_position{0};
    vec2 m_delta{0};           ///< Since the last event; for the wheel, its notches.
    vec2 m_press_position{0};  ///< Where it went down.
    ref<node> m_hit;           ///< The topmost node under it now.
};

/// Answers the pointer. Its node's rectangle takes the pointer away from whatever lies beneath.
class pointer_target {
public:
    /// These four reach the hit node alone.
    virtual void on_pointer_enter(const pointer_event&) {}
    virtual void on_pointer_exit(const pointer_event&) {}
    virtual void on_pointer_down(const pointer_event&) {}
    virtual void on_pointer_up(const pointer_event&) {}

    /// These go up the tree until one answers true; a click stops at a `solid` node. A drag suppresses the click.
    virtual bool on_click(const pointer_event&) { return false; }
    virtual bool on_begin_drag(const pointer_event&) { return false; }
    virtual bool on_wheel(const pointer_event&) { return false; }
    /// A drag ended over this node or one below it.
    virtual bool on_drop(const pointer_event&) { return false; }

    /// These reach whoever accepted the drag.
    virtual void on_drag(const pointer_event&) {}
    virtual void on_end_drag(const pointer_event&) {}

protected:
    ~pointer_target() = default;
};

}  // namespace dw
