/*
 * Guides the player to one button and draws the dark cover around it. Init activates the target,
 * lays the widgets out, wires both frames and places them; late_update then repeats the placement
 * each frame. A click on a frame is passed to the target, after which the highlight hides and the
 * next step runs. The mask is separate: it fills its box except for a hole over its own target,
 * and the small pointer component hides itself on a button press.
 */
#include "ui/framework/ui_point.h"

#include "platform/input/input.h"
#include "platform/scene/time.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/paint/painter.h"
#include "platform/widgets/widget_system.h"
#include "ui/framework/view.h"

namespace dw {

DW_COMPONENT(ui_point);
DW_COMPONENT(HollowOutMask);
DW_COMPONENT(point);

void ui_point::fields(field_list& f) {
    f("square", m_button);
    f("circle", m_button1);
    f("skip", m_skip);
}

void ui_point::on_first_enable() {
    // Skipping neither clicks the target nor calls next.
    m_skip->m_on_click.add(this, [this] { view(this).hide(); });
}

void ui_point::Init(button& target, e_point_type type, const callback& next) {
    m_target = target;
    target.owner().set_active(true);
    // The target may have been activated only just now, so its box needs a layout pass before
    // follow_target reads it below.
    use<widget_system>().lay_out();
    for (const auto& [frame, shape] :
         {std::pair(m_button, e_point_type::Square), std::pair(m_button1, e_point_type::Circle)}) {
        // Both frames are wired, but only the one matching the type has its parent switched on.
        frame->owner().parent()->set_active(type == shape);
        // The target's keys work on the frame too.
        frame->m_hotkeys = target.m_hotkeys;
        // The next step runs last, after hiding, so that it may open this same highlight for
        // another button without having it hidden again.
        frame->m_on_click.set(this, [this, next] {
            if (m_target) m_target->click();
            view(this).hide();
            if (next) next();
        });
    }
    follow_target();
    view(this).show();
}

/// Every frame, as the target may still be popping in, and the window may change its shape.
void ui_point::follow_target() {
    if (!m_target) return;
    const area box = m_target->get<rect>()->world_box();
    m_button->get<rect>()->set_size(box.size());
    // The round frame takes the longer side both ways: a 120 by 40 button gets 120 by 120.
    m_button1->get<rect>()->set_size(vec2(std::max(box.size().x, box.size().y)));
    for (node* each : {&m_button->owner(), &m_button1->owner(), &at("pointicon")})
        each->set_position({box.centre(), 0});
    // The skip button gives way while it lies over the centre of the target, where it would take
    // the tap.
    m_skip->owner().set_active(!m_skip->get<rect>()->world_box().contains(box.centre()));
    // The hand comes from the middle of the screen, where there is room for it.
    at("pointicon").set_local_scale({box.centre().x > 0 ? -1 : 1, box.centre().y < 0 ? -1 : 1, 1});
}

void HollowOutMask::fields(field_list& f) {
    graphic::fields(f);
    f("target", _target);
    f("shape", m_shape, "Rectangle Circle");
    f("segements", segements);
}

void HollowOutMask::draw(painter& out, const area& box) {
    // A rectangle as two triangles sharing the diagonal from min to max.
    const auto cover = [&](const area& part) {
        const std::array paints{m_color, m_color, m_color};
        out.triangle({part.min, part.point({1, 0}), part.max}, paints);
        out.triangle({part.min, part.max, part.point({0, 1})}, paints);
    };
    // Without a target there is no hole, and the whole box is covered.
    if (!_target) return cover(box);

    const placement space = flat_placement(owner().world_matrix());
    // The target's corners are in world space, while the drawing uses this node's own space.
    const area hole{space.inward(_target->world_box().min), space.inward(_target->world_box().max)};
    // Four bands surround the hole without overlapping, so a translucent colour is not laid on
    // twice. For a box from 0 to 100 and a hole from 40 to 60 on both axes, the first two span the
    // full width at y 0 to 40 and 60 to 100, and the others fill x 0 to 40 and 60 to 100 between
    // them.
    cover({box.min, {box.max.x, hole.min.y}});
    cover({{box.min.x, hole.max.y}, box.max});
    cover({{box.min.x, hole.min.y}, {hole.min.x, hole.max.y}});
    cover({{hole.max.x, hole.min.y}, {box.max.x, hole.max.y}});
    if (m_shape == Shape::Circle) draw_round_corners(out, hole);
}

/// A fan from each corner of the hole to its quarter of the circle.
void HollowOutMask::draw_round_corners(painter& out, const area& hole) const {
    // In the order the angle passes them: the first quarter turn has positive cosine and sine, so
    // it belongs to corner (1, 1).
    constexpr std::array<vec2, 4> k_corners{vec2(1, 1), vec2(0, 1), vec2(0, 0), vec2(1, 0)};
    // The default of 100 gives 25 steps a quarter. At least one step is kept, as the angle is
    // divided by this number.
    const int quarter = std::max(1, segements / 4);
    const auto rim = [&](int step) {
        const float angle = k_pi / 2 * static_cast<float>(step) / static_cast<float>(quarter);
        // Each axis is scaled by its own half size, so a hole that is not square gets an ellipse.
        return hole.centre() + hole.size() / 2.F * vec2(std::cos(angle), std::sin(angle));
    };
    // With 25 steps a quarter, i from 25 to 49 uses the second corner. Neighbouring triangles
    // share a rim point, which leaves no gaps.
    for (int i = 0; i < 4 * quarter; ++i)
        out.triangle({hole.point(k_corners[i / quarter]), rim(i), rim(i + 1)}, {m_color, m_color, m_color});
}

void point::on_enable() { m_shown_frame = frame_count(); }

void point::update() {
    if (frame_count() == m_shown_frame) return;  // The press that called for it.
    // A press that leaves something other than a button selected keeps the pointer up.
    const ref<node> pressed = use<input>().any_pressed() ? use<widget_system>().selected() : nullptr;
    if (pressed && pressed->get<button>()) owner().set_active(false);
}

}  // namespace dw
