#pragma once

#include "platform/widgets/graphic.h"

namespace dw {

class camera;
class scroll;

/// A number that counts to each new value.
class NumAnim : public component {
public:
    void fields(field_list& f) override { f("count", m_count); }

    /// The first value, and any that comes while it is hidden, is shown at once.
    void Show(int target);

    bool m_count = false;  ///< Shortens large numbers with K and M.

private:
    void show_value(double value);

    int m_currentNum = 0;
    bool m_init = false;
};

/// An arrow towards more content, hidden when its scroll view is at that end.
class hide_on_scroll : public component {
public:
    enum class position { top, bottom, left, right };

    void fields(field_list& f) override;
    void start() override;

private:
    bool has_more() const;

    ref<scroll> m_scroll;
    position m_position = position::bottom;
};

/// Drives up to four number fields of its node's graphic, such as "fill" or "halo_width", from values of its own.
class ui_sprite_shader : public component {
public:
    using implies = rect;

    void fields(field_list& f) override;
    void update() override;

    std::array<std::string, 4> m_float_names;
    std::array<float, 4> m_float_values{};

private:
    ref<graphic> m_image;
};

/// Keeps a node of the interface over a node of the world.
class world_screen_point : public component {
public:
    void fields(field_list& f) override;
    void late_update() override;

    ref<node> m_root;  ///< What to follow.
    ref<rect> m_obj;   ///< What to move; it is anchored at the bottom left.
};

/// A text that hides itself after a while.
class message_panel : public component {
public:
    void update() override;
    void set_info(std::string msg, float time);

private:
    float show_time = 2;
};

/// Fits a camera's viewport between two markers of the interface.
class SetCameraRect : public component {
public:
    void fields(field_list& f) override;
    void start() override;

private:
    ref<camera> _Camera;  // NOLINT(bugprone-reserved-identifier): kept under its established name
    ref<node> topLeft;
    ref<node> bottomRight;
};

}  // namespace dw
