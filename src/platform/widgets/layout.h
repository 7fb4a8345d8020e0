#pragma once

#include "platform/widgets/rect.h"

namespace dw {

/// Room left free inside a rectangle, written "12", "16 8" (sides, then top and bottom) or "left top right bottom".
struct padding {
    vec2 m_low{0}, m_high{0};

    vec2 total() const { return m_low + m_high; }
    area within(const area& box) const { return {box.min + m_low, box.max - m_high}; }
};
void parse_field(std::string_view text, padding& value);

/// Places a node's active children. `start` is the left or the top.
class layout_group : public component, public content_sizer {
public:
    using implies = rect;
    enum class e_justify { start, center, end };

    void fields(field_list& f) override;
    bool arranges_children() const override { return true; }

    padding m_pad;
    e_justify m_justify = e_justify::start;

protected:
    std::vector<rect*> members() const;
};

/// Children in a line. One without a size takes its content's along the line and stretches across it.
class line_layout : public layout_group {
public:
    void fields(field_list& f) override;
    float content_width() override;
    float content_height(float width) override;
    void arrange(const area& box) override;

    float m_gap = 0;
    e_justify m_across = e_justify::center;

protected:
    explicit line_layout(int axis) : m_axis(axis) {}

private:
    /// The members' sizes when the line has `room`; a height of 0 asks for what they need.
    std::vector<vec2> sizes(const std::vector<rect*>& list, vec2 room) const;
    float gaps(size_t count) const { return count > 1 ? m_gap * float(count - 1) : 0; }

    int m_axis;
};

class row : public line_layout {
public:
    row() : line_layout(0) {}
};

class column : public line_layout {
public:
    column() : line_layout(1) {}
};

/// Children centred in equal cells, row by row from the top; `justify` moves each row.
class grid : public layout_group {
public:
    void fields(field_list& f) override;
    float content_width() override;
    float content_height(float width) override;
    void arrange(const area& box) override;

    vec2 m_cell{88};
    vec2 m_gap{8};
    int m_columns = 0;  ///< 0: as many as fit.

    int columns_in(float width) const;
    /// How many whole or partial rows a height shows.
    int rows_in(float height) const;

private:
    vec2 span(ivec2 cells) const { return glm::max(vec2(0), vec2(cells) * (m_cell + m_gap) - m_gap); }
};

}  // namespace dw
