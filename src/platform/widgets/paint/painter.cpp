/*
 * Turns each shape into a convex polygon, moves it to window pixels, cuts it against the limits in
 * force and appends it as triangles to the frame's lists. The shape methods pick atlas cells and
 * colours, then pass through `add_polygon`, which applies the pen. They share `m_polygon` as a
 * work buffer, so one shape must be finished before the next is started. `begin` has to come first
 * in a frame, since it lays down the window's own limits, to which `clip` adds more.
 */
#include "platform/widgets/paint/painter.h"

#include <algorithm>
#include <cmath>

namespace dw {
namespace {

constexpr float k_texel = 1.f / atlas::k_size;
constexpr int k_largest_shape = 400;
// Every glow stretches this one quarter, whatever its reach, so glows take up a single cell.
constexpr int k_soft_radius = 96;
constexpr int k_ellipse_sides = 32;
/// From this many pixels on, a plain area is worth a batch of its own.
constexpr float k_large_area = 12000;
// How many limits `begin` sets. A longer `m_edges` means that a clip is in force.
constexpr size_t k_window_edges = 4;
/// Above this size a third of a pixel no longer shows in the spacing of letters.
constexpr int k_finely_placed_below = 34;

// The clamp matters because brightness may exceed 1: 1.2 would become 306 and wrap round to 50.
std::array<std::uint8_t, 4> to_bytes(const color& paint) {
    const auto byte = [](float value) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255));
    };
    return {byte(paint.r), byte(paint.g), byte(paint.b), byte(paint.a)};
}

color premultiplied(const color& paint) { return {vec3(paint) * paint.a, paint.a}; }

}  // namespace

// The line is fixed in window pixels at once, so a later change of pen does not move it. The
// normal is the direction turned a quarter to the left: from (0, 0) to (10, 0) it is (0, 10),
// which keeps y >= 0. Its length does not matter, as only signs and ratios of depths are used.
void painter::clip::keep_left_of(vec2 from, vec2 to) {
    const placement& space = m_painter.m_pen.to_window;
    const vec2 start = space.outward(from), along = space.outward(to) - start;
    const vec2 normal{-along.y, along.x};
    m_painter.m_edges.push_back({normal, glm::dot(normal, start)});
}

void painter::clip::keep_inside(const area& box) {
    // Counterclockwise with y up, so that the inside lies to the left of every side.
    const std::array<vec2, 4> corners{box.min, box.point({1, 0}), box.max, box.point({0, 1})};
    // A box without width or height has no direction along that side, and must still keep nothing.
    if (box.size().x <= 0 || box.size().y <= 0) m_painter.m_edges.push_back({vec2(0), 1});
    for (size_t i = 0; i < corners.size(); ++i) keep_left_of(corners[i], corners[(i + 1) % corners.size()]);
}

// Approximates the ellipse by a polygon with its corners on the rim, which at the middle of a side
// falls short by about half a percent of the radius.
void painter::clip::keep_inside_ellipse(const area& box) {
    const auto rim = [&](int side) {
        const float angle = 2 * k_pi * float(side) / k_ellipse_sides;
        return box.centre() + box.size() / 2.f * vec2(std::cos(angle), std::sin(angle));
    };
    for (int side = 0; side < k_ellipse_sides; ++side) keep_left_of(rim(side), rim(side + 1));
}

void painter::begin(vec2 window, float pixels_per_unit) {
    // Cells may only be dropped here, before any vertex of the new frame refers to them.
    if (m_atlas.is_full()) m_atlas.clear();
    m_pixels_per_unit = pixels_per_unit;
    m_window = window;
    m_covers_window = false;
    m_pen = {};
    // All normals point inwards. In a window 800 wide the third limit reads -x >= -800, that is x
    // <= 800.
    m_edges = {{{1, 0}, 0}, {{0, 1}, 0}, {{-1, 0}, -window.x}, {{0, -1}, -window.y}};
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
}

bool painter::reaches(const area& box) const {
    const area shown = m_pen.to_window.outward(box);
    // Tests only the corner that lies furthest along each normal; if that one is outside, so is
    // the whole box. The answer may be true for a box that still misses the kept area, as each
    // limit is tested alone.
    return std::ranges::all_of(m_edges, [&](const edge& limit) {
        const vec2 furthest{limit.normal.x > 0 ? shown.max.x : shown.min.x,
                            limit.normal.y > 0 ? shown.max.y : shown.min.y};
        return glm::dot(limit.normal, furthest) >= limit.offset;
    });
}

vec2 painter::solid_uv() {
    const atlas_cell& cell = m_atlas.solid();
    // Two pixels in from the cell's corner, so that linear filtering does not mix in what lies
    // before it.
    return vec2(cell.x + 2, cell.y + 2) * k_texel;
}

float painter::scale() const {
    return std::min(glm::length(m_pen.to_window.x_axis), glm::length(m_pen.to_window.y_axis));
}

area painter::snapped(const area& box) const {
    const placement& space = m_pen.to_window;
    if (!space.is_upright()) return box;
    const vec2 min = glm::round(space.outward(box.min));
    // Position and size are rounded apart, so a moving box keeps its width: 10.4 to 30.8 becomes
    // 10 to 30, and 10.6 to 31 becomes 11 to 31. Taking off the origin leaves the size free of the
    // placement's shift.
    return {space.inward(min), space.inward(min + glm::round(space.outward(box.size()) - space.origin))};
}

void painter::rounded(const area& box, float radius, const shade& paint, float border) {
    const float pixels = scale();
    if (pixels <= 0 || (paint.top.a <= 0 && paint.bottom.a <= 0)) return;
    const area shown = snapped(box);
    const float half = std::min(shown.size().x, shown.size().y) / 2;
    if (half <= 0) return;
    if (radius <= 0 && border <= 0) return fill(shown, paint);
    // Sizes come from templates, so they are held to what the atlas can take before they become whole pixels.
    constexpr auto k_largest = static_cast<float>(k_largest_shape);
    // Half-pixel steps keep the number of different rings in the atlas low: 1.28 pixels become
    // 1.5.
    const float thickness = border > 0 ? std::clamp(std::round(border * pixels * 2) / 2, 1.f, k_largest - 1) : 0;
    // The radius leaves room for the ring within it, even when the box has square corners: a
    // thickness of 1.5 asks for at least 3 pixels.
    const float wanted =
        std::min(std::max({std::round(std::min(radius, half) * pixels), std::ceil(thickness) + 1, 1.f}), k_largest);
    const atlas_cell& quarter = m_atlas.corner(static_cast<int>(wanted), thickness);
    sliced(shown, std::min(wanted / pixels, half), quarter, paint, border > 0);
}

void painter::soft(const area& box, float reach, const color& paint) {
    const float half = std::min(box.size().x, box.size().y) / 2;
    if (paint.a > 0 && half > 0)
        sliced(box, std::min(reach, half), m_atlas.soft_corner(k_soft_radius), {paint, paint}, false);
}

// Cuts the box into three by three pieces that share one quarter, mirrored for each corner. The
// sides stretch the quarter's extra row or column, and a hollow box leaves out its middle.
void painter::sliced(const area& box, float reach, const atlas_cell& quarter, const shade& paint, bool hollow) {
    const std::array xs{box.min.x, box.min.x + reach, box.max.x - reach, box.max.x};
    const std::array ys{box.min.y, box.min.y + reach, box.max.y - reach, box.max.y};
    // Texels from the cell's inner corner: the rim, the round's centre, and the middle of the row that is stretched.
    const float rim = float(quarter.width);
    const std::array<vec2, 3> spans{vec2(rim, 1), vec2(0.5f), vec2(1, rim)};
    // Atlas rows run downwards, so the quarter's inner corner is at its bottom left and going out
    // to the rim lowers v.
    const vec2 inner(quarter.x, quarter.y + quarter.height);
    const auto paint_at = [&](float y) { return glm::mix(paint.bottom, paint.top, (y - box.min.y) / box.size().y); };

    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const area piece{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}};
            if (piece.size().x < 1e-3f || piece.size().y < 1e-3f || (hollow && row == 1 && column == 1)) continue;
            const area uv{(inner + vec2(spans[column].x, -spans[row].x)) * k_texel,
                          (inner + vec2(spans[column].y, -spans[row].y)) * k_texel};
            const shade piece_paint{paint_at(piece.max.y), paint_at(piece.min.y)};
            // The middle goes through `fill`, which may take it out of the texture or find that it
            // covers the window.
            row == 1 && column == 1 ? fill(piece, piece_paint) : quad(piece, uv, piece_paint, nullptr);
        }
    }
}

void painter::picture(const area& box, const texture& source, const area& part, const color& tint) {
    quad(box, part, {tint, tint}, &source);
}

void painter::letter(const glyph& shape, vec2 at, float size, const color& paint, float outline) {
    const float pixels = scale();
    // A text that swells for a moment is stretched, so that a punch does not fill the atlas with sizes.
    const float drawn_scale = std::min(pixels, m_pixels_per_unit);
    const int em = std::min(int(std::lround(size * drawn_scale)), k_largest_shape);
    if (em < 2 || paint.a <= 0) return;

    int third = 0;
    if (m_pen.to_window.is_upright()) {
        const vec2 exact = m_pen.to_window.outward(at);
        // The sixth centres the range on the three steps: 12.4 gives 12 and one third, 12.9 gives
        // 13 and none. Just below a whole pixel the rounding can reach -1, hence the clamp.
        const vec2 whole{std::floor(exact.x + 1.f / 6), std::round(exact.y)};
        if (em < k_finely_placed_below)
            third = std::clamp(static_cast<int>(std::lround((exact.x - whole.x) * 3)), 0, 2);
        at = m_pen.to_window.inward(whole);
    }
    const float width =
        outline > 0 ? std::clamp(std::round(outline * drawn_scale * 2) / 2, 1.f, static_cast<float>(em)) : 0;
    const atlas_cell& cell = m_atlas.letter(shape, em, third, width);
    if (cell.width == 0) return;
    // Divided by the scale the glyph was drawn at, not the pen's: at 3 pixels per unit with a
    // canvas of 2, the quad comes out 1.5 times as large as its cell.
    const vec2 low = at + vec2(cell.left, cell.top - cell.height) / drawn_scale;
    const area uv{vec2(cell.x, cell.y + cell.height) * k_texel, vec2(cell.x + cell.width, cell.y) * k_texel};
    quad({low, low + vec2(cell.width, cell.height) / drawn_scale}, uv, {paint, paint}, nullptr);
}

void painter::triangle(const std::array<vec2, 3>& corners, const std::array<color, 3>& paints) {
    m_polygon.clear();
    for (size_t i = 0; i < corners.size(); ++i) m_polygon.push_back({corners[i], solid_uv(), premultiplied(paints[i])});
    add_polygon(nullptr, e_fill::plain);
}

void painter::polygon(std::span<const corner> corners, const texture* source) {
    // A copy, as `add_polygon` moves and cuts the corners in place.
    m_polygon.assign(corners.begin(), corners.end());
    add_polygon(source);
}

void painter::fill(const area& box, const shade& paint) {
    const area shown = m_pen.to_window.outward(box);
    const bool opaque = std::min(paint.top.a, paint.bottom.a) * m_pen.alpha >= 1;
    // Any clip or rotation rules this out. Half a pixel of slack absorbs rounding at the window's
    // border.
    const bool whole_window = m_edges.size() == k_window_edges && m_pen.to_window.is_upright() &&
                              shown.grown(0.5f).contains(vec2(0)) && shown.grown(0.5f).contains(m_window);
    // What was painted before is hidden, so it is dropped before this box is added as the first
    // batch.
    if (opaque && whole_window) {
        m_covers_window = true;
        m_vertices.clear();
        m_indices.clear();
        m_batches.clear();
    }
    const bool large = shown.size().x * shown.size().y >= k_large_area && !m_pen.grey;
    // The solid cell is needed even for large areas' small siblings and for grey ones, whose
    // shaders do sample the atlas.
    set_quad(box, {solid_uv(), solid_uv()}, paint);
    add_polygon(nullptr, !large ? e_fill::textured : opaque ? e_fill::opaque : e_fill::plain);
}

void painter::quad(const area& box, const area& uv, const shade& paint, const texture* source) {
    set_quad(box, uv, paint);
    add_polygon(source);
}

void painter::set_quad(const area& box, const area& uv, const shade& paint) {
    const color top = premultiplied(paint.top), bottom = premultiplied(paint.bottom);
    m_polygon = {{box.min, uv.min, bottom},
                 {{box.max.x, box.min.y}, {uv.max.x, uv.min.y}, bottom},
                 {box.max, uv.max, top},
                 {{box.min.x, box.max.y}, {uv.min.x, uv.max.y}, top}};
}

// The limits are in window pixels, so the corners are moved before they are cut. A batch is only
// extended when it is the last one, which keeps the order of painting.
void painter::add_polygon(const texture* source, e_fill how) {
    if (m_pen.grey) how = e_fill::grey;
    for (corner& point : m_polygon) point.position = m_pen.to_window.outward(point.position);
    for (const edge& limit : m_edges) cut_polygon(limit);
    if (m_polygon.size() < 3) return;

    if (m_batches.empty() || m_batches.back().picture != source || m_batches.back().fill != how)
        m_batches.push_back({source, how, m_indices.size(), 0});
    const auto first = std::uint32_t(m_vertices.size());
    // Colours are premultiplied, so alpha scales all four channels but brightness only three: 0.5
    // of both gives 0.25, 0.25, 0.25, 0.5.
    const color light = color(vec3(m_pen.brightness), 1) * m_pen.alpha;
    for (const corner& point : m_polygon)
        m_vertices.push_back({point.position, point.uv, to_bytes(point.paint * light)});
    // A fan around the first corner, which is why polygons must be convex. Four corners from
    // vertex 8 give 8, 9, 10 and 8, 10, 11.
    for (std::uint32_t i = 2; i < m_polygon.size(); ++i)
        m_indices.insert(m_indices.end(), {first, first + i - 1, first + i});
    m_batches.back().count = m_indices.size() - m_batches.back().first;
}

// Walks round the polygon, keeping the corners inside the limit and adding a new one wherever a
// side crosses it. Position, uv and colour are mixed alike, so pictures and gradients do not shift
// at the cut.
void painter::cut_polygon(const edge& limit) {
    const auto depth = [&](const corner& point) {
        return limit.normal.x * point.position.x + limit.normal.y * point.position.y - limit.offset;
    };
    if (std::ranges::all_of(m_polygon, [&](const corner& point) { return depth(point) >= 0; })) return;

    m_spare.clear();
    for (size_t i = 0; i < m_polygon.size(); ++i) {
        const corner &from = m_polygon[i], &to = m_polygon[(i + 1) % m_polygon.size()];
        const float from_depth = depth(from), to_depth = depth(to);
        if (from_depth >= 0) m_spare.push_back(from);
        if ((from_depth >= 0) == (to_depth >= 0)) continue;
        // The depths differ in sign here, so the divisor is never zero. Depths of 3 and -1 put the
        // cut at 0.75 of the way.
        const float t = from_depth / (from_depth - to_depth);
        m_spare.push_back(
            {glm::mix(from.position, to.position, t), glm::mix(from.uv, to.uv, t), glm::mix(from.paint, to.paint, t)});
    }
    m_polygon.swap(m_spare);
}

}  // namespace dw
