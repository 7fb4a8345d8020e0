/*
 * Draws a box and its picture as a stack of layers, in full or in part. Drawing first rejects what
 * is empty or out of reach, then picks a way to show the fill: the whole stack, a shortened box, a
 * straight clip, or wedges for a sweep. Each way ends in the same layer routine, which leaves the
 * picture itself to a last step that slices, stretches or fits it.
 */
#include "platform/widgets/image.h"

#include "platform/formats/text.h"
#include "platform/render/texture.h"
#include "platform/scene/asset_field.h"
#include "platform/widgets/paint/painter.h"

namespace dw {
namespace {

constexpr float k_lip_height = 5;

}  // namespace

DW_COMPONENT(image);

// One colour serves as both top and bottom, since front and back are then the same word. An empty
// text leaves the default shade.
void parse_field(std::string_view text, shade& value) {
    const auto colors = split_words(text);
    value = {};
    if (colors.size() > 2) fail("\"{}\" is neither one colour nor two", text);
    if (colors.empty()) return;
    parse_field(colors.front(), value.top);
    parse_field(colors.back(), value.bottom);
}

void image::fields(field_list& f) {
    graphic::fields(f);
    f("src", m_texture);
    f("inset", m_inset);
    f("stretch", m_stretch);
    f("slice", m_slice);
    f("back", m_back);
    f("radius", m_radius);
    f("border", m_border);
    f("border_width", m_border_width);
    f("glow", m_glow);
    f("halo", m_halo);
    f("halo_width", m_halo_width);
    f("lip", m_lip);
    f("fill", m_fill);
    f("fill_from", m_fill_from, "left right bottom top clockwise counterclockwise");
}

void image::set_picture(std::string_view path) {
    m_texture = path.empty() ? nullptr : use<assets>().load<texture>(path);
    if (!m_texture && !path.empty()) log_error("Asset Not Found:{}", path);
}

void image::use_picture_size() {
    if (m_texture) get<rect>()->set_size(m_texture->size());
}

void image::draw(painter& out, const area& box) {
    // The negated test also turns away a fill that is not a number. The box is grown so that a
    // halo still shows when its box is just outside.
    if (!(m_fill > 0) || !out.reaches(box.grown(m_halo_width))) return;
    if (m_fill >= 1) return draw_layers(out, box);
    // This and the axis below rely on the order of `e_fill`: sideways, upright, then the sweeps.
    if (m_fill_from >= e_fill::clockwise) return draw_swept(out, box, m_fill);

    area shown = box;
    const int axis = m_fill_from >= e_fill::bottom;
    // A box 200 wide with a fill of 0.25 misses 150, taken off the end opposite to `m_fill_from`.
    const float missing = box.size()[axis] * (1 - m_fill);
    if (m_fill_from == e_fill::left || m_fill_from == e_fill::bottom) {
        shown.max[axis] -= missing;
    } else {
        shown.min[axis] += missing;
    }
    // A bar keeps its round end for as long as there is room for one.
    if (!m_texture && shown.size()[axis] >= box.size()[1 - axis]) return draw_layers(out, shown);
    painter::clip limit(out);
    limit.keep_inside(shown);
    draw_layers(out, box);
}

/// A clip is convex, so a sweep of more than half a turn is drawn as two wedges.
void image::draw_swept(painter& out, const area& box, float share) const {
    const vec2 centre = box.centre();
    // Turn 0 points straight up and turns grow clockwise.
    const auto hand = [&](float turn) { return centre + vec2(std::sin(turn * 2 * k_pi), std::cos(turn * 2 * k_pi)); };
    // A counterclockwise sweep is the clockwise one that ends at the top: a share of 0.25 runs
    // from 0.75 to 1.
    const float first = m_fill_from == e_fill::clockwise ? 0 : 1 - share;
    // A share of 0.75 gives one wedge of half a turn and one of a quarter.
    for (float done = 0; done < share; done += 0.5f) {
        painter::clip wedge(out);
        wedge.keep_left_of(hand(first + done), centre);
        wedge.keep_left_of(centre, hand(first + std::min(share, done + 0.5f)));
        draw_layers(out, box);
    }
}

void image::draw_layers(painter& out, const area& box) const {
    out.soft(box.grown(m_halo_width), 2 * m_halo_width + m_radius / 2, m_halo * m_color);
    out.rounded(box.moved({0, -k_lip_height}), m_radius, m_lip * m_color);
    out.rounded(box, m_radius, m_back * m_color);
    out.soft(box, box.size().x + box.size().y, m_glow * m_color);
    if (m_texture) draw_picture(out, box.grown(-m_inset));
    out.rounded(box, m_radius, m_border * m_color, m_border_width);
}

void image::draw_picture(painter& out, area box) const {
    const vec2 pixels = m_texture->size();
    if (m_slice > 0) {
        const std::array<vec2, 4> lines{box.min, box.min + m_slice, box.max - m_slice, box.max};
        // The same lines as shares of the picture: a slice of 12 in a picture 48 wide gives 0,
        // 0.25, 0.75 and 1.
        const std::array<vec2, 4> shares{vec2(0), m_slice / pixels, 1.f - m_slice / pixels, vec2(1)};
        for (size_t y = 0; y < 3; ++y) {
            for (size_t x = 0; x < 3; ++x) {
                out.picture({{lines[x].x, lines[y].y}, {lines[x + 1].x, lines[y + 1].y}}, *m_texture,
                            {{shares[x].x, shares[y].y}, {shares[x + 1].x, shares[y + 1].y}}, m_color);
            }
        }
        return;
    }
    if (!m_stretch) {
        const vec2 room = box.size() / pixels;
        // The tighter side decides: a 100 by 50 picture in an 80 by 80 box is scaled by 0.8 to 80
        // by 40.
        const vec2 half = pixels * std::min(room.x, room.y) / 2.f;
        box = {box.centre() - half, box.centre() + half};
    }
    out.picture(box, *m_texture, {vec2(0), vec2(1)}, m_color);
}

}  // namespace dw
