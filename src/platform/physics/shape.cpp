/*
 * Tells whether two shapes touch, and where a ray or a moving shape first meets one. Spheres are
 * settled with nearest-point arithmetic; other pairs are wrapped in a bullet_shape and handed to
 * Bullet's distance or sweep routines. Both casts first turn away a start that already touches the
 * target, so a hit is an entry from outside. Bullet reports a share of the path, and that share
 * times `length` is a distance only because `direction` is a unit vector.
 */
#include "platform/physics/shape.h"

#include "platform/physics/bullet_math.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

namespace dw {
namespace {

constexpr float k_tiny = 1e-6F;
// Bullet counts this rim as part of the box, but overlaps() measures without it, so a box is this
// much smaller on each side there. A small rim keeps the difference small.
constexpr float k_box_margin = 0.001F;

/// A shape as Bullet's narrow phase wants it. It lives on the stack, so a query allocates nothing.
class bullet_shape {
public:
    explicit bullet_shape(const shape& s) {
        m_transform.setOrigin(to_bullet(s.m_center));
        if (s.m_is_box) {
            // The core that Bullet keeps is the half size less the margin, so a flat box is
            // thickened to keep it positive: (1, 0, 1) becomes (1, 0.002, 1).
            m_convex = &m_box.emplace(to_bullet(glm::max(s.m_half, vec3(2 * k_box_margin))));
            m_box->setMargin(k_box_margin);
            m_transform.setRotation(to_bullet(s.m_rotation));
            return;
        }
        const float half_length = glm::length(s.m_half);
        // Bullet's capsule stands along Y and its height runs between the centres of its end caps,
        // so an `m_half` of (0, 0, 3) gives a height of 6 and a turn from Y to Z. A sphere has no
        // axis to turn, nor a length to divide by.
        m_convex = &m_capsule.emplace(s.m_radius, 2 * half_length);
        if (half_length > k_tiny)
            m_transform.setRotation(shortestArcQuat({0, 1, 0}, to_bullet(s.m_half / half_length)));
    }

    // The m_convex of a copy would still point into the object it was copied from.
    bullet_shape(const bullet_shape&) = delete;
    bullet_shape& operator=(const bullet_shape&) = delete;

    btConvexShape* convex() const { return m_convex; }
    const btTransform& transform() const { return m_transform; }

private:
    std::optional<btBoxShape> m_box;
    std::optional<btCapsuleShape> m_capsule;
    btConvexShape* m_convex = nullptr;  ///< whichever of the two is made
    btTransform m_transform = btTransform::getIdentity();
};

/// The point of a capsule's axis that is nearest to `point`.
vec3 nearest_on_axis(const shape& capsule, vec3 point) {
    const float length2 = glm::dot(capsule.m_half, capsule.m_half);
    if (length2 < k_tiny) return capsule.m_center;
    // The clamped share is -1 at one end and 1 at the other. With `m_half` (0, 2, 0) and a point 5
    // above the centre it is 10 / 4 = 2.5, cut to 1: the upper end.
    return capsule.m_center +
           capsule.m_half * std::clamp(glm::dot(point - capsule.m_center, capsule.m_half) / length2, -1.f, 1.f);
}

bool is_sphere(const shape& s) { return !s.m_is_box && s.m_half == vec3(0); }

bool touches_sphere(const shape& s, vec3 center, float radius) {
    const vec3 gap = center - (s.m_is_box ? s.closest_point(center) : nearest_on_axis(s, center));
    // A box has radius 0 and its gap starts at its surface; a capsule's gap starts at its axis, so
    // both radii count.
    const float reach = radius + s.m_radius;
    return glm::dot(gap, gap) <= reach * reach;
}

std::optional<shape_hit> cast_ray_at_box(vec3 origin, vec3 direction, float length, const shape& box) {
    const quat to_local = glm::conjugate(box.m_rotation);
    const vec3 from = to_local * (origin - box.m_center);
    const vec3 to = from + to_local * direction * length;
    btScalar fraction = 1;
    btVector3 normal;
    if (!btRayAabb(to_bullet(from), to_bullet(to), to_bullet(-box.m_half), to_bullet(box.m_half), fraction, normal))
        return {};
    // Bullet's box ray gives the normal of the lower faces the wrong way round.
    vec3 outward = box.m_rotation * from_bullet(normal);
    if (glm::dot(outward, direction) > 0) outward = -outward;
    return shape_hit{fraction * length, origin + direction * (fraction * length), outward};
}

}  // namespace

shape shape::box(vec3 center, vec3 half_size, quat rotation) {
    return {true, center, glm::abs(half_size), rotation, 0};
}
shape shape::sphere(vec3 center, float radius) { return capsule(center, center, radius); }
shape shape::capsule(vec3 a, vec3 b, float radius) {
    return {false, (a + b) * 0.5F, (b - a) * 0.5F, k_no_rotation, radius};
}

vec3 shape::extents() const {
    if (!m_is_box) return glm::abs(m_half) + vec3(m_radius);
    const glm::mat3 axes = glm::mat3_cast(m_rotation);
    // Each turned axis adds its own reach: half sizes (2, 1, 1) after a quarter turn about Y give
    // (1, 1, 2).
    return glm::abs(axes[0]) * m_half.x + glm::abs(axes[1]) * m_half.y + glm::abs(axes[2]) * m_half.z;
}

vec3 shape::closest_point(vec3 point) const {
    if (m_is_box)
        return m_center + m_rotation * glm::clamp(glm::conjugate(m_rotation) * (point - m_center), -m_half, m_half);
    const vec3 on_axis = nearest_on_axis(*this, point);
    const float away = glm::distance(point, on_axis);
    return away <= m_radius ? point : on_axis + (point - on_axis) * (m_radius / away);
}

bool overlaps(const shape& a, const shape& b) {
    // Sensing spheres make up nearly all tests of a frame and need no iteration.
    if (is_sphere(a)) return touches_sphere(b, a.m_center, a.m_radius);
    if (is_sphere(b)) return touches_sphere(a, b.m_center, b.m_radius);

    bullet_shape first(a), second(b);
    btGjkEpaSolver2::sResults cores;  // measured without the margins, which is where a capsule keeps its radius
    const bool apart = btGjkEpaSolver2::Distance(first.convex(), first.transform(), second.convex(), second.transform(),
                                                 btVector3(1, 0, 0), cores);
    // Cores that meet have no distance between them. Otherwise capsules of radius 0.3 and 0.4
    // overlap with their axes 0.6 apart, since 0.6 <= 0.7.
    return !apart || cores.distance <= a.m_radius + b.m_radius;
}

std::optional<shape_hit> cast_ray(vec3 origin, vec3 direction, float length, const shape& target) {
    // The small radius makes a start on the surface count as touching, so a ray sent off from a
    // surface does not hit it at once.
    if (length <= 0 || touches_sphere(target, origin, 1e-4F)) return {};
    if (target.m_is_box) return cast_ray_at_box(origin, direction, length, target);

    bullet_shape capsule(target);
    btCollisionObject object;
    const btTransform from(btQuaternion::getIdentity(), to_bullet(origin));
    const btTransform to(btQuaternion::getIdentity(), to_bullet(origin + direction * length));
    btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
    btCollisionWorld::rayTestSingle(from, to, &object, capsule.convex(), capsule.transform(), result);
    if (!result.hasHit()) return {};
    return shape_hit{result.m_closestHitFraction * length, from_bullet(result.m_hitPointWorld),
                     from_bullet(result.m_hitNormalWorld)};
}

std::optional<shape_hit> cast_shape(const shape& moving, vec3 direction, float length, const shape& target) {
    if (length <= 0 || overlaps(moving, target)) return {};

    bullet_shape cast(moving), still(target);
    btCollisionObject object;
    btTransform to = cast.transform();
    // The shape slides without turning, and the distance returned is how far it travels, not how
    // far off the contact point is.
    to.getOrigin() += to_bullet(direction * length);
    btCollisionWorld::ClosestConvexResultCallback result(cast.transform().getOrigin(), to.getOrigin());
    btCollisionWorld::objectQuerySingle(cast.convex(), cast.transform(), to, &object, still.convex(), still.transform(),
                                        result, 0);
    if (!result.hasHit()) return {};
    return shape_hit{result.m_closestHitFraction * length, from_bullet(result.m_hitPointWorld),
                     from_bullet(result.m_hitNormalWorld)};
}

}  // namespace dw
