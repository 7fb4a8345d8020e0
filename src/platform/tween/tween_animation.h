#pragma once

#include "platform/scene/node.h"
#include "platform/tween/tween.h"

namespace dw {

/// A tween that a template sets up: `<tween_animation kind="fade" from="1" to="0" delay="2" time="0.4"/>`.
/// Like any tween it goes on while its node is hidden.
class tween_animation : public component {
public:
    /// `move` and `rotate` are offsets from the node's own pose. `punch` and `shake` take `to` as their strength.
    enum class e_kind { move, scale, rotate, fade, punch, shake };
    /// When it plays by itself.
    enum class e_start { shown, once, never };

    void fields(field_list& f) override;
    void on_first_enable() override;
    void on_enable() override;

    /// Plays from the beginning, delay included.
    void restart();
    /// Goes on from where it was paused.
    void play();
    void pause() { m_playing = false; }
    /// Back to the beginning, and pauses there.
    void rewind();
    bool is_playing() const { return m_playing; }

    /// Restarts every animation on a node, and with `deep` also those below it.
    static void restart_all(node& target, bool deep = false);

    e_kind m_kind = e_kind::scale;
    vec3 m_from{0};
    vec3 m_to{1};
    float m_time = 0.3f;
    float m_delay = 0;
    e_ease m_ease = e_ease::out_quad;
    int m_loops = 1;      ///< -1 for ever.
    bool m_yoyo = false;  ///< Every other loop runs backwards.
    float m_hold = 0;     ///< Seconds to rest between two loops.
    e_start m_start = e_start::shown;
    bool m_hides = false;  ///< Deactivates the node at the end.
    event<> m_on_complete;

private:
    task<> animate();
    void advance();
    void show(float share);

    float m_elapsed = 0;
    vec3 m_applied{0};
    bool m_playing = false;
    routine m_routine;
};

}  // namespace dw
