/*
 * Computes a sheet of white shapes, pixel by pixel, and builds the quads that refer to it. A
 * shape's number in `sprite_shape` decides its cell, counted along the rows from the bottom left.
 * `make_sprite_sheet`, `uv_of` and `is_crisp` each work out that layout for themselves and must
 * agree on it. `sprite_list` then adds single sprites or ribbons, whose corners take their texture
 * coordinates from `uv_of`.
 */
#include "platform/render/sprites.h"

#include <cmath>

namespace dw {
namespace {

// Also the number of rows: the 16 cells are just enough for the 16 shapes, so one more needs a
// larger grid.
constexpr int k_columns = 4;
constexpr int k_cell = 128;
constexpr float k_margin = 2;  ///< pixels left clear around each shape, so that filtering never mixes two

// Takes a signed distance, negative within the shape: 1 at `-softness`, 0.5 on the edge and 0 at
// `softness`.
float inside(float distance, float softness = 0.025f) { return glm::smoothstep(softness, -softness, distance); }
float band(float distance, float half_width) { return inside(std::abs(distance) - half_width); }
// Squared, so halfway out leaves 0.25. Beyond 1 the square would rise again, hence the cut to 0.
float falloff(float share) { return share < 1 ? (1 - share) * (1 - share) : 0; }

float rune(float radius, float angle) {
    float lines = std::max(band(radius - 0.95f, 0.018f), band(radius - 0.74f, 0.01f));
    // The sine peaks 12 times in a turn, which sets 12 dashes between the two circles.
    if (std::sin(angle * 12) > 0.3f) lines = std::max(lines, band(radius - 0.845f, 0.035f));
    if (radius < 0.74f)
        lines = std::max(lines, 0.8f * band(radius - 0.5f - 0.2f * std::abs(std::cos(angle * 4)), 0.012f));
    return std::max(lines, 0.12f * inside(radius - 0.95f));
}

/// A crescent over the top, thickest in the middle, with a bright outer edge.
float crescent(float radius, float angle) {
    // The cosine reaches 0 near an angle of 1.653, so the test below also keeps the division by
    // `along` from meeting 0.
    const float along = std::max(0.f, std::cos(angle * 0.95f));
    if (std::abs(angle) > 1.65f || along <= 0) return 0;
    return inside(radius - 0.95f) * falloff(std::max(0.f, 0.9f - radius) / (0.6f * along)) * std::min(1.f, along * 3);
}

/// How much of the shape covers `p`, which runs from -1 to 1.
float coverage(sprite_shape shape, vec2 p) {
    // With x given first, the angle is 0 at the top and grows toward the right.
    const float radius = glm::length(p), angle = std::atan2(p.x, p.y);
    const vec2 a = glm::abs(p);
    const float box = std::max(a.x, a.y);
    switch (shape) {
        case sprite_shape::glow: return falloff(radius);
        case sprite_shape::disc: return inside(radius - 0.95f);
        case sprite_shape::ring: return inside(radius - 0.95f) * falloff(std::max(0.f, 0.9f - radius) / 0.35f);
        // The points reach 0.81 along the axes, as the root of 0.81 is 0.9. The sum is 1.5 at the
        // centre, which `to_rgba8` cuts to 1.
        case sprite_shape::star: return inside(std::sqrt(a.x) + std::sqrt(a.y) - 0.9f, 0.12f) + 0.5f * falloff(radius);
        case sprite_shape::streak: return inside(a.x + a.y * a.y - 0.7f, 0.3f);
        case sprite_shape::smoke:
            return inside(radius - 0.68f - 0.07f * std::sin(angle * 5) - 0.04f * std::cos(angle * 3), 0.2f);
        case sprite_shape::square: return inside(box - 0.95f);
        case sprite_shape::shard:
            return inside(std::max({-p.y - 0.6f + 0.3f * p.x, p.x + 0.6f * p.y - 0.55f, 0.35f * p.y - p.x - 0.55f}));
        case sprite_shape::frame:
            // Full strength only near the corners, where both coordinates are large; the rest is a
            // faint fill that grows toward the edges.
            return inside(box - 0.96f) * (box > 0.84f && std::min(a.x, a.y) > 0.4f ? 1 : 0.25f * box * box);
        case sprite_shape::arc: return crescent(radius, angle);
        case sprite_shape::rune: return rune(radius, angle);
        case sprite_shape::flame:
            return inside(glm::length(vec2(p.x * (1.5f + std::max(0.f, p.y + 0.3f) * 1.6f), p.y)) - 0.75f, 0.22f);
        case sprite_shape::plus: return inside(std::max(box - 0.9f, std::min(a.x, a.y) - 0.28f));
        case sprite_shape::shadow: return inside(radius - 0.76f, 0.22f);
        // Ribbons sample this along y = 0 only, where the second factor is 1 and the middle fifth
        // is solid.
        case sprite_shape::beam: return std::min(1.f, 1.6f * falloff(a.x)) * glm::smoothstep(1.f, 0.f, a.y);
        case sprite_shape::arrow: return inside(a.x - 0.85f) * band(p.y + a.x - 0.45f, 0.35f);
    }
    return 0;
}

// Maps -1 and 1 to the margin's inner edge: the left of `disc`, in column 1, falls on pixel 130 of
// 512, which is 128 + 2.
vec2 uv_of(sprite_shape shape, vec2 p) {
    const vec2 cell(int(shape) % k_columns, int(shape) / k_columns);
    return (cell + 0.5f + p * (0.5f - k_margin / k_cell)) / float(k_columns);
}

}  // namespace

std::shared_ptr<texture> make_sprite_sheet() {
    constexpr int k_side = k_columns * k_cell;
    auto sheet = std::make_shared<texture>(k_side, k_side);
    for (int y = 0; y < k_side; ++y)
        for (int x = 0; x < k_side; ++x) {
            const auto shape = sprite_shape(y / k_cell * k_columns + x / k_cell);
            // Measured at pixel centres: in a cell, pixel 1 gives -1.008 and is margin, pixel 2
            // gives -0.992 and is drawn.
            const vec2 p = (vec2(x % k_cell, y % k_cell) + 0.5f - k_cell / 2.f) / (k_cell / 2.f - k_margin);
            const bool in_margin = std::max(std::abs(p.x), std::abs(p.y)) > 1;
            sheet->pixels()[size_t(y) * k_side + x] = to_rgba8({1, 1, 1, in_margin ? 0 : coverage(shape, p)});
        }
    return sheet;
}

bool is_crisp(const sprite_vertex& corner) {
    using enum sprite_shape;
    // Cutting off the fraction finds the right cell for any corner, because the margin keeps even
    // the far ones short of the next cell.
    const ivec2 cell(corner.m_uv * float(k_columns));
    const auto shape = sprite_shape(cell.y * k_columns + cell.x);
    return shape == disc || shape == ring || shape == frame || shape == arc || shape == rune || shape == arrow;
}

// Half-transparent white gives colour 0.5 either way, but alpha 0.5 when covering and 0 when
// additive, so that the blend leaves what is behind at full strength.
rgba8 sprite_color(vec4 tint, float additive) { return to_rgba8({vec3(tint) * tint.w, tint.w * (1 - additive)}); }

void sprite_list::add(sprite_shape shape, vec3 centre, vec3 right, vec3 up, rgba8 tint) {
    for (const vec2 p : {vec2(-1, -1), vec2(-1, 1), vec2(1, 1), vec2(1, -1)})
        m_vertices.push_back({centre + right * p.x + up * p.y, uv_of(shape, p), tint});
}

void sprite_list::add_ribbon(std::span<const ribbon_point> points) {
    const auto edge = [&](size_t i, float side) {
        // The direction comes from the neighbours on both sides, or from one at the ends. Quads
        // that meet at a point thus share its edge and leave no gap.
        const vec3 along = points[std::min(i + 1, points.size() - 1)].m_position - points[i ? i - 1 : 0].m_position;
        const vec3 across = glm::cross(along, m_eye - points[i].m_position);
        // Where the band runs straight at the eye or its points coincide, `across` is zero; the
        // floor prevents a division by 0 and the band has no width there.
        const float reach = side * points[i].m_width / 2 / std::max(glm::length(across), 1e-6f);
        return sprite_vertex{points[i].m_position + across * reach, uv_of(sprite_shape::beam, {side, 0}),
                             points[i].m_color};
    };
    // Written as `i + 1` because `size() - 1` would wrap round for an empty span. Fewer than two
    // points add nothing.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        m_vertices.insert(m_vertices.end(), {edge(i, -1), edge(i + 1, -1), edge(i + 1, 1), edge(i, 1)});
}

}  // namespace dw
