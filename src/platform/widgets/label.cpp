/*
 * Shapes a text once, then breaks it into lines for measuring, fitting and drawing. The shaped
 * glyphs are kept until the text, font or font size changes. Measuring a height and fitting a room
 * both break the lines of that one shared layout, so each remembers its last question and
 * measuring makes the next fit start over. Anything that reads line positions has to call `fit`
 * first.
 */
#include "platform/widgets/label.h"

#include "platform/widgets/paint/painter.h"
#include "platform/widgets/text/text_layout.h"

namespace dw {
namespace {

constexpr float k_unlimited = 1e9f;
/// Rounding must not make a text that was measured to fit wrap after all.
constexpr float k_slack = 0.1f;
/// From the middle of a line down to its baseline, in ems: this centres capitals and Chinese characters alike.
constexpr float k_baseline = 0.36f;
/// Shrinking to fit tries each whole size from here down, so an absurd size in a template cannot stall the frame.
constexpr float k_largest_font_size = 400;

}  // namespace

/// The text's glyphs, and the answers last worked out from them.
struct label::shaped {
    // These three are the key that `shape` compares with the label's fields.
    std::string m_text;
    e_font m_font;
    float m_font_size;
    text_layout m_layout;
    float m_natural_width = 0;

    // The -1 here and in `m_room` means nothing has been asked yet.
    float m_measured_width = -1, m_measured_height = 0;

    vec2 m_room{-1};
    float m_fitted_size = 0;
    bool m_fits = true;
};

DW_COMPONENT(label);

label::label() = default;
label::~label() = default;

void label::fields(field_list& f) {
    graphic::fields(f);
    f("text", m_text);
    f("font", m_font, "body light title");
    f("font_size", m_font_size);
    f("least_font_size", m_least_font_size);
    f("align", m_align);
    f("wrap", m_wrap);
    f("rich", m_rich);
    f("outline", m_outline);
    f("outline_width", m_outline_width);
}

label::shaped& label::shape() {
    if (!m_shaped || m_shaped->m_text != m_text || m_shaped->m_font != m_font || m_shaped->m_font_size != m_font_size) {
        m_shaped.reset(new shaped{m_text, m_font, m_font_size});
        m_shaped->m_layout.set_text(use<font_library>(), m_text, m_font, m_rich);
        // Broken without a limit first, so that the natural width is that of the unwrapped text.
        m_shaped->m_layout.break_lines(k_unlimited);
        m_shaped->m_natural_width = m_shaped->m_layout.extent().x * m_font_size;
    }
    return *m_shaped;
}

// Finds the largest size, in steps of 1, at which the text fits the room with its words whole.
// From 20 with a least size of 14 it tries 20, 19 and so on to 14, and keeps 14 even if that is
// still too large, with `m_fits` false.
label::shaped& label::fit(vec2 room) {
    shaped& text = shape();
    // Stores the new room and skips the search when it equals the last one.
    if (std::exchange(text.m_room, room) == room) return text;
    room += k_slack;
    for (float size = std::min(m_font_size, k_largest_font_size);; size -= 1) {
        // The layout works in ems, so the room is divided by the size going in and the extent
        // multiplied by it coming out.
        const bool words_whole = text.m_layout.break_lines(m_wrap ? room.x / size : k_unlimited);
        const vec2 extent = text.m_layout.extent() * size;
        text.m_fitted_size = size;
        // A single line may be taller than its room, as only its width counts.
        text.m_fits = extent.x <= room.x && (extent.y <= room.y || text.m_layout.lines().size() == 1);
        if ((text.m_fits && words_whole) || size - 1 < std::max(1.f, m_least_font_size)) return text;
    }
}

float label::content_width() { return shape().m_natural_width; }

float label::content_height(float width) {
    shaped& text = shape();
    if (std::exchange(text.m_measured_width, width) != width) {
        text.m_layout.break_lines(m_wrap ? (width + k_slack) / m_font_size : k_unlimited);
        text.m_measured_height = m_text.empty() ? 0 : text.m_layout.extent().y * m_font_size;
        // The lines now suit the measured width and no longer the fitted size, so the next `fit`
        // must break them again. The reverse needs no reset, because the measured height is a
        // stored number.
        text.m_room = vec2(-1);
    }
    return text.m_measured_height;
}

std::string label::shown_text() { return shape().m_layout.plain(); }

bool label::overflows() { return !fit(get<rect>()->size()).m_fits; }

vec2 label::end_point() {
    const area box = get<rect>()->box();
    // `fit` also prepares what `line_start` reads on the next line.
    const auto& lines = fit(box.size()).m_layout.lines();
    return line_start(box, lines.size() - 1) + vec2(lines.back().width * m_shaped->m_fitted_size, 0);
}

area label::text_area() {
    const area box = get<rect>()->box();
    if (m_text.empty()) return {box.min, box.min};
    const shaped& fitted = fit(box.size());
    float widest = 0;
    for (const auto& line : fitted.m_layout.lines()) widest = std::max(widest, line.width);
    const vec2 extent = vec2(widest, fitted.m_layout.extent().y) * fitted.m_fitted_size;
    const vec2 corner = box.min + (box.size() - extent) * m_align.m_share;
    return {corner, corner + extent};
}

vec2 label::line_start(const area& box, size_t line) const {
    const text_layout& layout = m_shaped->m_layout;
    const float size = m_shaped->m_fitted_size;
    const vec2 extent = vec2(layout.lines()[line].width, layout.extent().y) * size;
    const vec2 corner = box.min + (box.size() - extent) * m_align.m_share;
    return {corner.x, corner.y + extent.y - (float(line) + 0.5f) * text_layout::k_line_height * size};
}

void label::draw(painter& out, const area& box) {
    if (m_text.empty() || !out.reaches(box.grown(m_font_size))) return;
    const text_layout& layout = fit(box.size()).m_layout;
    const float size = m_shaped->m_fitted_size;
    // All outlines go down before the first face, so no outline covers a neighbouring letter.
    for (const bool outlines : {true, false}) {
        if (outlines && m_outline.a <= 0) continue;
        for (size_t line = 0; line < layout.lines().size(); ++line) {
            const vec2 start = line_start(box, line) - vec2(0, k_baseline * size);
            for (size_t i = layout.lines()[line].first; i < layout.lines()[line].end; ++i) {
                const placed_glyph& each = layout.glyphs()[i];
                // A tag's colour replaces the label's but still fades with the label's alpha.
                const color fill = each.tint ? *each.tint * color(1, 1, 1, m_color.a) : m_color;
                out.letter(each.shape, start + vec2(each.x * size, 0), size,
                           outlines ? m_outline * color(1, 1, 1, fill.a) : fill, outlines ? m_outline_width : 0);
            }
        }
    }
}

}  // namespace dw
