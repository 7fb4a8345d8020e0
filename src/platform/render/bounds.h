#pragma once

#include "platform/base/math.h"

#include <array>
#include <limits>

namespace dw {

/// An axis-aligned box; empty until a point is added.
struct bounds {
    vec3 m_low{std::numeric_limits<float>::max()};
    vec3 m_high{std::numeric_limits<float>::lowest()};

    void add(vec3 point) {
        m_low = glm::min(m_low, point);
        m_high = glm::max(m_high, point);
    }

    vec3 centre() const { return m_low / 2.F + m_high / 2.F; }
    float distance_to(vec3 point) const { return glm::distance(point, glm::max(m_low, glm::min(point, m_high))); }

    /// A box around this one after a transform, with `slack` more on every side.
    bounds moved(const mat4& frame, float slack) const {
        const vec3 half = m_high / 2.F - m_low / 2.F + slack, middle = frame * vec4(centre(), 1);
        const vec3 reach = glm::abs(frame[0]) * half.x + glm::abs(frame[1]) * half.y + glm::abs(frame[2]) * half.z;
        return {middle - reach, middle + reach};
    }
};

/// The space that a camera sees.
class frustum {
public:
    explicit frustum(const mat4& view_projection) {
        const mat4 rows = glm::transpose(view_projection);
        for (int axis = 0; axis < 3; ++axis) {
            m_planes[2 * std::size_t(axis)] = rows[3] + rows[axis];
            m_planes[2 * std::size_t(axis) + 1] = rows[3] - rows[axis];
        }
    }

    /// May also be true for a box just outside a corner.
    bool touches(const bounds& box) const {
        for (const vec4& plane : m_planes) {
            const vec3 farthest(plane.x > 0 ? box.m_high.x : box.m_low.x, plane.y > 0 ? box.m_high.y : box.m_low.y,
                                plane.z > 0 ? box.m_high.z : box.m_low.z);
            if (glm::dot(vec3(plane), farthest) + plane.w < 0) return false;
        }
        return true;
    }

private:
    std::array<vec4, 6> m_planes;
};

}  // namespace dw
