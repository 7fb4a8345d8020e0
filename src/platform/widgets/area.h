#pragma once

#include "platform/base/math.h"

namespace dw {

/// An upright rectangle, y up.
struct area {
    vec2 min{0}, max{0};

    vec2 size() const { return max - min; }
    vec2 centre() const { return (min + max) / 2.f; }
    /// The point at the given shares of the width and the height.
    vec2 point(vec2 share) const { return min + size() * share; }
    bool contains(vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    area grown(float by) const { return {min - by, max + by}; }
    area moved(vec2 by) const { return {min + by, max + by}; }
};

/// A flat transform: where a node's origin and unit axes lie in some outer space.
struct placement {
    vec2 origin{0}, x_axis{1, 0}, y_axis{0, 1};

    vec2 outward(vec2 p) const { return origin + x_axis * p.x + y_axis * p.y; }
    /// A node scaled to nothing maps every point out of reach.
    vec2 inward(vec2 p) const {
        const float determinant = x_axis.x * y_axis.y - x_axis.y * y_axis.x;
        if (determinant == 0) return vec2(1e9f);
        p -= origin;
        return vec2(p.x * y_axis.y - p.y * y_axis.x, p.y * x_axis.x - p.x * x_axis.y) / determinant;
    }
    /// The upright box around a transformed one.
    area outward(const area& box) const {
        const vec2 centre = outward(box.centre()), half = box.size() / 2.f;
        const vec2 reach = glm::abs(x_axis) * half.x + glm::abs(y_axis) * half.y;
        return {centre - reach, centre + reach};
    }
    /// The placement of something that stands at `inner` within this one.
    placement then(const placement& inner) const {
        const vec2 start = outward(inner.origin);
        return {start, outward(inner.x_axis) - origin, outward(inner.y_axis) - origin};
    }
    bool is_upright() const { return x_axis.y == 0 && y_axis.x == 0 && x_axis.x > 0 && y_axis.y > 0; }
};

}  // namespace dw
