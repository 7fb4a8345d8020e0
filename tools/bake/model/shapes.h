#pragma once

#include "platform/base/math.h"

#include <vector>

/// The solids that recipes are built from, each about its own origin.
namespace dw::recipe {

/// Flat convex faces; a face looks toward the side from which its corners run clockwise.
using solid = std::vector<std::vector<vec3>>;

/// Centred. `taper` scales the top in x and z.
solid make_box(vec3 size, float bevel, vec2 taper);
/// Turns a profile of (radius, height), given from the bottom up, about y. A full turn is closed at both ends.
solid make_lathe(const std::vector<vec2>& profile, int sides, float arc);
solid make_sphere(vec3 radii, int sides);
/// A ball of 20 triangles, or of 80 when `fine`.
solid make_rock(vec3 radii, bool fine);
solid make_torus(float radius, float thickness, int sides);
/// Sweeps a polygon through points of (x, y, z, radius).
solid make_tube(const std::vector<vec4>& path, int sides);
/// An outline in the xy plane, all of it in sight of its centre, made `depth` thick: evenly, or only at the centre.
solid make_plate(std::vector<vec2> outline, float depth, bool sharp);

}  // namespace dw::recipe
