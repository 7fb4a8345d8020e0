/*
 * Builds solids as lists of faces, each a loop of corners. Most makers describe a shape as a stack
 * of loops, taken from a turned profile, a rectangle, a path or an outline, and let skin join them
 * with quads. Loops in one stack need equally many corners and the same way round, or the faces
 * twist or look inward. make_rock lists its triangles itself.
 */
#include "bake/model/shapes.h"

#include <algorithm>
#include <cmath>

namespace dw::recipe {
namespace {

using loop = std::vector<vec3>;

loop reversed(loop points) {
    std::ranges::reverse(points);
    return points;
}

/// Joins loops of equal length with quads.
solid skin(const std::vector<loop>& loops, bool closed, bool capped) {
    solid faces;
    const size_t count = loops[0].size();
    for (size_t level = 0; level + 1 < loops.size(); ++level) {
        const loop &low = loops[level], &high = loops[level + 1];
        for (size_t i = 0; i < (closed ? count : count - 1); ++i)
            faces.push_back({low[i], low[(i + 1) % count], high[(i + 1) % count], high[i]});
    }
    if (capped) {
        // The first loop is turned over so that the two caps look away from each other.
        faces.push_back(reversed(loops.front()));
        faces.push_back(loops.back());
    }
    return faces;
}

/// A full circle starts half a side round, so that a flat faces forward; an arc is centred on the back.
std::vector<loop> turn(const std::vector<vec2>& profile, int sides, float arc) {
    const bool full = arc >= 360;
    std::vector<loop> loops;
    for (const vec2 point : profile) {
        loop& around = loops.emplace_back();
        // An arc needs one more point than it has sides, while a full circle closes onto its
        // first. A full circle of 4 gives 45, 135, 225 and 315 degrees; an arc of 180 in 2 sides
        // gives 90, 180 and 270.
        for (int i = 0; i < (full ? sides : sides + 1); ++i) {
            const float angle = glm::radians(full ? (i + 0.5f) * 360 / sides : 180 - arc / 2 + i * arc / sides);
            around.emplace_back(point.x * std::sin(angle), point.y, point.x * std::cos(angle));
        }
    }
    return loops;
}

solid scaled(solid faces, vec3 factor) {
    for (auto& face : faces)
        for (vec3& corner : face) corner *= factor;
    return faces;
}

// Gives eight corners even when `cut` is 0 and pairs coincide, so that it can be joined to a
// rectangle with cut corners.
loop rectangle(vec2 half, float y, float cut) {
    const float x = half.x, z = half.y;
    return {{x - cut, y, z},  {x, y, z - cut},  {x, y, cut - z},  {x - cut, y, -z},
            {cut - x, y, -z}, {-x, y, cut - z}, {-x, y, z - cut}, {cut - x, y, z}};
}

}  // namespace

solid make_box(vec3 size, float bevel, vec2 taper) {
    const vec2 low = vec2(size.x, size.z) / 2.f, high = low * taper;
    const float y = size.y / 2;
    if (bevel <= 0) return skin({rectangle(low, -y, 0), rectangle(high, y, 0)}, true, true);
    // For a height of 2 and a bevel of 0.25 the loops lie at -1, -0.75, 0.75 and 1, the outer two
    // drawn in by the bevel.
    return skin({rectangle(low - bevel, -y, 0), rectangle(low, bevel - y, bevel), rectangle(high, y - bevel, bevel),
                 rectangle(high - bevel, y, 0)},
                true, true);
}

solid make_lathe(const std::vector<vec2>& profile, int sides, float arc) {
    if (arc >= 360) return skin(turn(profile, sides, arc), true, true);
    solid faces = skin(turn(profile, sides, arc), false, false);
    // The loop reads a copy, because push_back may move the faces while they are being walked.
    for (const auto& face : solid(faces)) faces.push_back(reversed(face));  // an open shell shows its inside too
    return faces;
}

solid make_sphere(vec3 radii, int sides) {
    const int bands = sides / 2 + 1;
    std::vector<vec2> profile;
    for (int i = 0; i <= bands; ++i) {
        const float angle = glm::radians(180.f * i / bands);
        // The poles get a radius of exactly 0, which the sine of 180 degrees would miss by
        // rounding.
        profile.emplace_back(i % bands ? std::sin(angle) : 0, -std::cos(angle));
    }
    return scaled(make_lathe(profile, sides, 360), radii);
}

solid make_rock(vec3 radii, bool fine) {
    // Ten corners 36 degrees apart, alternately high and low, make an icosahedron with the two
    // poles: five steps of four triangles, 20 in all.
    const auto corner = [](int i, float y) {
        const float angle = glm::radians(36.f * (i % 10));
        return glm::normalize(vec3(2 * std::sin(angle), y, 2 * std::cos(angle)));
    };
    solid faces;
    for (int i = 0; i < 10; i += 2) {
        const vec3 a = corner(i, 1), b = corner(i + 1, -1), c = corner(i + 2, 1), d = corner(i + 3, -1);
        faces.insert(faces.end(), {{a, c, {0, 1, 0}}, {a, b, c}, {b, d, c}, {d, b, {0, -1, 0}}});
    }
    if (!fine) return scaled(faces, radii);
    solid split;
    for (const auto& f : faces) {
        // Edge midpoints are pushed out to the unit sphere, so `radii` can be applied only after
        // the split into 80 triangles.
        const vec3 a = glm::normalize(f[0] + f[1]), b = glm::normalize(f[1] + f[2]), c = glm::normalize(f[2] + f[0]);
        split.insert(split.end(), {{f[0], a, c}, {a, f[1], b}, {c, b, f[2]}, {a, b, c}});
    }
    return scaled(split, radii);
}

solid make_torus(float radius, float thickness, int sides) {
    const float r = radius, t = thickness;
    // The first point stands again at the end, which closes the diamond-shaped cross-section
    // without caps.
    return skin(turn({{r, -t}, {r + t, 0}, {r, t}, {r - t, 0}, {r, -t}}, sides, 360), true, false);
}

solid make_tube(const std::vector<vec4>& path, int sides) {
    std::vector<loop> loops;
    vec3 across(0);
    for (size_t i = 0; i < path.size(); ++i) {
        const vec3 along = glm::normalize(vec3(path[std::min(i + 1, path.size() - 1)] - path[i ? i - 1 : 0]));
        // A start axis nearly parallel to the path would leave almost nothing once the next line
        // takes that part away.
        if (i == 0) across = std::abs(along.x) < 0.9f ? vec3(1, 0, 0) : vec3(0, 0, 1);
        across = glm::normalize(across - along * glm::dot(across, along));  // carried along, so the tube never twists
        const vec3 front = glm::cross(across, along);
        loop& around = loops.emplace_back();
        for (int side = 0; side < sides; ++side) {
            const float angle = glm::radians((side + 0.5f) * 360 / sides);
            around.push_back(vec3(path[i]) + (across * std::sin(angle) + front * std::cos(angle)) * path[i].w);
        }
    }
    return skin(loops, true, true);
}

solid make_plate(std::vector<vec2> outline, float depth, bool sharp) {
    vec2 centre(0);
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        centre += a / float(outline.size());
        area += a.x * b.y - a.y * b.x;
    }
    // The sides look outward only when the outline runs anticlockwise, which a positive area
    // shows.
    if (area < 0) std::ranges::reverse(outline);
    // With `sharp` the two middle loops meet halfway, so the plate thins to an edge. The end loops
    // shrink to the centre and close both faces as fans, so skin needs no caps.
    const float half = depth / 2, rim = sharp ? 0 : half;
    std::vector<loop> loops(4);
    for (const vec2 point : outline) {
        loops[0].emplace_back(centre, -half);
        loops[1].emplace_back(point, -rim);
        loops[2].emplace_back(point, rim);
        loops[3].emplace_back(centre, half);
    }
    return skin(loops, true, false);
}

}  // namespace dw::recipe
