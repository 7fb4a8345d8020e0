/*
 * Plays one animation set up in a template, over and over if asked. A single routine moves the
 * time on while the animation plays, advance() turns that time into a loop and a share of it, and
 * show() writes the share to the node. Moves, shakes and turns are laid over the node's own pose
 * through `m_applied`, while scale, punch and fade set their value outright.
 */
#include "platform/tween/tween_animation.h"

#include "platform/widgets/rect.h"

namespace dw {
namespace {

constexpr float k_swings_per_second = 10;

}  // namespace

DW_COMPONENT(tween_animation);

void tween_animation::fields(field_list& f) {
    f("kind", m_kind, "move scale rotate fade punch shake");
    f("from", m_from);
    f("to", m_to);
    f("time", m_time);
    f("delay", m_delay);
    f("ease", m_ease,
      "linear in_quad out_quad in_out_quad in_out_sine out_cubic out_quart in_back out_back out_bounce first_half "
      "second_half");
    f("loops", m_loops);
    f("yoyo", m_yoyo);
    f("hold", m_hold);
    f("start", m_start, "shown once never");
    f("hides", m_hides);
    // The offset or turn that the node's pose already contains. If it equals the first value
    // shown, show() changes nothing.
    f("applied", m_applied);
}

void tween_animation::on_first_enable() {
    if (m_start == e_start::once) restart();
}

void tween_animation::on_enable() {
    if (m_start == e_start::shown) restart();
}

void tween_animation::restart() {
    rewind();
    play();
}

void tween_animation::rewind() {
    m_playing = false;
    m_elapsed = 0;
    // The first pose appears at once, even when a delay follows.
    show(0);
}

void tween_animation::play() {
    m_playing = true;
    // A routine still running picks the flag up by itself; a second one would move the time on
    // twice a frame.
    if (!m_routine.is_running()) m_routine = run(animate());
}

void tween_animation::restart_all(node& target, bool deep) {
    for (auto* each : deep ? target.get_all_below<tween_animation>() : target.get_all<tween_animation>())
        each->restart();
}

task<> tween_animation::animate() {
    // An endless loop has no completion to wait for, so it costs nothing while nobody sees it.
    while (m_playing) {
        co_await until([this] { return is_live() || m_loops >= 0; });
        // rewind() may have stopped the animation during the wait, so the flag is read again.
        if (m_playing) advance();
    }
}

void tween_animation::advance() {
    m_elapsed += delta_time();
    const float running = m_elapsed - m_delay;
    if (running < 0) return;

    // The lower bound keeps the division valid when time and hold are both 0.
    const float period = std::max(m_time + m_hold, 1e-4f);
    // The hold after the last loop is left out: 2 loops of time 1 and hold 0.5 end at 1.5 * 2 -
    // 0.5 = 2.5.
    const bool ended = m_loops >= 0 && running >= period * float(m_loops) - m_hold;
    const int loop = ended ? m_loops - 1 : to_int(running / period);
    // In that example, 1.7 lies in loop 1 at share 0.2, while 1.2 is in the hold of loop 0 and is
    // clamped to 1.
    const float share = ended ? 1 : clamp01(ratio(running - period * float(loop), m_time));
    // Odd loops of a yoyo run backwards, so an even number of them ends on the starting pose.
    show(m_yoyo && loop % 2 == 1 ? 1 - share : share);
    if (!ended) return;

    // Cleared before the event, so that a listener may call restart() and the loop in animate()
    // goes on.
    m_playing = false;
    if (m_hides) owner().set_active(false);
    m_on_complete();
}

void tween_animation::show(float share) {
    node& target = owner();
    const vec3 value = glm::mix(m_from, m_to, eased(m_ease, share));
    const auto offset_by = [&](vec3 offset) {
        target.set_local_position(target.local_position() + offset - std::exchange(m_applied, offset));
    };
    switch (m_kind) {
        case e_kind::move: return offset_by(value);
        case e_kind::shake: return offset_by(m_to * shake_curve(share, m_time * k_swings_per_second));
        case e_kind::scale: return target.set_local_scale(value);
        case e_kind::punch:
            return target.set_local_scale(1.f + m_to * punch_curve(share, m_time * k_swings_per_second, 1));
        case e_kind::fade: target.get_or_add<rect>().m_alpha = value.x; return;
        case e_kind::rotate:
            // Takes out the last turn and puts in the new one, which keeps rotation from
            // elsewhere. Normalizing stops rounding errors from building up over many frames.
            const quat turn = glm::inverse(from_euler(std::exchange(m_applied, value))) * from_euler(value);
            return target.set_local_rotation(glm::normalize(target.local_rotation() * turn));
    }
}

}  // namespace dw
