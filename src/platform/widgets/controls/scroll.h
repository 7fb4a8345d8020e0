#pragma once

#include "platform/widgets/rect.h"

namespace dw {

/// A clipped window on a larger `content` node (its first child unless set), moved by drag and wheel, with inertia.
/// The content hangs from the top left; give it `fit` so that it grows with its rows.
class scroll : public component, public pointer_target, public paintable, public content_sizer {
public:
    using implies = rect;

    void fields(field_list& f) override;
    void on_create() override;
    void on_disable() override { stop(); }
    void late_update() override;

    /// From 0 to 1 on each axis: x 0 is the left end, y 1 the top. Content that fits counts as at its bottom left.
    vec2 normalized_position() const;
    void set_normalized_position(vec2 position);
    void scroll_to_top();
    bool is_at_top() const { return m_travel.y <= 0; }
    /// Scrolls just far enough to show a node of the content.
    void reveal(const rect& part);

    bool on_begin_drag(const pointer_event& happening) override;
    void on_drag(const pointer_event& happening) override;
    void on_end_drag(const pointer_event&) override { m_dragging = false; }
    bool on_wheel(const pointer_event& happening) override;
    void paint(painter& out, const area& box) override;
    /// With `fit` the view is as large as its content, up to its `size`.
    float content_width() override { return content().wanted_width(); }
    float content_height(float width) override { return content().measure({width, 0}).y; }

    ref<rect> m_content;
    bool m_horizontal = false;
    bool m_vertical = true;
    color m_bar_color{0};
    /// The position or the room to scroll in has changed.
    event<> m_on_change;

protected:
    /// The least and the most that the view can travel, right and down from the content's top left.
    virtual area limits() const;
    /// Where a view that the player has let go of is drawn to.
    virtual vec2 resting_place() const;
    void jump_to(vec2 travel);
    void stop();

    vec2 m_travel{0};
    vec2 m_velocity{0};
    bool m_dragging = false;

private:
    /// A parent that fits its content asks before `on_create`.
    rect& content();
    vec2 axes() const { return {m_horizontal, m_vertical}; }
    void coast(float seconds);

    vec2 m_last_travel{0};
    vec2 m_reported{-1};
};

/// A sideways scroll view that comes to rest with one entry in its middle; the others are drawn smaller and fainter.
class carousel : public scroll {
public:
    carousel();

    void fields(field_list& f) override;
    void late_update() override;

    /// Puts the entry at that place among the active ones in the middle at once, and reports it.
    void scroll_to(int index);
    /// Glides by so many entries.
    void step(int entries);
    void methods(method_list& m) override { m("step", this, &carousel::step); }
    ref<node> selected() const { return m_selected; }

    bool on_begin_drag(const pointer_event& happening) override;
    bool on_wheel(const pointer_event& happening) override;

    event<node&> m_on_select;

protected:
    area limits() const override;
    vec2 resting_place() const override;

private:
    std::vector<rect*> entries() const;
    float travel_to(const rect& entry) const;
    int nearest(const std::vector<rect*>& list) const;
    void show_entries();

    float m_side_scale = 0.78f;
    float m_side_alpha = 0.6f;
    int m_goal = -1;
    ref<node> m_selected;
};

}  // namespace dw
