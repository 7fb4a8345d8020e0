// Whether a target stands in an area in front of an actor.

#include "core/sys.h"

namespace dw {
namespace {

/// A target as seen from an owner.
struct bearing {
    // The angle is kept in degrees, as ahead() and aside() convert it to radians before using it.
    bearing(vec3 position, vec3 direction, vec3 target)
        : m_distance(glm::distance(position, target)),
          m_angle(angle_between(direction, direction_of(target - position))) {}
    bearing(const node& owner, const node& target) : bearing(owner.position(), owner.forward(), target.position()) {}

    // Together with aside() this splits the distance into a part along the facing and a part
    // across it: a target 10 away at 60 degrees is 5 ahead and about 8.66 aside. Past 90 degrees
    // the result is negative.
    float ahead() const { return m_distance * std::cos(glm::radians(m_angle)); }
    float aside() const { return m_distance * std::sin(glm::radians(m_angle)); }

    float m_distance;
    float m_angle;
};

}  // namespace

// Facing plays no part here. The distance is taken in three dimensions between the two node
// positions, so a difference in height counts, and both limits are inclusive.
bool sys::CircleRange(const node& owner, const node& target, float min, float max) {
    const float distance = glm::distance(owner.position(), target.position());
    return min <= distance && distance <= max;
}

bool sys::CircleRange(const node& owner, const node& target, float max) { return CircleRange(owner, target, 0, max); }

bool sys::CurveRange(vec3 position, vec3 direction, vec3 target, float min, float max, float angle) {
    const bearing seen(position, direction, target);
    // An opening of 90 admits 45 degrees to either side of the facing.
    return seen.m_angle <= angle / 2 && min <= seen.m_distance && seen.m_distance <= max;
}

bool sys::CurveRange(const node& owner, const node& target, float min, float max, float angle) {
    return CurveRange(owner.position(), owner.forward(), target.position(), min, max, angle);
}

bool sys::CurveRange(const node& owner, const node& target, float max, float angle) {
    return CurveRange(owner, target, 0, max, angle);
}

bool sys::SquareRange(const node& owner, const node& target, float max_width, float min_height, float max_height) {
    const bearing seen(owner, target);
    // The 90 degree test keeps out targets behind the owner even when min_height is negative. With
    // a width of 4, a target 5 away at 30 degrees is 2.5 aside, over the half width of 2, and so
    // outside.
    return seen.m_angle <= 90 && seen.ahead() <= max_height && seen.ahead() >= min_height &&
           seen.aside() <= max_width / 2;
}

bool sys::SquareRange(const node& owner, const node& target, float max_width, float max_height) {
    return SquareRange(owner, target, max_width, 0, max_height);
}

bool sys::TriangleRange(const node& owner, const node& target, float max_distance, float angle) {
    const bearing seen(owner, target);
    // max_distance is the length of the slanted sides, so the far edge is straight and lies
    // nearer: with 10 and an opening of 60 it is about 8.66 ahead. A target 9 straight ahead is
    // outside, though CurveRange() with the same numbers takes it.
    return seen.m_angle <= angle / 2 && seen.ahead() <= std::cos(glm::radians(angle / 2)) * max_distance;
}

}  // namespace dw
