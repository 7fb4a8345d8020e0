#pragma once

#include "platform/render/model_data.h"

/// glTF is right-handed and the scene is not: the two mirror each other in x. Each function is its own inverse.
namespace dw::gltf_space {

inline vec3 mirrored(vec3 point) { return {-point.x, point.y, point.z}; }

inline quat mirrored(quat turn) { return {turn.w, turn.x, -turn.y, -turn.z}; }

inline mat4 mirrored(const mat4& matrix) {
    mat4 flip(1);
    flip[0][0] = -1;
    return flip * matrix * flip;
}

inline vec4 mirrored(clip_property property, vec4 key) {
    if (property == clip_property::position) return {-key.x, key.y, key.z, 0};
    if (property == clip_property::rotation) return {key.x, -key.y, -key.z, key.w};
    return key;
}

inline std::vector<uint32_t> mirrored(std::vector<uint32_t> triangles) {
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) std::swap(triangles[i + 1], triangles[i + 2]);
    return triangles;
}

/// glTF colours are linear; ours are as the screen shows them.
constexpr float k_gamma = 2.2f;
inline vec4 raised(vec4 tint, float power) { return {glm::pow(glm::max(vec3(tint), 0.f), vec3(power)), tint.w}; }

/// Channel paths, in the order of `clip_property`.
constexpr const char* k_paths[] = {"translation", "rotation", "scale"};

}  // namespace dw::gltf_space
