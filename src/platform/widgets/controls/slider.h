#pragma once

#include "platform/widgets/image.h"

namespace dw {

/// A number between two bounds, shown by the fill of `bar` and the place of `handle`, and set by the pointer.
/// With `ghost="true"` it is a plain progress bar.
class slider : public component, public pointer_target {
public:
    using implies = rect;

    void fields(field_list& f) override;
    void on_create() override { show(); }

    float value() const { return m_value; }
    /// Clamps, and fires `m_on_change` only on a real change.
    void set_value(float value);
    float min() const { return m_min; }
    float max() const { return m_max; }
    /// Keeps the value inside the new bounds; when they cross, it is `max`.
    void set_range(float min, float max);
    void set_bar(image& bar);

    void on_pointer_down(const pointer_event& happening) override { on_drag(happening); }
    bool on_click(const pointer_event&) override { return true; }
    bool on_begin_drag(const pointer_event&) override { return true; }
    void on_drag(const pointer_event& happening) override;

    event<float> m_on_change;

private:
    void show();

    float m_min = 0, m_max = 1, m_value = 0;
    bool m_whole = false;
    ref<image> m_bar;
    ref<rect> m_handle;
    template_call m_change_call;  ///< `change` in a template; given the value.
};

/// A stick for the thumb: `value` is how far its `knob` is pushed, -1 to 1 on each axis with y up.
class joystick : public component, public pointer_target {
public:
    using implies = rect;

    void fields(field_list& f) override;
    void on_disable() override { push({}); }

    vec2 value() const { return m_value; }
    /// Shows the knob pushed toward what other controls, such as keys, ask for, while no finger holds the stick.
    /// `value` stays as the finger left it.
    void follow(vec2 direction);

    void on_pointer_down(const pointer_event& happening) override { on_drag(happening); }
    void on_pointer_up(const pointer_event&) override { push({}); }
    bool on_begin_drag(const pointer_event&) override { return true; }
    void on_drag(const pointer_event& happening) override;

private:
    void push(vec2 value);

    ref<rect> m_knob;
    float m_reach = 56;
    vec2 m_value{0};
};

}  // namespace dw
