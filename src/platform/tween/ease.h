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
    out_bounce
};

/// The share of the way covered after the share `t` of the time. 0 gives 0 and 1 gives 1.
float eased(e_ease ease, float t);

}  // namespace dw
