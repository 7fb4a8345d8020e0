#pragma once

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace dw::recipe {

/// The camera and light of a baked picture.
struct picture_view {
    ivec2 m_size{256};
    vec3 m_from{0, 1, 4}, m_to{0, 1, 0};
    float m_field_of_view = 24;
    vec3 m_rim{0.45F, 0.6F, 1};  ///< the colour of the light from behind
    float m_outline = 2;         ///< in pixels
};

/// Draws a mesh on a clear ground under studio light. It does without GL, so content bakes on any machine.
texture draw_picture(const mesh& subject, const picture_view& view);

}  // namespace dw::recipe
