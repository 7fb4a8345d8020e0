#pragma once

#include <string_view>

#include "platform/base/math.h"

namespace dw {

/// A colour that runs from the top of a shape to its bottom, written "#ffcf5c #e08a1c" or as one colour.
struct shade {
    color top{0}, bottom{0};

    shade() = default;
    shade(color plain) : top(plain), bottom(plain) {}
    shade(color upper, color lower) : top(upper), bottom(lower) {}

    shade operator*(color tint) const { return {top * tint, bottom * tint}; }
};
void parse_field(std::string_view text, shade& value);

}  // namespace dw
