#pragma once

#include <map>

#include "platform/input/input.h"
#include "platform/widgets/rect.h"

namespace dw {

class widget_system;

/// Turns each frame's raw events into the calls of `pointer_target`, for the mouse and every finger apart.
class pointer_router {
public:
    pointer_router(widget_system& widgets, input& source) : m_widgets(widgets), m_input(source) {}

    void step();
    ref<node> selected() const { return m_selected; }

private:
    struct pointer {
        pointer_event m_event;
        ref<node> m_hovered;
        ref<node> m_pressed;
        ref<pointer_target> m_dragged;
        bool m_down = false;
        bool m_dragging = false;
    };

    void handle(const input_event& happening);
    void move(pointer& which, vec2 to);
    void hover(pointer& which, ref<node> over);
    void press(pointer& which);
    void release(pointer& which);
    void press_hotkey(e_key key);

    widget_system& m_widgets;
    input& m_input;
    std::map<int, pointer> m_pointers;
    ref<node> m_selected;
};

}  // namespace dw
