#pragma once

namespace dw {

/// How a tween spends its time: "in" starts slowly, "out" ends slowly.
enum class e_ease {
    linear,
    in_quad,
    out_quad,
    in_out_quad,
    in_out_sine,
    out_cubic,
    out_quart,
    in_back,
    out_back,
    out_bounce,
    /// The whole way smoothly in the first half of the time, then still: with `second_half` on another tween of the
    /// same time, one thing goes before the other comes, and in a yoyo's way back the other goes first.
    first_half,
    second_half
};

/// The share of the way covered after the share `t` of the time. 0 gives 0 and 1 gives 1.
float eased(e_ease ease, float t);

}  // namespace dw
