#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/service.h"

union SDL_Event;

namespace dw {

class input;

/// Hands what happens in the real window to `input`, and closing, minimising and restoring to the engine.
/// A game with a window starts it with `use<window_events>()`; the driver does without.
class window_events : public service {
public:
    window_events();
    ~window_events() override;

private:
    void poll();
    void handle_key(const SDL_Event& happening);
    void handle_mouse(const SDL_Event& happening);
    void handle_finger(const SDL_Event& happening);
    void handle_pad(const SDL_Event& happening);
    void report_sticks();

    input& m_input;
    std::vector<std::int64_t> m_fingers;  ///< The system's id of each pointer number.
    vec4 m_sticks{0};                     ///< Left, then right.
};

}  // namespace dw
