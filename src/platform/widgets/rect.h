#pragma once

#include <optional>

#include "platform/scene/node.h"
#include "platform/widgets/roles.h"

namespace dw {

/// A point of a rectangle in shares of its size, written "top_left", "center", "bottom", ... or "0.5 1".
struct anchor_point {
    vec2 m_share{0.5f};
};
void parse_field(std::string_view text, anchor_point& value);

/// A node's rectangle in the interface, in canvas units with y up (see docs/widgets.md).
///
/// The node's position follows from the anchor and `at`; moving the node by other means changes `at` to match.
/// A node without a `rect` hands its parent's rectangle on to its children.
class rect final : public component {
public:
    enum class e_fit { none, width, height, both };
    enum class e_clip { none, box, round };

    /// A component of this node in one of its roles.
    template <class Role>
    struct part {
        ref<component> m_component;
        Role* m_role;

        bool is_live() const { return m_component && m_component->is_enabled(); }
    };

    /// The node's `rect` or null; quicker than `get<rect>()`.
    static rect* of(const node& target);

    void fields(field_list& f) override;
    void on_create() override { place(); }
    void on_enable() override { place(); }

    /// The offset of the pivot from the anchor.
    vec2 offset();
    void set_offset(vec2 offset);
    /// Per axis: above 0 the size itself, otherwise the parent's size plus this.
    void set_size(vec2 size);

    /// The size it has been given by the last layout.
    vec2 size() const { return m_extent; }
    vec2 pivot() const { return m_pivot.value_or(m_anchor).m_share; }
    /// The rectangle in the node's own space, and the upright box around it in the world.
    area box() const { return {-pivot() * m_extent, (1.f - pivot()) * m_extent}; }
    area world_box() const;

    /// Lays this node and all that depends on its size out now, instead of at the end of the frame.
    void rebuild();

    // For layout groups and the canvas.

    /// Its size when `room` is on offer.
    vec2 measure(vec2 room);
    float wanted_width();
    float wanted_height(float width);
    bool stretches(int axis) const { return m_size[axis] <= 0 && !fits(axis); }
    /// Takes exactly this part of its parent, whatever its anchor.
    void occupy(const area& slot);
    /// Lays out the active nodes below `parent`, which offers `room`.
    static void lay_out_children(const node& parent, const area& room, bool arranged = false);

    const std::vector<part<paintable>>& paintables() { return parts().m_paintables; }
    const std::vector<part<pointer_target>>& pointer_targets() { return parts().m_pointer_targets; }

    anchor_point m_anchor;
    std::optional<anchor_point> m_pivot;  ///< The anchor unless set.
    e_fit m_fit = e_fit::none;            ///< Sized by its content; a `size` above 0 is then the limit.
    vec2 m_least{0};                      ///< The smallest size that fitting gives.
    float m_grow = 0;                     ///< Its share of the spare room in a row or column.
    bool m_loose = false;                 ///< Placed by its anchor even inside a layout group.

    float m_alpha = 1;  ///< Of this node and all below it; above 1 counts as 1.
    e_clip m_clip = e_clip::none;
    bool m_solid = false;  ///< Swallows the pointer.
    bool m_ghost = false;  ///< The pointer passes through this node and all below it.

    /// How a control answers hover and press; only drawing heeds these.
    float m_swell = 1;
    float m_brightness = 1;

private:
    struct part_lists {
        size_t m_component_count = 0;
        std::vector<part<paintable>> m_paintables;
        std::vector<part<content_sizer>> m_sizers;
        std::vector<part<pointer_target>> m_pointer_targets;
    };

    const part_lists& parts();
    content_sizer* sizer();
    bool fits(int axis) const { return (int(m_fit) & (1 << axis)) != 0; }
    float fitted(int axis, float content) const;
    bool is_arranged() const;
    area parent_box() const;
    void place();
    void place_in(const area& room);
    void absorb_move(const area& room);
    void move_to(vec2 position);
    void lay_out_content();

    vec2 m_at{0};
    vec2 m_size{0};
    vec2 m_extent{0};
    vec2 m_placed{0};  ///< The position that layout last gave the node.
    part_lists m_parts;
};

void parse_field(std::string_view text, std::optional<anchor_point>& value);

/// Where a node's own space lies within the space that `matrix` leads to, seen flat.
placement flat_placement(const mat4& matrix);

}  // namespace dw
