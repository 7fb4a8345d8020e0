/*
 * Converts between quaternions, Euler angles and directions, and steps values towards a goal. No
 * state is kept. direction_of answers zero for a vector too short to have a direction, and
 * look_rotation relies on that to notice an input it cannot use.
 */
#include "platform/base/math.h"

#include <algorithm>
#include <limits>

namespace dw {
namespace {

constexpr float k_tiny = 1e-5F;

}  // namespace

quat from_euler(vec3 degrees) {
    const vec3 angles = glm::radians(degrees);
    return glm::angleAxis(angles.y, k_up) * glm::angleAxis(angles.x, k_right) * glm::angleAxis(angles.z, k_forward);
}

vec3 to_euler(quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const float level = std::hypot(axes[2].x, axes[2].z);
    vec3 angles{std::atan2(-axes[2].y, level), std::atan2(axes[2].x, axes[2].z), std::atan2(axes[0].y, axes[1].y)};
    // Looking straight up or down, yaw and roll are the same turn; call it yaw.
    if (level < 1e-3F) angles = {angles.x, std::atan2(-axes[0].z, axes[0].x), 0};
    // Pitch leaves atan2 between -90 and 90, so -30 becomes 330. A rounding error just below zero
    // becomes 0 instead of 359.9999.
    const auto wrap = [](float degrees) { return degrees < -1e-3F ? degrees + 360 : std::max(degrees, 0.0F); };
    angles = glm::degrees(angles);
    return {wrap(angles.x), wrap(angles.y), wrap(angles.z)};
}

quat look_rotation(vec3 forward, vec3 up) {
    const vec3 z = direction_of(forward);
    if (z == vec3{}) return k_no_rotation;
    vec3 x = direction_of(glm::cross(up, z));
    if (x == vec3{}) x = direction_of(glm::cross(std::abs(z.y) > 0.5F ? k_forward * -z.y : k_up, z));
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

vec3 direction_of(vec3 v) {
    const float length = glm::length(v);
    return length > k_tiny ? v / length : vec3{};
}

float angle_between(vec3 a, vec3 b) {
    const float lengths = glm::length(a) * glm::length(b);
    // Rounding can push the quotient past 1, where acos gives NaN.
    return lengths < k_tiny * k_tiny ? 0 : glm::degrees(std::acos(glm::clamp(glm::dot(a, b) / lengths, -1.0F, 1.0F)));
}

float move_towards(float from, float to, float max_step) {
    return std::abs(to - from) <= max_step ? to : from + std::copysign(max_step, to - from);
}

vec3 move_towards(vec3 from, vec3 to, float max_step) {
    return glm::distance(from, to) <= max_step ? to : from + direction_of(to - from) * max_step;
}

quat rotate_towards(quat from, quat to, float max_degrees) {
    // The dot product is the cosine of half the angle. Its sign is dropped because q and -q are
    // the same rotation.
    const float angle = 2 * glm::degrees(std::acos(clamp01(std::abs(glm::dot(from, to)))));
    return angle <= max_degrees ? to : blend(from, to, ratio(max_degrees, angle));
}

int to_int(double value) {
    using limits = std::numeric_limits<int>;
    // NaN is caught first, as casting it is undefined.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, limits::min(), limits::max()));
}

}  // namespace dw
