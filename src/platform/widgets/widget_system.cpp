/*
 * Steps the pointer router in the input phase of each frame and lays out the live canvases in the
 * layout phase. Painting and hit testing walk the same node trees in opposite directions:
 * `paint_tree` goes from back to front, `hit_in` from front to back, so what is drawn last is hit
 * first. Canvas space has its origin in the middle of the window, and `canvas_to_window` leads
 * from it to pixels.
 */
#include "platform/widgets/widget_system.h"

#include <ranges>

#include "platform/input/input.h"
#include "platform/render/display.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/label.h"
#include "platform/widgets/paint/painter.h"
#include "platform/widgets/paint/widget_renderer.h"
#include "platform/widgets/pointer_router.h"

namespace dw {
namespace {

constexpr float k_faintest = 1.f / 255;

bool is_present(const node& target) { return target.is_active() && !target.is_doomed(); }

placement local_placement(const node& target) {
    const vec3 scale = target.local_scale();
    const quat rotation = target.local_rotation();
    if (rotation == k_no_rotation) return {target.local_position(), {scale.x, 0}, {0, scale.y}};
    return {target.local_position(), rotation * k_right * scale.x, rotation * k_up * scale.y};
}

ref<node> hit_in(node& target, vec2 parent_point) {
    rect* const box = rect::of(target);
    const vec2 point = local_placement(target).inward(parent_point);
    const bool inside = box && box->box().contains(point);
    // A ghost, or a clipping node that the point misses, rules out its whole subtree. Without
    // clipping, children may reach beyond the box, so they are searched before `inside` decides
    // about the node itself.
    if (box && (box->m_ghost || (box->m_clip != rect::e_clip::none && !inside))) return nullptr;
    for (const auto& child : target.raw_children() | std::views::reverse) {
        if (const ref<node> found = is_present(*child) ? hit_in(*child, point) : nullptr) return found;
    }
    if (!inside) return nullptr;
    return box->m_solid || std::ranges::any_of(box->pointer_targets(), &rect::part<pointer_target>::is_live) ? &target
                                                                                                             : nullptr;
}

void paint_tree(painter& out, const node& target, painter::pen pen) {
    pen.to_window = pen.to_window.then(local_placement(target));
    // Declared outside the block below so that it lives until the children have been painted.
    painter::clip limit(out);
    if (rect* const box = rect::of(target)) {
        // `pen` is a copy, so changes reach the nodes below but not the siblings: 0.5 within 0.5
        // paints at 0.25.
        pen.alpha *= std::min(box->m_alpha, 1.f);
        if (pen.alpha < k_faintest) return;
        pen.brightness *= box->m_brightness;
        // The offset keeps the centre in place: with the centre at 10 and a swell of 1.2, it is
        // -2, and 10 * 1.2 - 2 is 10 again.
        if (const float swell = box->m_swell; swell != 1)
            pen.to_window = pen.to_window.then({box->box().centre() * (1 - swell), {swell, 0}, {0, swell}});

        out.set_pen(pen);
        for (const auto& each : box->paintables()) {
            if (each.is_live()) each.m_role->paint(out, box->box());
        }
        // Set after the node's own paintables, so clipping limits only its children.
        if (box->m_clip == rect::e_clip::box) limit.keep_inside(box->box());
        if (box->m_clip == rect::e_clip::round) limit.keep_inside_ellipse(box->box());
    }
    for (const auto& child : target.raw_children()) {
        if (is_present(*child)) paint_tree(out, *child, pen);
    }
}

}  // namespace

widget_system::widget_system()
    : m_router(std::make_unique<pointer_router>(*this, use<input>())),
      m_renderer(std::make_unique<widget_renderer>(*this, use<display>())) {
    each_frame(phase::input, [this] { m_router->step(); });
    each_frame(phase::layout, [this] { lay_out(); });
}

widget_system::~widget_system() = default;

void widget_system::add(canvas& root) {
    std::erase(m_canvases, nullptr);
    m_canvases.emplace_back(root);
    // The canvas's node must already have a `rect`; `lay_out` relies on that too.
    root.get<rect>()->set_size(canvas_size());
}

std::vector<canvas*> widget_system::canvases() const {
    std::vector<canvas*> live;
    for (const ref<canvas>& each : m_canvases) {
        if (each && each->is_live()) live.push_back(each.get());
    }
    // Canvases of equal order stay in the order in which they were added, so the later one is
    // painted on top and hit first.
    std::ranges::stable_sort(live, {}, &canvas::m_order);
    return live;
}

void widget_system::lay_out() {
    for (canvas* each : canvases()) {
        rect& box = *rect::of(each->owner());
        // Set anew each frame to follow the current canvas size. It places only the canvas itself;
        // `rebuild` then lays out what is below.
        box.set_size(canvas_size());
        box.rebuild();
    }
}

// At least one pixel each way, so the scale never becomes zero, even for a window without a size.
vec2 widget_system::window_size() const { return glm::max(vec2(use<display>().size()), vec2(1)); }

float widget_system::pixels_per_unit() const {
    const vec2 scale = window_size() / k_design_size;
    // The smaller scale lets the whole design area fit: a window 2 times as wide and 1.5 times as
    // high as the design gets 1.5.
    return std::min(scale.x, scale.y);
}

placement widget_system::canvas_to_window() const {
    return {window_size() / 2.f, {pixels_per_unit(), 0}, {0, pixels_per_unit()}};
}

area widget_system::window_box(const node& target) const {
    const ref<rect> box = target.get_above<rect>();
    return box ? canvas_to_window().outward(box->world_box()) : area{};
}

ref<node> widget_system::hit(vec2 pixels) const {
    const std::vector<canvas*> roots = canvases();
    for (canvas* each : roots | std::views::reverse) {
        if (const ref<node> found = hit_in(each->owner(), to_world(pixels))) return found;
    }
    return nullptr;
}

bool widget_system::is_reachable(const node& target) const {
    // Only the centre is tested, so a node covered there counts as out of reach even if its edges
    // are free.
    const ref<node> found = target.is_active_in_tree() ? hit(window_box(target).centre()) : nullptr;
    return found && found->is_under(target);
}

bool widget_system::is_shown(const node& target) const {
    if (!target.is_active_in_tree() || !target.get_above<canvas>()) return false;
    // Starts at the node itself, since one faint rectangle anywhere on the way up hides all below
    // it.
    for (const node* each = &target; each; each = each->parent().get()) {
        if (const rect* box = rect::of(*each); box && box->m_alpha < k_faintest) return false;
    }
    return true;
}

std::optional<std::string> widget_system::shown_text(const node& target) const {
    for (label* each : target.get_all_below<label>()) {
        // A label on `target` itself counts even when it is not live; one further down has to be
        // live. The first that qualifies gives the text.
        if (&each->owner() == &target || each->is_live()) return each->shown_text();
    }
    return std::nullopt;
}

ref<node> widget_system::selected() const { return m_router->selected(); }

bool widget_system::is_pointer_over_interface() const { return bool(hit(use<input>().pointer_position())); }

void widget_system::paint(painter& out) const {
    out.begin(window_size(), pixels_per_unit());
    for (canvas* each : canvases()) paint_tree(out, each->owner(), {canvas_to_window()});
    out.finish();
}

}  // namespace dw
