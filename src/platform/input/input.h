#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/input/key.h"
#include "platform/scene/service.h"

namespace dw {

/// The pointer that the mouse is; fingers count from 0.
inline constexpr int k_mouse = -1;

/// One thing that the player did. Positions are window pixels from the bottom left.
struct input_event {
    enum class kind {
        key_down,
        key_up,
        key_repeat,
        text,
        pointer_down,
        pointer_move,
        pointer_up,
        wheel,
        stick,
        right_stick,
        focus_lost  ///< The window no longer has the keys.
    };

    kind m_kind;
    e_key m_key = e_key::none;
    int m_pointer = k_mouse;
    vec2 m_position{0};  ///< For `wheel` the notches, for `stick` the left stick.
    std::string m_text;

    static input_event key(e_key which, bool down) { return {down ? kind::key_down : kind::key_up, which}; }
    static input_event pointer(kind what, vec2 at, int id = k_mouse) { return {what, e_key::none, id, at}; }
    static input_event typed(std::string text) { return {kind::text, e_key::none, k_mouse, {}, std::move(text)}; }
};

/// A finger on the screen, or the mouse while its left button is held.
struct touch {
    int m_pointer = k_mouse;
    vec2 m_position{0};
    vec2 m_delta{0};  ///< Since the last frame.
    bool m_began = true;
};

/// What the player holds and presses in this frame. The window's events and the driver's arrive the same way.
class input : public service {
public:
    input();

    /// Queues an event for the next frame.
    void inject(input_event happening) { m_queued.push_back(std::move(happening)); }

    /// The keys 1 to 3 also count as the pad's buttons 1 to 3. The keyboard is silent while a text is being typed.
    bool held(e_key key) const { return test(m_held, key) || pressed(key); }
    bool pressed(e_key key) const { return test(m_pressed, key); }
    bool released(e_key key) const { return test(m_released, key); }
    /// Any key, button or finger went down in this frame.
    bool any_pressed() const { return m_pressed.any(); }
    /// A key that a control has answered: until it is let go, nothing else sees it held or pressed.
    void take(e_key key) { m_taken[size_t(key)] = m_held[size_t(key)]; }

    /// "JoyStickLX" (right is positive) and "JoyStickLY" (down is positive): the left stick, or the arrow keys.
    /// "JoyStickRX" and "JoyStickRY": the right stick.
    float axis(std::string_view name) const;

    /// Where the mouse or the first finger was last seen. A first finger also holds `mouse_left`.
    vec2 pointer_position() const { return m_pointer_position; }
    /// Notches of the wheel in this frame, positive away from the player.
    float wheel() const { return m_wheel; }
    const std::vector<touch>& touches() const { return m_touches; }

    /// This frame's events in their order.
    const std::vector<input_event>& events() const { return m_events; }

    bool is_typing() const { return m_typing; }
    void set_typing(bool typing) { m_typing = typing; }

    /// Fires at the start of the input phase: the moment for a source to inject what has happened.
    event<> m_on_poll;

private:
    using key_set = std::bitset<size_t(e_key::count)>;

    void step();
    input_event let_go_of_mouse() const;
    void apply(const input_event& happening);
    void apply_pointer(const input_event& happening);
    void set_key(e_key key, bool down);
    bool test(const key_set& keys, e_key key) const;

    std::vector<input_event> m_queued, m_events;
    key_set m_held, m_pressed, m_released, m_taken;
    std::vector<touch> m_touches;
    vec2 m_pointer_position{0};
    vec2 m_stick{0}, m_right_stick{0};
    float m_wheel = 0;
    bool m_typing = false;
};

}  // namespace dw
