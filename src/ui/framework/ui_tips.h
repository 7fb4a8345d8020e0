#pragma once

#include <deque>

#include "platform/scene/node.h"

namespace dw {

/// The short floating texts behind `sys::show_tip`. A row fades by its template's animation.
class ui_tips : public component {
public:
    void show_text(std::string text);

private:
    void keep_clear_of_controls();

    std::deque<ref<node>> m_taps;  ///< The oldest first.
    std::optional<vec2> m_home;    ///< Where the template puts them.
};

class rect;

/// How far rows may move to stand clear, and how much room they keep around them.
struct clearance {
    float m_most_rise = 0;    ///< How far above home they may rise.
    bool m_sideways = false;  ///< Whether they may also move to either side.
    float m_margin = 0;       ///< Room kept around each row.
};

/// Moves `column` from `home` to the nearest place where `rows` cover no control that can be pressed and no text on
/// show outside `self`; where nothing is clear, to where they cover the fewest controls and then texts.
void place_clear(rect& column, vec2 home, const std::vector<node*>& rows, const node& self, const clearance& room);

/// Marks a row of `ui_tips`.
class ui_tip : public component {};

/// The banner that announces a wave or a boss. Play stands still and input is blocked while it shows.
class ui_warning : public component {
public:
    void fields(field_list& f) override { f("time", m_time); }
    void on_enable() override;
    void on_disable() override;

    /// 0 for enemies, anything else for a boss.
    void Init(int type);
    void close() { owner().set_active(false); }

    float m_time = 2;
};

}  // namespace dw
