/*
 * Turns the pointer's place into a slider's number or a stick's direction, and shows the result.
 * Both bring the pointer into their node's own space first, so a moved or scaled control still
 * reads it rightly. Slider changes go through set_value, which limits, shows and then reports
 * them; the stick stores its value in push and reports nothing.
 */
#include "platform/widgets/controls/slider.h"

#include "platform/formats/text.h"
#include "platform/widgets/widget_system.h"

namespace dw {
namespace {

constexpr float k_stick_dead_zone = 0.12f;

vec2 local_point(const node& target, const pointer_event& happening) {
    return flat_placement(target.world_matrix()).inward(use<widget_system>().to_world(happening.m_position));
}

}  // namespace

DW_COMPONENT(slider);
DW_COMPONENT(joystick);

void slider::fields(field_list& f) {
    f("min", m_min);
    f("max", m_max);
    f("value", m_value);
    f("whole", m_whole);
    f("bar", m_bar);
    f("handle", m_handle);
    f("change", m_change_call);
}

void slider::set_value(float value) {
    // Rounding comes before the bounds, so a bound that is not whole can still be the value: with
    // a max of 2.5, asking for 3 gives 2.5.
    value = std::min(m_max, std::max(m_min, m_whole ? std::round(value) : value));
    const bool changed = std::exchange(m_value, value) != value;
    // Shown even if the value stays, because set_range may have moved its share of the range.
    show();
    if (!changed) return;
    if (m_change_call) m_change_call.invoke(owner(), float_text(value));
    m_on_change(value);
}

void slider::set_range(float min, float max) {
    m_min = min;
    m_max = max;
    set_value(m_value);
}

void slider::set_bar(image& bar) {
    m_bar = bar;
    show();
}

void slider::on_drag(const pointer_event& happening) {
    const area box = get<rect>()->box();
    // In a box 200 wide starting at -100, a pointer at 50 is at 0.75, which is 7.5 in a range of 0
    // to 10.
    set_value(blend(m_min, m_max, ratio(local_point(owner(), happening).x - box.min.x, box.size().x)));
}

void slider::show() {
    const float share = clamp01(ratio(m_value - m_min, m_max - m_min));
    if (m_bar) m_bar->m_fill = share;
    if (m_handle) m_handle->m_anchor.m_share.x = share;
}

void joystick::fields(field_list& f) {
    f("knob", m_knob);
    f("reach", m_reach);
}

void joystick::on_drag(const pointer_event& happening) {
    if (!is_live()) return;
    const vec2 pushed = (local_point(owner(), happening) - get<rect>()->box().centre()) / m_reach;
    const float length = glm::length(pushed);
    // Within 0.12 of the reach the stick counts as centred, and beyond the full reach only the
    // direction stays: (1.5, 2) has length 2.5 and becomes (0.6, 0.8).
    push(length < k_stick_dead_zone ? vec2(0) : pushed / std::max(1.f, length));
}

void joystick::follow(vec2 direction) {
    // A value other than zero means that a finger is pushing the stick, and its knob is left
    // alone.
    if (m_value != vec2(0) || !m_knob) return;
    const float length = glm::length(direction);
    m_knob->set_offset(length > 0 ? direction / std::max(1.f, length) * m_reach : vec2(0));
}

void joystick::push(vec2 value) {
    m_value = value;
    if (m_knob) m_knob->set_offset(value * m_reach);
}

}  // namespace dw
