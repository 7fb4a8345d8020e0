/*
 * Sizes and places a node's children in lines or grids. Content width and height answer what a
 * group would need, and `arrange` hands each member its slot within the padding. Lines use one
 * `sizes` routine for both height queries and placing, so the two agree. Offsets are worked out
 * right and down from the top left, and turned into the canvas's upward y in one helper.
 */
#include "platform/widgets/layout.h"

#include "platform/formats/text.h"

namespace dw {
namespace {

// Turns start, center and end into 0, 0.5 and 1 of the spare room, which relies on their order.
float share_of(layout_group::e_justify justify) { return float(justify) / 2; }

/// The slot of `size` that lies `from_top_left` inside `box`, measured right and down.
area slot_in(const area& box, vec2 from_top_left, vec2 size) {
    const vec2 corner{box.min.x + from_top_left.x, box.max.y - from_top_left.y - size.y};
    return {corner, corner + size};
}

}  // namespace

DW_COMPONENT(row);
DW_COMPONENT(column);
DW_COMPONENT(grid);

void parse_field(std::string_view text, padding& value) {
    if (split_words(text).size() <= 2) {
        parse_field(text, value.m_low);
        value.m_high = value.m_low;
        return;
    }
    vec4 sides{};
    parse_field(text, sides);
    // The words come as left, top, right, bottom; the low corner takes left and bottom, the high
    // one right and top.
    value = {{sides[0], sides[3]}, {sides[2], sides[1]}};
}

void layout_group::fields(field_list& f) {
    f("pad", m_pad);
    f("justify", m_justify, "start center end");
}

// Inactive, doomed and loose children, and those without a rectangle, take no slot and no gap.
std::vector<rect*> layout_group::members() const {
    std::vector<rect*> list;
    for (const auto& child : owner().raw_children()) {
        rect* const box = child->is_active() && !child->is_doomed() ? rect::of(*child) : nullptr;
        if (box && !box->m_loose) list.push_back(box);
    }
    return list;
}

void line_layout::fields(field_list& f) {
    layout_group::fields(f);
    f("gap", m_gap);
    f("across", m_across, "start center end");
}

std::vector<vec2> line_layout::sizes(const std::vector<rect*>& list, vec2 room) const {
    std::vector<vec2> result(list.size());
    // Splits what the fixed members and gaps leave among the growing ones by weight. With 300 of
    // room, two gaps of 10, a fixed 40 and weights 1 and 3, the spare 240 becomes 60 and 180. A
    // growing member's own size is overwritten, so it is not subtracted.
    const auto share_out = [&] {
        float spare = room[m_axis] - gaps(list.size()), weights = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            spare -= list[i]->m_grow > 0 ? 0 : result[i][m_axis];
            weights += list[i]->m_grow;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->m_grow > 0) result[i][m_axis] = std::max(0.f, spare) * list[i]->m_grow / weights;
        }
    };
    for (size_t i = 0; i < list.size(); ++i)
        result[i].x = m_axis == 0 ? list[i]->wanted_width() : list[i]->measure(room).x;
    // A row settles its widths before any height is asked for, because a height can depend on the
    // width.
    if (m_axis == 0) share_out();
    for (size_t i = 0; i < list.size(); ++i) {
        const bool stretched = m_axis == 0 && room.y > 0 && list[i]->stretches(1);
        result[i].y = stretched ? list[i]->measure(room).y : list[i]->wanted_height(result[i].x);
    }
    // A height of 0 is a query, with nothing to share out yet.
    if (m_axis == 1 && room.y > 0) share_out();
    return result;
}

float line_layout::content_width() {
    const auto list = members();
    float width = m_axis == 0 ? gaps(list.size()) : 0;
    for (rect* each : list) width = m_axis == 0 ? width + each->wanted_width() : std::max(width, each->wanted_width());
    return width + m_pad.total().x;
}

float line_layout::content_height(float width) {
    const auto list = members();
    float height = m_axis == 1 ? gaps(list.size()) : 0;
    for (const vec2 size : sizes(list, {width - m_pad.total().x, 0}))
        height = m_axis == 1 ? height + size.y : std::max(height, size.y);
    return height + m_pad.total().y;
}

void line_layout::arrange(const area& box) {
    const area inner = m_pad.within(box);
    const auto list = members();
    const std::vector<vec2> taken = sizes(list, inner.size());
    float length = gaps(list.size());
    for (const vec2 size : taken) length += size[m_axis];

    // When the members are longer than the room this is negative: a centred line sticks out
    // equally at both ends, while one from the start overruns only the far end.
    float along = (inner.size()[m_axis] - length) * share_of(m_justify);
    for (size_t i = 0; i < list.size(); ++i) {
        vec2 place = (inner.size() - taken[i]) * share_of(m_across);
        // Replaces the across share on the line's own axis.
        place[m_axis] = along;
        list[i]->occupy(slot_in(inner, place, taken[i]));
        along += taken[i][m_axis] + m_gap;
    }
}

void grid::fields(field_list& f) {
    layout_group::fields(f);
    f("cell", m_cell);
    f("gap", m_gap);
    f("columns", m_columns);
}

int grid::columns_in(float width) const {
    constexpr float k_slack = 0.01f;
    if (m_columns > 0) return m_columns;
    // The last column has no gap after it, so one gap is added to the width: 376 with cells of 88
    // and gaps of 8 gives 384 / 96 = 4. The slack keeps rounding from losing that fourth column.
    return std::max(1, to_int(ratio(width - m_pad.total().x + m_gap.x + k_slack, m_cell.x + m_gap.x)));
}

int grid::rows_in(float height) const {
    // Rounds up to count a partial row: a height of 200 without padding gives 208 / 96, so 3.
    return std::max(1, int(std::ceil((height - m_pad.total().y + m_gap.y) / (m_cell.y + m_gap.y))));
}

float grid::content_width() {
    const int count = int(members().size());
    // Without a fixed number of columns the grid asks for room to put everything in one row.
    return span({m_columns > 0 ? std::min(count, m_columns) : count, 0}).x + m_pad.total().x;
}

float grid::content_height(float width) {
    const int columns = columns_in(width);
    // Division rounded up: 10 members in 4 columns take 3 rows, and no members take none.
    return span({0, (int(members().size()) + columns - 1) / columns}).y + m_pad.total().y;
}

void grid::arrange(const area& box) {
    const area inner = m_pad.within(box);
    const auto list = members();
    const int count = int(list.size()), columns = columns_in(box.size().x);
    for (int i = 0; i < count; ++i) {
        // The last row may be short: with 10 members in 4 columns, member 8 sees 2 in its row, and
        // the row is justified by that width.
        const int in_row = std::min(columns, count - i / columns * columns);
        const float indent = (inner.size().x - span({in_row, 0}).x) * share_of(m_justify);
        const vec2 size = list[i]->measure(m_cell);
        const vec2 cell = vec2(i % columns, i / columns) * (m_cell + m_gap) + vec2(indent, 0);
        list[i]->occupy(slot_in(inner, cell + (m_cell - size) / 2.f, size));
    }
}

}  // namespace dw
