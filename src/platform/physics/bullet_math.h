#pragma once
// Private to the physics folder: conversions between our vectors and Bullet's.

#include "platform/base/math.h"

#include <LinearMath/btQuaternion.h>

namespace dw {

inline btVector3 to_bullet(vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion to_bullet(quat q) { return {q.x, q.y, q.z, q.w}; }
inline vec3 from_bullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

}  // namespace dw
