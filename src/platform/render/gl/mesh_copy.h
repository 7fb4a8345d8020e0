#pragma once

#include <optional>

#include "platform/render/bounds.h"
#include "platform/render/gl/gl.h"
#include "platform/render/mesh.h"

namespace dw::gl {

enum class skinning { none, rigid, blended };

/// What a mesh has on the device.
struct mesh_copy {
    mesh_copy(device& gpu, const mesh& source);

    /// The copy that `source` keeps, made now if need be.
    static const mesh_copy& of(device& gpu, const mesh& source);

    geometry m_geometry;
    /// A figure again with one colour to a triangle, which takes a third of the vertices.
    std::optional<geometry> m_coarse;
    bounds m_bounds;
    skinning m_skinning = skinning::none;
};

}  // namespace dw::gl
