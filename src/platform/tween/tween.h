#pragma once

#include <functional>

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/tween/ease.h"

namespace dw {

class node;
struct running_tween;

/// A handle to a change over time, for any node. A tween starts at the next tween step from whatever value it finds,
/// counts game time, goes on while its node is hidden and dies with it, so its callbacks may capture the node's parts.
///
///     tween::move(icon, slot.position(), 0.5f).ease(e_ease::in_quad).then([this] { arrive(); });
class tween {
public:
    tween() = default;

    /// To a point in the world.
    static tween move(node& target, vec3 to, float seconds);
    static tween move_local(node& target, vec3 to, float seconds);
    /// To local Euler angles.
    static tween rotate(node& target, vec3 to, float seconds);
    static tween scale(node& target, vec3 to, float seconds);
    static tween scale(node& target, float to, float seconds) { return scale(target, vec3(to), seconds); }
    /// The alpha of an interface node and all below it.
    static tween fade(node& target, float to, float seconds);
    static tween value(node& target, float from, float to, float seconds, const std::function<void(float)>& apply);

    /// Swells by `amount` and springs back to the scale it found. `vibrato` is the swings to a second, `elasticity`
    /// how far they overshoot to the other side.
    static tween punch_scale(node& target, vec3 amount, float seconds, int vibrato = 10, float elasticity = 1);
    /// A punch from scale 1 that replaces the node's other tweens, so that quick repeats do not add up.
    static tween pulse(node& target, float amount = 0.1f, float seconds = 0.3f);
    /// Jolts the local position by up to `strength` on each axis, fading out. Other movement goes on underneath.
    static tween shake(node& target, vec3 strength, float seconds, int vibrato = 10);

    /// Stops every tween of a node where it stands, without completing it.
    static void kill(const node& target);

    /// The default is `out_quad`.
    tween ease(e_ease curve) const;
    tween delay(float seconds) const;
    /// Counts real time, whatever the game speed.
    tween unscaled() const;
    /// Runs once when the end is reached.
    tween then(callback done) const;

    bool is_running() const;
    void stop() const;

private:
    /// `begin` runs when the delay is over and answers what to do with each eased share of the way.
    using step = std::function<void(float)>;
    static tween start(node& target, float seconds, std::function<step()> begin);

    ref<running_tween> m_running;
};

/// The swing of a punch after the share `t` of its time: up to 1 and back to 0, dying away.
float punch_curve(float t, float swings, float elasticity);
/// The offset of a shake of strength 1 after the share `t` of its time.
vec3 shake_curve(float t, float jolts);

}  // namespace dw
