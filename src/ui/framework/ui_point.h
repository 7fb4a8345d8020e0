#pragma once

#include "platform/widgets/graphic.h"
#include "ui/framework/ui_manager.h"

namespace dw {

class button;

/// The tutorial's highlight: it frames one button, blocks the rest, and hands a tap on the frame to that button.
class ui_point : public component {
public:
    void fields(field_list& f) override;
    void on_first_enable() override;
    void late_update() override { follow_target(); }

    void Init(button& target, e_point_type type, const callback& next);

private:
    void follow_target();

    ref<button> m_button;   ///< The square frame,
    ref<button> m_button1;  ///< and the round one.
    ref<button> m_skip;
    ref<button> m_target;
};

/// Covers its rectangle but for a hole over a target.
class HollowOutMask : public graphic {
public:
    enum class Shape { Rectangle, Circle };

    void fields(field_list& f) override;
    void SetTarget(ref<rect> target) { _target = target; }

protected:
    void draw(painter& out, const area& box) override;

private:
    void draw_round_corners(painter& out, const area& hole) const;

    ref<rect> _target;
    Shape m_shape = Shape::Rectangle;
    int segements = 100;
};

/// A tutorial pointer that goes away when any button is pressed.
class point : public component {
public:
    void on_enable() override;
    void update() override;

private:
    long m_shown_frame = 0;
};

}  // namespace dw
