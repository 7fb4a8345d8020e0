/*
 * Drains the SDL event queue whenever `input` polls, and turns each event it knows into an
 * `input_event` or a call on the engine. `poll` sorts events by type and passes keys, mouse,
 * fingers and pads to a handler each. Positions leave here in drawable pixels counted from the
 * bottom left, whichever device they came from. Two pieces of state last between events: which
 * finger holds which pointer number, and the last tilt of the sticks.
 */
#include "platform/input/window_events.h"

#include <SDL.h>

#include "platform/input/input.h"
#include "platform/scene/engine.h"

namespace dw {
namespace {

using kind = input_event::kind;

// Marks a pointer number in `m_fingers` that is free to be taken again.
constexpr std::int64_t k_no_finger = -1;

e_key offset(e_key first, int by) { return e_key(int(first) + by); }

// The three ranges rely on SDL and `e_key` listing these keys in the same order. SDL runs from A
// through Z, 1 to 0, enter, escape, backspace and tab to space, so space lies 40 after A in both.
// A key inserted into one of these runs of `e_key` would shift those behind it.
e_key key_of(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_SPACE) return offset(e_key::a, code - SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return offset(e_key::f1, code - SDL_SCANCODE_F1);
    if (code >= SDL_SCANCODE_RIGHT && code <= SDL_SCANCODE_UP) return offset(e_key::right, code - SDL_SCANCODE_RIGHT);
    switch (code) {
        case SDL_SCANCODE_KP_ENTER: return e_key::enter;
        case SDL_SCANCODE_AC_BACK: return e_key::escape;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return e_key::shift;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return e_key::control;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT: return e_key::alt;
        default: return e_key::none;
    }
}

/// A point of a window, given in shares from its top left, as pixels from its bottom left.
vec2 to_pixels(Uint32 window_id, vec2 share) {
    // Stays zero for a window that no longer exists, which puts the point at the origin. Otherwise
    // a share of (0.25, 0.25) in 800 by 600 pixels gives (200, 450).
    ivec2 pixels{0};
    if (SDL_Window* window = SDL_GetWindowFromID(window_id)) SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
    return vec2(share.x, 1 - share.y) * vec2(pixels);
}

/// On a dense screen the mouse counts in points that are larger than pixels.
vec2 mouse_to_pixels(Uint32 window_id, int x, int y) {
    // Starts at one so that an unknown window does not cause a division by zero.
    ivec2 points{1};
    if (SDL_Window* window = SDL_GetWindowFromID(window_id)) SDL_GetWindowSize(window, &points.x, &points.y);
    return to_pixels(window_id, vec2(x, y) / vec2(points));
}

}  // namespace

window_events::window_events() : m_input(use<input>()) {
    // Otherwise SDL would report a touch twice, once as a finger and once as a made-up mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // A failure is only logged, so keyboard, mouse and touch work without pad support.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) log_warning("No gamepads: {}", SDL_GetError());
    m_input.m_on_poll.add(this, [this] { poll(); });
}

window_events::~window_events() { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }

void window_events::poll() {
    // Text input stays off otherwise, or an input method would swallow W, A, S and D.
    if (m_input.is_typing() != bool(SDL_IsTextInputActive()))
        m_input.is_typing() ? SDL_StartTextInput() : SDL_StopTextInput();

    // Empties the whole queue, so that no event waits for a later poll.
    for (SDL_Event happening; SDL_PollEvent(&happening);) {
        switch (happening.type) {
            case SDL_QUIT: engine::current().quit(); break;
            case SDL_APP_WILLENTERBACKGROUND: engine::current().set_paused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: engine::current().set_paused(false); break;
            case SDL_WINDOWEVENT:
                if (happening.window.event == SDL_WINDOWEVENT_MINIMIZED) engine::current().set_paused(true);
                if (happening.window.event == SDL_WINDOWEVENT_RESTORED) engine::current().set_paused(false);
                if (happening.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m_input.inject({kind::focus_lost});
                break;
            case SDL_TEXTINPUT: m_input.inject(input_event::typed(happening.text.text)); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: handle_key(happening); break;
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEWHEEL: handle_mouse(happening); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: handle_finger(happening); break;
            // Takes every other event type too; `handle_pad` ignores those it does not list.
            default: handle_pad(happening);
        }
    }
}

void window_events::handle_key(const SDL_Event& happening) {
    const e_key key = key_of(happening.key.keysym.scancode);
    // Keys without an `e_key` end here and never reach `input`.
    if (key == e_key::none) return;
    m_input.inject(happening.key.repeat ? input_event{kind::key_repeat, key}
                                        : input_event::key(key, happening.type == SDL_KEYDOWN));
    // The pasted text follows the V key itself as if typed. Repeats are key-down events as well,
    // so holding the keys pastes again.
    if (key == e_key::v && happening.type == SDL_KEYDOWN && (happening.key.keysym.mod & KMOD_CTRL)) {
        // SDL hands over a copy that the caller must release with `SDL_free`.
        const std::unique_ptr<char, decltype(&SDL_free)> pasted(SDL_GetClipboardText(), SDL_free);
        m_input.inject(input_event::typed(pasted.get()));
    }
}

void window_events::handle_mouse(const SDL_Event& happening) {
    if (happening.type == SDL_MOUSEWHEEL)
        return m_input.inject(input_event::pointer(kind::wheel, {happening.wheel.preciseX, happening.wheel.preciseY}));
    if (happening.type == SDL_MOUSEMOTION) {
        const auto& motion = happening.motion;
        return m_input.inject(
            input_event::pointer(kind::pointer_move, mouse_to_pixels(motion.windowID, motion.x, motion.y)));
    }
    const auto& button = happening.button;
    const bool down = happening.type == SDL_MOUSEBUTTONDOWN;
    const vec2 at = mouse_to_pixels(button.windowID, button.x, button.y);
    // The left button acts as a pointer with a position, like a finger, while right and middle are
    // plain keys without one. Further buttons are dropped.
    if (button.button == SDL_BUTTON_LEFT)
        m_input.inject(input_event::pointer(down ? kind::pointer_down : kind::pointer_up, at));
    if (button.button == SDL_BUTTON_RIGHT) m_input.inject(input_event::key(e_key::mouse_right, down));
    if (button.button == SDL_BUTTON_MIDDLE) m_input.inject(input_event::key(e_key::mouse_middle, down));
}

void window_events::handle_finger(const SDL_Event& happening) {
    const auto& finger = happening.tfinger;
    // A finger keeps its pointer number from touch to release. Its own id is looked for first,
    // then a free number, and only then does the list grow. If fingers 7 and 9 hold numbers 0 and
    // 1 and 7 lifts, the next finger gets 0 while 9 stays 1. Entries are freed but not erased,
    // since erasing one would renumber those behind it.
    auto slot = std::ranges::find(m_fingers, finger.fingerId);
    if (slot == m_fingers.end()) slot = std::ranges::find(m_fingers, k_no_finger);
    if (slot == m_fingers.end()) slot = m_fingers.insert(slot, k_no_finger);
    *slot = happening.type == SDL_FINGERUP ? k_no_finger : finger.fingerId;

    const kind what = happening.type == SDL_FINGERDOWN ? kind::pointer_down
                      : happening.type == SDL_FINGERUP ? kind::pointer_up
                                                       : kind::pointer_move;
    // SDL gives finger positions as shares of the window, so they skip the step from points that
    // the mouse needs.
    m_input.inject(
        input_event::pointer(what, to_pixels(finger.windowID, {finger.x, finger.y}), int(slot - m_fingers.begin())));
}

void window_events::report_sticks() {
    m_input.inject(input_event::pointer(kind::stick, {m_sticks[0], m_sticks[1]}));
    m_input.inject(input_event::pointer(kind::right_stick, {m_sticks[2], m_sticks[3]}));
}

void window_events::handle_pad(const SDL_Event& happening) {
    switch (happening.type) {
        case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(happening.cdevice.which); return;
        // SDL also sends this for pads that were plugged in before the start. Here `which` is a
        // device index, but on removal it is an instance id, hence the lookup below.
        case SDL_CONTROLLERDEVICEREMOVED:
            SDL_GameControllerClose(SDL_GameControllerFromInstanceID(happening.cdevice.which));
            // All pads share these values. Without the reset, a pad pulled out while tilted would
            // leave its last tilt standing.
            m_sticks = vec4(0);
            return report_sticks();
        case SDL_CONTROLLERAXISMOTION:
            // The four stick axes are numbered 0 to 3 and index `m_sticks` directly; the triggers
            // come after them and would fall outside it.
            if (happening.caxis.axis > SDL_CONTROLLER_AXIS_RIGHTY) return;
            // Dividing by 32768 maps the lowest value to exactly -1 and the highest, 32767, to
            // just under 1.
            m_sticks[happening.caxis.axis] = float(happening.caxis.value) / -SDL_JOYSTICK_AXIS_MIN;
            return report_sticks();
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Buttons 0 to 6 match `pad_0` to `pad_start` in order. A higher one would run past
            // the last pad key.
            if (happening.cbutton.button > SDL_CONTROLLER_BUTTON_START) return;
            return m_input.inject(input_event::key(offset(e_key::pad_0, happening.cbutton.button),
                                                   happening.cbutton.state == SDL_PRESSED));
    }
}

}  // namespace dw
