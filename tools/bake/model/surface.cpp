/*
 * Turns one shape statement into triangles. The verb picks an entry in a table, whose maker reads
 * the statement through `reading` and returns flat faces about the shape's own origin. `add_shape`
 * then roughens, places and colours each face and passes it as a fan to `add_triangle`, which sets
 * the normals and merges equal vertices. `shape_options` reads the same table, so the options a
 * verb accepts stand beside the maker that uses them. The same `dice` serves the reading, the salt
 * and the face shades, so one more draw changes the look of whatever follows.
 */
#include "bake/model/surface.h"

#include "bake/model/shapes.h"

#include <algorithm>
#include <cmath>

namespace dw::recipe {
namespace {

struct shape_kind {
    std::set<std::string> m_options;
    solid (*m_make)(const reading&);
};

// Two profile points, base and tip. With `tip` left at 0 the sides meet in a point; otherwise it
// is the radius of the upper end.
solid cone(const reading& in) {
    return make_lathe({{in.number(0), 0}, {in.option("tip", 0.f), in.number(1)}}, in.sides(6), 360);
}

// Widest at 62% of its height: radius 1 and height 2 give radius 0.6 at 0, 1 at 1.24 and 0 at 2.
solid crystal(const reading& in) {
    const float radius = in.number(0), height = in.number(1);
    return make_lathe({{radius * 0.6f, 0}, {radius, height * 0.62f}, {0, height}}, in.sides(5), 360);
}

// Keeps x, y and z of each corner. The fourth number is a brightness, which `add_shape` reads for
// itself.
solid face(const reading& in) {
    solid one(1);
    for (const vec4& corner : in.points<4>(3)) one[0].emplace_back(corner);
    return one;
}

const std::map<std::string, shape_kind> k_shapes = {
    {"box",
     {{"bevel", "taper"},
      [](const reading& in) { return make_box(in.triple(0), in.option("bevel", 0.f), in.option("taper", vec2(1))); }}},
    {"sphere", {{"sides"}, [](const reading& in) { return make_sphere(in.triple(0), in.sides(8)); }}},
    {"rock", {{"fine"}, [](const reading& in) { return make_rock(in.triple(0), in.option("fine", 0.f) > 0); }}},
    {"lathe",
     {{"sides", "arc"},
      [](const reading& in) { return make_lathe(in.points<2>(2), in.sides(8), in.option("arc", 360.f)); }}},
    {"cone", {{"sides", "tip"}, cone}},
    {"crystal", {{"sides"}, crystal}},
    {"torus", {{"sides"}, [](const reading& in) { return make_torus(in.number(0), in.number(1), in.sides(10)); }}},
    {"tube", {{"sides"}, [](const reading& in) { return make_tube(in.points<4>(2), in.sides(5)); }}},
    {"plate",
     {{"depth"}, [](const reading& in) { return make_plate(in.points<2>(3), in.option("depth", 0.05f), false); }}},
    {"blade",
     {{"depth"}, [](const reading& in) { return make_plate(in.points<2>(3), in.option("depth", 0.06f), true); }}},
    {"face", {{}, face}},
};

/// The same push for the same point, so that faces which share a corner stay joined.
vec3 roughened(vec3 point, float amount, float salt) {
    // Points are told apart in steps of 1/500, so corners that differ by rounding alone usually
    // get one seed: 0.0999 and 0.1001 both fall in cell 50.
    const glm::ivec3 cell(glm::round(point * 500.f));
    dice local(std::to_string(cell.x * 7919 + cell.y * 104729 + cell.z * 611953 + int(salt)));
    // Three separate declarations fix the order of the draws; as arguments of one constructor call
    // their order would be up to the compiler.
    const float x = local.between(-1, 1), y = local.between(-1, 1), z = local.between(-1, 1);
    return point + vec3(x, y, z) * amount;
}

/// Adds a triangle, sharing the vertices since `first` that are the same. A sliver is dropped.
void add_triangle(mesh& target, size_t first, std::array<mesh_vertex, 3> corners) {
    const vec3 origin = corners[0].m_position;
    const vec3 across = glm::cross(corners[1].m_position - origin, corners[2].m_position - origin);
    // The negated test also drops a triangle whose area is not a number. Without it, `normalize`
    // would divide by a length near zero.
    if (!(glm::length(across) > 1e-7f)) return;
    for (mesh_vertex& corner : corners) {
        corner.m_normal = glm::normalize(across);
        auto& all = target.m_vertices;
        const auto same = std::find_if(all.begin() + long(first), all.end(), [&](const mesh_vertex& other) {
            return other.m_position == corner.m_position && glm::dot(other.m_normal, corner.m_normal) > 0.999f;
        });
        // The index is taken before the push: for a new vertex it equals the old size, which is
        // the slot that the push fills. The push may also invalidate `same`, so it comes last.
        target.m_triangles.push_back(uint32_t(same - all.begin()));
        if (same == all.end()) all.push_back(corner);
    }
}

}  // namespace

std::optional<std::set<std::string>> shape_options(const std::string& verb) {
    const auto found = k_shapes.find(verb);
    if (found == k_shapes.end()) return std::nullopt;
    std::set<std::string> options = found->second.m_options;
    // `add_shape` reads `top` itself for all shapes, so it is not listed in the table.
    options.insert("top");
    return options;
}

// The verb must be in the table, as `at` throws for others, and the maker must return at least one
// corner, since the height range starts from `faces[0][0]`.
void add_shape(mesh& target, const statement& line, const scope& where, dice& chance) {
    const reading in(line, where, chance);
    const solid faces = k_shapes.at(line.m_verb).m_make(in);
    const std::vector<vec4> shaded_corners = line.m_verb == "face" ? in.points<4>(3) : std::vector<vec4>();
    const vec3 top_color = in.option("top", where.m_color);
    const bool inside_out = glm::determinant(where.m_frame) < 0;
    // Drawn once for the whole shape: its faces then push a shared corner alike, while another
    // shape with the same corners is roughened differently.
    const float salt = chance.between(0, 1e6f);
    float low = faces[0][0].y, high = low;
    for (const auto& corners : faces)
        for (const vec3& corner : corners) {
            low = std::min(low, corner.y);
            high = std::max(high, corner.y);
        }

    for (const auto& corners : faces) {
        const float facet = 1 + chance.between(-where.m_vary, where.m_vary);
        std::vector<mesh_vertex> polygon(corners.size());
        for (size_t i = 0; i < corners.size(); ++i) {
            // Measured in the shape's own space, before roughening and the frame. With corners
            // from 0 to 2, y = 0.5 gives a quarter of the way to the top colour. A flat shape has
            // no range to divide by and keeps the base colour.
            const float height = high > low ? (corners[i].y - low) / (high - low) : 0;
            const float shade = shaded_corners.empty() ? facet : facet * shaded_corners[i].w;
            polygon[i].m_position = where.m_frame * vec4(roughened(corners[i], where.m_rough, salt), 1);
            polygon[i].m_color = vec4(glm::clamp(glm::mix(where.m_color, top_color, height) * shade, 0.f, 1.f), 1);
            polygon[i].m_glow = where.m_glow;
            polygon[i].m_joints[0] = uint8_t(where.m_bone);
        }
        // A mirroring frame flips the winding, so the corners are reversed to keep the face
        // looking outward.
        if (inside_out) std::ranges::reverse(polygon);
        // Vertices merge within one face, not across faces, so edges stay hard and each face keeps
        // its own shade.
        const size_t first = target.m_vertices.size();
        // A fan from corner 0, which needs a convex face: four corners give (0, 1, 2) and (0, 2,
        // 3).
        for (size_t i = 2; i < polygon.size(); ++i)
            add_triangle(target, first, {polygon[0], polygon[i - 1], polygon[i]});
    }
}

}  // namespace dw::recipe
