#pragma once

#include "platform/base/math.h"

#include <optional>

namespace dw {

/// A box or a capsule in world space. A sphere is a capsule of no length.
struct shape {
    static shape box(vec3 center, vec3 half_size, quat rotation = k_no_rotation);
    static shape sphere(vec3 center, float radius);
    /// The points within `radius` of the segment from `a` to `b`.
    static shape capsule(vec3 a, vec3 b, float radius);

    /// Half the size of the axis-aligned box around the shape.
    vec3 extents() const;
    /// The point of the shape that is nearest to `point`; `point` itself when it lies inside.
    vec3 closest_point(vec3 point) const;

    bool operator==(const shape&) const = default;

    bool m_is_box = false;
    vec3 m_center{0};
    vec3 m_half{0};  ///< a box's half size along its own axes; a capsule's centre-to-end vector
    quat m_rotation{1, 0, 0, 0};
    float m_radius = 0;
};

/// Where a cast first touches a shape.
struct shape_hit {
    float m_distance = 0;
    vec3 m_point{0};
    vec3 m_normal{0};
};

bool overlaps(const shape& a, const shape& b);

/// `direction` is a unit vector. A cast that starts inside `target` does not hit it.
std::optional<shape_hit> cast_ray(vec3 origin, vec3 direction, float length, const shape& target);
std::optional<shape_hit> cast_shape(const shape& moving, vec3 direction, float length, const shape& target);

}  // namespace dw
