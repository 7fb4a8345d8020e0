#pragma once

#include "platform/base/math.h"

#include <memory>

namespace dw {

struct asset_file;

enum class surface_kind {
    solid,
    /// Map rock and floor: cut into facets, nudged by position and painted in the atmosphere's colours.
    terrain,
    translucent,
    additive,
};

/// How a mesh is drawn: an asset such as `<material surface="translucent" color="#80c0ff60" glow="0.5"/>`.
struct material {
    static std::shared_ptr<material> load(const asset_file& file);

    surface_kind m_surface = surface_kind::solid;
    color m_color = k_white;  ///< multiplies the vertex colours
    float m_glow = 0;         ///< the least glow of any vertex
};

}  // namespace dw
