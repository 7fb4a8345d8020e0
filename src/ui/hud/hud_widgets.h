#pragma once

#include "core/message_center.h"
#include "platform/widgets/graphic.h"

namespace dw {

class label;

/// An area that turns the camera when it is dragged across.
class ui_cam_rot : public component, public pointer_target {
public:
    using implies = rect;

    void fields(field_list& f) override { f("speed", m_speed); }
    void on_pointer_down(const pointer_event& happening) override { m_position = happening.m_position; }
    bool on_begin_drag(const pointer_event&) override { return true; }
    void on_drag(const pointer_event& happening) override;

private:
    float m_speed = 0.25F;  ///< Degrees to a canvas unit.
    /// Where the pointer was last seen: the slip before a drag begins turns the camera too.
    vec2 m_position{0};
};

/// Announces the area that the hero enters: grandly the first time.
class ui_information : public component, public IMessage {
public:
    void start() override;
    void message(const s_message& message) override;
};

/// Writes the frame rate of the last half second into `label`.
class ui_fps : public component {
public:
    void fields(field_list& f) override { f("label", m_text); }
    void on_enable() override;
    void update() override;

private:
    static constexpr double f_UpdateInterval = 0.5;

    ref<label> m_text;
    double f_LastInterval = 0;
    int i_Frames = 0;
    double f_Fps = 0;
};

/// Shows the level of the present run in "level" and the way to the next in "exp/fill".
class ui_run_level : public component {
public:
    void update() override;
};

/// Darkness around a clear circle the size of its rectangle; scaling the node up pushes it off the screen.
class ui_darkness : public graphic {
protected:
    void draw(painter& out, const area& box) override;
};

}  // namespace dw
