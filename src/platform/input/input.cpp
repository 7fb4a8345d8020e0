/*
 * Turns queued events into the state that the game queries during a frame. Each step polls the
 * sources, clears what belongs to the last frame, takes over the queue and applies its events in
 * order. Pointers are kept as touches, and these in turn drive the left mouse button as a key.
 */
#include "platform/input/input.h"

namespace dw {
namespace {

constexpr float k_dead_zone = 0.25f;

}  // namespace

input::input() {
    each_frame(phase::input, [this] { step(); });
}

void input::step() {
    // Polling comes before the queue is taken, so what a source injects now counts in this frame;
    // anything injected later waits for the next.
    m_on_poll();
    m_pressed.reset();
    m_released.reset();
    m_wheel = 0;
    for (touch& each : m_touches) each = {each.m_pointer, each.m_position, vec2(0), false};
    m_events = std::exchange(m_queued, {});
    for (input_event& each : m_events) {
        // The event is replaced in the list itself, so readers of events() see the release too.
        if (each.m_kind == input_event::kind::focus_lost) each = let_go_of_mouse();
        apply(each);
    }
}

/// The system stops holding the mouse for a window that has lost the keys, and the release may then go to another
/// window: a press that outlives the focus ends with it, or every later move of the mouse would drag. It ends off the
/// window, where it was let go, so that it clicks nothing.
input_event input::let_go_of_mouse() const {
    if (std::ranges::find(m_touches, k_mouse, &touch::m_pointer) == m_touches.end())
        return {input_event::kind::focus_lost};
    return input_event::pointer(input_event::kind::pointer_up, vec2(-1));
}

void input::apply(const input_event& happening) {
    using enum input_event::kind;
    switch (happening.m_kind) {
        case key_down: return set_key(happening.m_key, true);
        case key_up: return set_key(happening.m_key, false);
        case wheel: m_wheel += happening.m_position.y; return;
        case stick: m_stick = happening.m_position; return;
        case right_stick: m_right_stick = happening.m_position; return;
        case pointer_down:
        case pointer_move:
        case pointer_up: return apply_pointer(happening);
        case key_repeat:
        case text:
        case focus_lost: return;
    }
}

void input::apply_pointer(const input_event& happening) {
    const auto known = std::ranges::find(m_touches, happening.m_pointer, &touch::m_pointer);
    // With no touches, begin() equals end() and this holds for an unknown pointer as well: a
    // hovering mouse moves the position. Once a finger is down, a second one does not.
    if (known == m_touches.begin()) m_pointer_position = happening.m_position;
    if (known == m_touches.end()) {
        if (happening.m_kind == input_event::kind::pointer_down)
            m_touches.push_back({happening.m_pointer, happening.m_position});
    } else if (happening.m_kind == input_event::kind::pointer_up) {
        m_touches.erase(known);
    } else {
        // Several moves in a frame add up: from 10 to 14 to 20 gives a delta of 4 + 6 = 10.
        known->m_delta += happening.m_position - std::exchange(known->m_position, happening.m_position);
    }
    // The button is held while any touch remains, so a second finger makes no new press and only
    // the last one lifted releases it.
    set_key(e_key::mouse_left, !m_touches.empty());
}

void input::set_key(e_key key, bool down) {
    // Only a real change marks a press or release; a repeated key_down adds nothing.
    if (m_held[size_t(key)] == down) return;
    m_held[size_t(key)] = down;
    // Letting go ends the claim made by take(), so the release itself is still seen.
    if (!down) m_taken[size_t(key)] = false;
    (down ? m_pressed : m_released)[size_t(key)] = true;
}

bool input::test(const key_set& keys, e_key key) const {
    // For pad_2 this tests digit_2 first. It relies on both runs of keys being in the same order.
    if (key >= e_key::pad_1 && key <= e_key::pad_3 &&
        test(keys, e_key(int(e_key::digit_1) + int(key) - int(e_key::pad_1))))
        return true;
    // Typing silences the keys that stand before `mouse_left` in e_key, so the order of that enum
    // matters.
    return keys[size_t(key)] && !m_taken[size_t(key)] && !(m_typing && key < e_key::mouse_left);
}

float input::axis(std::string_view name) const {
    const auto read = [this](float stick, e_key less, e_key more) {
        // A stick at exactly 0.25 still yields to the keys, and two opposite keys cancel out to 0.
        return std::abs(stick) > k_dead_zone ? stick : float(held(more)) - float(held(less));
    };
    if (name == "JoyStickLX") return read(m_stick.x, e_key::left, e_key::right);
    if (name == "JoyStickLY") return read(m_stick.y, e_key::up, e_key::down);
    // The right stick has no keys: the same key on both sides always gives 0 inside the dead zone.
    if (name == "JoyStickRX") return read(m_right_stick.x, e_key::none, e_key::none);
    if (name == "JoyStickRY") return read(m_right_stick.y, e_key::none, e_key::none);
    fail("there is no input axis \"{}\"", name);
}

}  // namespace dw
