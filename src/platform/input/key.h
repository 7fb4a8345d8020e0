#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dw {

/// Keys by their place on the keyboard, so that W, A, S and D lie together on every layout; also mouse and pad buttons.
// clang-format off
enum class e_key : std::uint8_t {
    none,
    a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
    digit_1, digit_2, digit_3, digit_4, digit_5, digit_6, digit_7, digit_8, digit_9, digit_0,
    enter, escape, backspace, tab, space,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    right, left, down, up,
    shift, control, alt,
    mouse_left, mouse_right, mouse_middle,
    pad_0, pad_1, pad_2, pad_3, pad_back, pad_guide, pad_start,
    count
};
// clang-format on

/// The key that templates and scenarios call "w", "1", "escape" or "pad_0".
std::optional<e_key> key_named(std::string_view name);
void parse_field(std::string_view text, e_key& value);

}  // namespace dw
