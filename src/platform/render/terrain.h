#pragma once

#include "platform/render/light.h"
#include "platform/render/mesh.h"

namespace dw {

/// Turns the plain blocks of a map into rock, appending to `out`.
///
/// Triangles are halved until no edge is longer than `facet_size`, and every corner is then nudged by a function of
/// its place in the world alone. So pieces that touched still touch, and no two look alike.
void add_terrain(mesh& out, const mesh& block, const mat4& frame, const atmosphere_values& palette, float facet_size);

}  // namespace dw
