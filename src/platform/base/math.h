#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The world is left-handed: +X right, +Y up, +Z forward. Angles are degrees; a positive yaw turns +Z towards +X and a
// positive pitch turns +Z downwards. glm leaves `vec3 v;` uninitialised: write `vec3 v{}`.

namespace dw {

using glm::ivec2;
using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

/// Red, green, blue and alpha, each from 0 to 1.
using color = glm::vec4;

inline constexpr vec3 k_right{1, 0, 0};
inline constexpr vec3 k_up{0, 1, 0};
inline constexpr vec3 k_forward{0, 0, 1};
inline constexpr quat k_no_rotation{1, 0, 0, 0};
inline constexpr color k_white{1, 1, 1, 1};
inline constexpr color k_black{0, 0, 0, 1};
inline constexpr float k_pi = 3.14159265F;

/// The rotation of Euler angles (pitch, yaw, roll), composed as yaw * pitch * roll.
quat from_euler(vec3 degrees);

/// The Euler angles of a rotation, each from 0 up to 360.
vec3 to_euler(quat rotation);

inline quat from_yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), k_up); }

/// The rotation that turns +Z along `forward`; no rotation for a zero vector.
quat look_rotation(vec3 forward, vec3 up = k_up);

/// `v` at length 1, or zero when it has no direction.
vec3 direction_of(vec3 v);

/// `v` without its height.
inline vec3 flat(vec3 v) { return {v.x, 0, v.z}; }

/// The angle between two directions, from 0 to 180; 0 when either is zero.
float angle_between(vec3 a, vec3 b);

float move_towards(float from, float to, float max_step);
vec3 move_towards(vec3 from, vec3 to, float max_step);
quat rotate_towards(quat from, quat to, float max_degrees);

inline float clamp01(float value) { return glm::clamp(value, 0.0F, 1.0F); }

/// Blends with `t` clamped to 0..1.
template <class T>
T blend(const T& from, const T& to, float t) {
    return from + (to - from) * clamp01(t);
}
inline quat blend(const quat& from, const quat& to, float t) { return glm::slerp(from, to, clamp01(t)); }

/// Truncates towards zero like a cast, but saturates, and answers 0 for NaN.
int to_int(double value);

/// `part / whole`, or 0 when `whole` is 0.
inline float ratio(float part, float whole) { return whole == 0 ? 0 : part / whole; }

}  // namespace dw
