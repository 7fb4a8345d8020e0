/*
 * Gives widget tests a canvas built from XML, measurements in window pixels and simulated input. A
 * test calls show first, because the lookups start from the root that it stores; show also runs
 * one frame so that boxes are laid out. Input goes through one path that injects an event and then
 * steps.
 */
#pragma once

#include "platform/input/input.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/widget_system.h"
#include "support/stage.h"

namespace dw {

/// A 1280 x 720 canvas to put widgets on, and a pointer to work them with.
class widget_stage : public stage {
protected:
    using kind = input_event::kind;

    void show(const std::string& xml) {
        m_root = place("<canvas>" + xml + "</canvas>");
        step();
    }

    template <class T = node>
    T& at(std::string_view path) const {
        return m_root->at<T>(path);
    }

    /// Left, bottom, width and height in the window.
    std::array<int, 4> box(std::string_view path) const {
        const area found = use<widget_system>().window_box(at(path));
        // Rounds first, since the conversion to int alone would cut 1169.99 down to 1169.
        const glm::ivec4 whole(glm::round(vec4(found.min, found.size())));
        return {whole.x, whole.y, whole.z, whole.w};
    }

    vec2 centre(std::string_view path) const { return use<widget_system>().window_box(at(path)).centre(); }
    void step() { m_engine.step(1.0 / 60); }

    void send(input_event happening) {
        use<input>().inject(std::move(happening));
        step();
    }
    void point(kind what, vec2 pixels, int pointer = k_mouse) { send(input_event::pointer(what, pixels, pointer)); }

    // Press, move and release get a frame each, so widgets meet them one after the other.
    void drag(vec2 from, vec2 to) {
        point(kind::pointer_down, from);
        point(kind::pointer_move, to);
        point(kind::pointer_up, to);
    }
    void click(std::string_view path) { drag(centre(path), centre(path)); }

    void press(e_key key) {
        send(input_event::key(key, true));
        send(input_event::key(key, false));
    }

    ref<node> m_root;
};

}  // namespace dw
