/*
 * Runs changes over time for nodes. Each factory wraps its change in a `begin` function and hands
 * it to start(), which files a record with the one runner. Once a frame the runner moves each
 * record's time on, calls `begin` when the delay is over and then feeds the step it returned with
 * eased shares. Stopping, killing and arriving just mark a record as over; the runner removes it
 * at the end of its step.
 */
#include "platform/tween/tween.h"

#include "platform/scene/node.h"
#include "platform/widgets/rect.h"

namespace dw {

// The state behind a handle. The runner owns it, and a handle has just a ref to it.
struct running_tween : tracked {
    ref<node> m_target;
    float m_seconds = 0;
    float m_elapsed = 0;  ///< Negative while it waits out its delay.
    e_ease m_ease = e_ease::out_quad;
    bool m_unscaled = false;
    bool m_over = false;
    std::function<std::function<void(float)>()> m_begin;
    // Empty until the delay is over, when `m_begin` makes it from the values it finds then.
    std::function<void(float)> m_step;
    callback m_done;
};

namespace {

class tween_runner : public service {
public:
    tween_runner() {
        each_frame(phase::tween, [this] { step(); });
    }

    // Held by pointer so that a record stays where it is when the list grows: step() keeps a
    // reference to one while its callbacks may start others.
    std::vector<std::unique_ptr<running_tween>> m_tweens;

private:
    void step() {
        // Tweens that a completion starts wait for the next frame.
        for (size_t i = 0, count = m_tweens.size(); i < count; ++i) {
            running_tween& each = *m_tweens[i];
            // Must come before advance(), since the steps capture their node by plain reference.
            if (!each.m_target || each.m_target->is_doomed()) each.m_over = true;
            if (!each.m_over && !guarded("a tween", [&] { advance(each); })) each.m_over = true;
        }
        // Records leave the list here and not during the loop, so its indices hold even when a
        // callback kills tweens.
        std::erase_if(m_tweens, [](const auto& each) { return each->m_over; });
    }

    static void advance(running_tween& each) {
        each.m_elapsed += each.m_unscaled ? real_delta_time() : delta_time();
        if (each.m_elapsed < 0) return;
        if (!each.m_step) each.m_step = each.m_begin();
        // With 0 seconds this is true at the first step, so the division below is not reached and
        // the tween goes straight to its end.
        const bool arrived = each.m_elapsed >= each.m_seconds;
        each.m_step(arrived ? 1 : eased(each.m_ease, each.m_elapsed / each.m_seconds));
        // The step itself may have stopped the tween, and then `m_done` is not called. The mark is
        // set first, so is_running() is already false within the callback.
        if (arrived && !std::exchange(each.m_over, true) && each.m_done) each.m_done();
    }
};

}  // namespace

float punch_curve(float t, float swings, float elasticity) {
    if (t >= 1) return 0;
    // A punch of 3 swings has 2 half waves, one up and one down. The lower bound of 1 keeps the
    // divisions below valid for few swings.
    const float half_waves = std::max(1.f, std::round(swings) - 1);
    // The fading factor is capped at 1 until the first peak, which therefore reaches full height.
    // With 2 half waves that is at t = 0.25; the trough at 0.75 has faded to 0.25 / 0.75, a third.
    const float wave = std::sin(t * half_waves * k_pi) * std::min(1.f, (1 - t) / (1 - 0.5f / half_waves));
    return wave < 0 ? wave * elasticity : wave;
}

vec3 shake_curve(float t, float jolts) {
    // Three waves that never fall in step look random, and leave the game's random numbers alone.
    const float phase = t * std::max(2.f, jolts) * k_pi;
    // The sines are 0 at the start and the last factor is 0 at the end, so a shake neither begins
    // nor ends with a jump.
    return vec3(std::sin(phase * 1.7f), std::sin(phase * 2.3f), std::sin(phase * 1.3f)) * (1 - t);
}

tween tween::start(node& target, float seconds, std::function<step()> begin) {
    running_tween& made = *use<tween_runner>().m_tweens.emplace_back(std::make_unique<running_tween>());
    made.m_target = target;
    made.m_seconds = seconds;
    made.m_begin = std::move(begin);
    tween handle;
    handle.m_running = made;
    return handle;
}

tween tween::move(node& target, vec3 to, float seconds) {
    return start(target, seconds, [&target, to]() -> step {
        // `from` is read when the outer function runs, after the delay, so a tween can follow
        // another that is still moving the node when it is created.
        return [&target, to, from = target.position()](float t) { target.set_position(glm::mix(from, to, t)); };
    });
}

tween tween::move_local(node& target, vec3 to, float seconds) {
    return start(target, seconds, [&target, to]() -> step {
        return [&target, to, from = target.local_position()](float t) {
            target.set_local_position(glm::mix(from, to, t));
        };
    });
}

tween tween::rotate(node& target, vec3 to, float seconds) {
    return start(target, seconds, [&target, to = from_euler(to)]() -> step {
        return [&target, to, from = target.local_rotation()](float t) {
            // Slerp takes the shorter arc, so three quarters of a turn is made as one quarter the
            // other way.
            target.set_local_rotation(glm::slerp(from, to, t));
        };
    });
}

tween tween::scale(node& target, vec3 to, float seconds) {
    return start(target, seconds, [&target, to]() -> step {
        return [&target, to, from = target.local_scale()](float t) { target.set_local_scale(glm::mix(from, to, t)); };
    });
}

tween tween::fade(node& target, float to, float seconds) {
    // The rect is found or added at once, but its alpha is read after the delay.
    return start(target, seconds, [box = ref(target.get_or_add<rect>()), to]() -> step {
        return [box, to, from = box->m_alpha](float t) { box->m_alpha = glm::mix(from, to, t); };
    });
}

tween tween::value(node& target, float from, float to, float seconds, const std::function<void(float)>& apply) {
    // Both functions capture by value, so `apply` is copied and may be a temporary of the caller.
    return start(target, seconds, [=]() -> step { return [=](float t) { apply(glm::mix(from, to, t)); }; });
}

tween tween::punch_scale(node& target, vec3 amount, float seconds, int vibrato, float elasticity) {
    const auto begin = [&target, amount, swings = float(vibrato) * seconds, elasticity]() -> step {
        return [=, &target, rest = target.local_scale()](float t) {
            target.set_local_scale(rest + amount * punch_curve(t, swings, elasticity));
        };
    };
    // The curve has its own rise and decay; the default easing would crowd the swings into the
    // beginning.
    return start(target, seconds, begin).ease(e_ease::linear);
}

tween tween::pulse(node& target, float amount, float seconds) {
    // A killed punch leaves the scale where it stood. Without the reset to 1, the next punch would
    // take a swollen size as its resting scale, and repeats would add up.
    kill(target);
    target.set_local_scale(1);
    return punch_scale(target, vec3(amount), seconds);
}

tween tween::shake(node& target, vec3 strength, float seconds, int vibrato) {
    const auto begin = [&target, strength, jolts = float(vibrato) * seconds]() -> step {
        return [=, &target, applied = vec3(0)](float t) mutable {
            const vec3 offset = strength * shake_curve(t, jolts);
            // Just the difference to the last offset is added: going from 3 to -1 moves by -4.
            // What others did to the position in between is kept.
            target.set_local_position(target.local_position() + offset - std::exchange(applied, offset));
        };
    };
    return start(target, seconds, begin).ease(e_ease::linear);
}

void tween::kill(const node& target) {
    for (const auto& each : use<tween_runner>().m_tweens) each->m_over |= each->m_target == &target;
}

tween tween::ease(e_ease curve) const {
    // Like delay(), unscaled() and then(), it uses the record without a test, so call it on a
    // tween that was just started.
    m_running->m_ease = curve;
    return *this;
}

tween tween::delay(float seconds) const {
    // The time begins below zero, so a delay of 0.5 starts at -0.5. It overwrites what has elapsed
    // and belongs before the first step.
    m_running->m_elapsed = -seconds;
    return *this;
}

tween tween::unscaled() const {
    m_running->m_unscaled = true;
    return *this;
}

tween tween::then(callback done) const {
    m_running->m_done = std::move(done);
    return *this;
}

bool tween::is_running() const { return m_running && !m_running->m_over; }

void tween::stop() const {
    if (m_running) m_running->m_over = true;
}

}  // namespace dw
