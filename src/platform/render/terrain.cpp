/*
 * Cuts the triangles of a block into small facets, then moves, paints and appends them.
 * `add_terrain` brings corners into the world and snaps them, `split` halves triangles until they
 * are small enough, and `add_facet` writes the result. Chance comes from hashes of places, with no
 * state kept between calls, so blocks added separately still fit together. Corners move only after
 * the splitting, which must see the unmoved places.
 */
#include "platform/render/terrain.h"

namespace dw {
namespace {

constexpr float k_grid = 16;  ///< corners are snapped to this many steps a unit, which removes rounding differences
constexpr float k_floor_level = 0.05F;
// Limits one triangle to 4096 facets, even if some edges are still longer than the facet size.
constexpr int k_most_halvings = 12;

/// Three numbers from -1 to 1.
vec3 hash(glm::ivec3 cell) {
    glm::uvec3 v = glm::uvec3(cell) * 1664525U + 1013904223U;
    for (int round = 0; round < 2; ++round) {
        v.x += v.y * v.z;
        v.y += v.z * v.x;
        v.z += v.x * v.y;
        v ^= v >> 16U;
    }
    // The low 16 bits become the number: 0 gives -1 and 65535 gives 1.
    return vec3(v & 0xffffU) / 32767.5F - 1.F;
}

vec3 hash_of_place(vec3 place) { return hash(glm::ivec3(glm::round(place * k_grid))); }

/// Rolls gently over the ground, about once in `size` units.
vec3 swell(vec3 place, float size) {
    const vec2 scaled = vec2(place.x, place.z) / size + 0.37F, share = glm::smoothstep(0.F, 1.F, glm::fract(scaled));
    const ivec2 cell(glm::floor(scaled));
    const auto at = [&](int x, int z) { return hash({cell.x + x, 977, cell.y + z}); };
    return glm::mix(glm::mix(at(0, 0), at(1, 0), share.x), glm::mix(at(0, 1), at(1, 1), share.x), share.y);
}

/// The floor stays just below 0, so that shadows and markers can lie on it.
vec3 nudged(vec3 place) {
    const vec3 jitter = hash_of_place(place), roll = swell(place, 1.7F);
    if (place.y < k_floor_level) return place + flat(jitter * 0.12F + roll * 0.12F) + k_up * (jitter.y - 1) * 0.015F;
    return place + jitter * vec3(0.13F, 0.075F, 0.13F) + roll * vec3(0.2F, 0.1F * place.y, 0.2F);
}

using triangle = std::array<mesh_vertex, 3>;

class faceter {
public:
    faceter(mesh& out, const atmosphere_values& palette, float facet_size)
        : m_out(out), m_palette(palette), m_facet_size(facet_size) {}

    // Only an edge longer than the facet size is cut, and at its middle. Triangles sharing an edge
    // therefore cut it alike and no crack opens, as long as the limit on halvings is not reached.
    void split(triangle corners, int halvings) {
        const auto edge = [&](int i) { return glm::distance(corners[i].m_position, corners[(i + 1) % 3].m_position); };
        const int longest = edge(0) >= std::max(edge(1), edge(2)) ? 0 : edge(1) >= edge(2) ? 1 : 2;
        if (edge(longest) <= m_facet_size || halvings == k_most_halvings) return add_facet(corners);
        // Brings the longest edge to corners 0 and 1. Rotating, unlike swapping, keeps the winding
        // and so the side that the facet faces.
        std::rotate(corners.begin(), corners.begin() + longest, corners.end());
        mesh_vertex middle = corners[0];
        middle.m_position = (corners[0].m_position + corners[1].m_position) / 2.F;
        middle.m_color = (corners[0].m_color + corners[1].m_color) / 2.F;
        split({corners[0], middle, corners[2]}, halvings + 1);
        split({middle, corners[1], corners[2]}, halvings + 1);
    }

private:
    void add_facet(triangle corners) {
        const vec3 centre = (corners[0].m_position + corners[1].m_position + corners[2].m_position) / 3.F;
        const vec3 chance = hash_of_place(centre);
        const bool level = corners[0].m_normal.y > 0.7F, floor = level && centre.y < k_floor_level;
        color paint = level ? m_palette.m_top : m_palette.m_wall;
        if (floor) paint = blend(m_palette.m_floor, m_palette.m_floor_patch, 0.4F + 1.3F * swell(centre, 2.6F).x);
        // Adding the height to x and z lets the shade vary up a wall, since `swell` ignores y.
        if (!floor) paint *= 1 + 0.12F * swell(centre + centre.y, 2.3F).z;
        paint *= 1 + chance.y * (floor ? 0.035F : 0.06F);

        for (mesh_vertex& corner : corners) corner.m_position = nudged(corner.m_position);
        const vec3 origin = corners[0].m_position;
        // Taken from the moved corners and given to all three, so the facet is shaded flat; this
        // is why facets share no vertices.
        const vec3 normal = direction_of(glm::cross(corners[1].m_position - origin, corners[2].m_position - origin));
        for (mesh_vertex& corner : corners) {
            corner.m_normal = floor ? direction_of(normal + flat(chance) * 0.07F) : normal;
            corner.m_joints[0] = 1;
            // The paint's alpha is left out, so the block's own alpha stays.
            corner.m_color *= vec4(vec3(paint), 1);
            // The size is the index of the vertex about to be added, so this must come before it.
            m_out.m_triangles.push_back(uint32_t(m_out.m_vertices.size()));
            m_out.m_vertices.push_back(corner);
        }
    }

    mesh& m_out;
    const atmosphere_values& m_palette;
    float m_facet_size;
};

}  // namespace

// `out` must not be `block`, as the loop would then chase the triangles it appends. Corners snap
// to sixteenths: 2.03 becomes 32.48 steps, then 32, then 2.
void add_terrain(mesh& out, const mesh& block, const mat4& frame, const atmosphere_values& palette, float facet_size) {
    faceter rock(out, palette, facet_size);
    for (size_t first = 0; first + 2 < block.m_triangles.size(); first += 3) {
        triangle corners;
        for (size_t i = 0; i < 3; ++i) {
            corners[i] = block.m_vertices[block.m_triangles[first + i]];
            corners[i].m_position = glm::round(vec3(frame * vec4(corners[i].m_position, 1)) * k_grid) / k_grid;
        }
        rock.split(corners, 0);
    }
}

}  // namespace dw
