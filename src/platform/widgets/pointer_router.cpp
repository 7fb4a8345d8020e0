#include "platform/widgets/pointer_router.h"

#include <ranges>

#include "platform/widgets/canvas.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/widget_system.h"

namespace dw {
namespace {

/// Canvas units that a pressed pointer may slip before it drags.
constexpr float k_drag_threshold = 10;

using notice = void (pointer_target::*)(const pointer_event&);
using offer = bool (pointer_target::*)(const pointer_event&);

/// A copy, as a handler may add components.
std::vector<rect::part<pointer_target>> targets_of(const node& target) {
    rect* const box = rect::of(target);
    return box ? box->pointer_targets() : std::vector<rect::part<pointer_target>>{};
}

void tell(const ref<node>& target, notice what, const pointer_event& happening) {
    if (!target) return;
    for (const auto& each : targets_of(*target)) {
        if (each.is_live()) guarded("a pointer handler", [&] { (each.m_role->*what)(happening); });
    }
}

/// Goes up from `target` until a component accepts, and answers that one.
ref<pointer_target> offer_upwards(ref<node> target, offer what, const pointer_event& happening) {
    for (; target && target->is_active_in_tree(); target = target->parent()) {
        for (const auto& each : targets_of(*target)) {
            bool accepted = each.is_live();
            if (accepted) guarded("a pointer handler", [&] { accepted = (each.m_role->*what)(happening); });
            if (accepted) return {each.m_role, each.m_component.token()};
        }
        const rect* const box = rect::of(*target);
        if (what == &pointer_target::on_click && box && box->m_solid) break;
    }
    return nullptr;
}

void collect_hotkeys(const node& target, e_key key, std::vector<node*>& found) {
    for (const auto& child : target.raw_children()) {
        if (!child->is_active() || child->is_doomed()) continue;
        if (const ref<button> control = child->get<button>(); control && control->answers(key))
            found.push_back(child.get());
        collect_hotkeys(*child, key, found);
    }
}

}  // namespace

void pointer_router::step() {
    for (const input_event& each : m_input.events()) guarded("an input event", [&] { handle(each); });
    // Things move and vanish under a resting mouse.
    if (const auto mouse = m_pointers.find(k_mouse); mouse != m_pointers.end())
        hover(mouse->second, m_widgets.hit(mouse->second.m_event.m_position));
}

void pointer_router::handle(const input_event& happening) {
    using kind = input_event::kind;
    if (happening.m_kind == kind::key_down) return press_hotkey(happening.m_key);
    if (happening.m_kind < kind::pointer_down || happening.m_kind > kind::wheel) return;

    pointer& which = m_pointers[happening.m_pointer];
    which.m_event.m_pointer = happening.m_pointer;
    if (happening.m_kind == kind::wheel) {
        which.m_event.m_delta = happening.m_position;
        offer_upwards(which.m_hovered, &pointer_target::on_wheel, which.m_event);
        return;
    }
    move(which, happening.m_position);
    if (happening.m_kind == kind::pointer_down) press(which);
    if (happening.m_kind == kind::pointer_up) release(which);
}

void pointer_router::move(pointer& which, vec2 to) {
    pointer_event& happening = which.m_event;
    happening.m_delta = to - std::exchange(happening.m_position, to);
    hover(which, m_widgets.hit(to));
    if (!which.m_down || happening.m_delta == vec2(0)) return;

    const float slipped = glm::distance(to, happening.m_press_position) / m_widgets.pixels_per_unit();
    if (!which.m_dragging && slipped > k_drag_threshold) {
        which.m_dragged = offer_upwards(which.m_pressed, &pointer_target::on_begin_drag, happening);
        which.m_dragging = bool(which.m_dragged);
    }
    if (which.m_dragged) which.m_dragged->on_drag(happening);
}

void pointer_router::hover(pointer& which, ref<node> over) {
    which.m_event.m_hit = over;
    if (which.m_hovered == over) return;
    tell(std::exchange(which.m_hovered, over), &pointer_target::on_pointer_exit, which.m_event);
    tell(over, &pointer_target::on_pointer_enter, which.m_event);
}

void pointer_router::press(pointer& which) {
    which.m_down = true;
    which.m_event.m_press_position = which.m_event.m_position;
    m_selected = which.m_pressed = which.m_hovered;
    tell(which.m_pressed, &pointer_target::on_pointer_down, which.m_event);
}

void pointer_router::release(pointer& which) {
    const ref<node> pressed = std::exchange(which.m_pressed, nullptr);
    const ref<pointer_target> dragged = std::exchange(which.m_dragged, nullptr);
    which.m_down = false;
    tell(pressed, &pointer_target::on_pointer_up, which.m_event);
    if (std::exchange(which.m_dragging, false)) {
        offer_upwards(which.m_hovered, &pointer_target::on_drop, which.m_event);
        if (dragged) dragged->on_end_drag(which.m_event);
    } else if (pressed == which.m_hovered) {
        offer_upwards(pressed, &pointer_target::on_click, which.m_event);
    }
    if (which.m_event.m_pointer != k_mouse) hover(which, nullptr);
}

/// A hotkey is a tap on the topmost of its buttons that a pointer could reach, so dialogs and masks shut it out too.
/// The key then belongs to that button until it is let go.
void pointer_router::press_hotkey(e_key key) {
    if (m_input.is_typing() && key != e_key::enter && key != e_key::escape) return;
    std::vector<node*> candidates;
    for (canvas* each : m_widgets.canvases()) collect_hotkeys(each->owner(), key, candidates);
    for (node* each : candidates | std::views::reverse) {
        const area box = m_widgets.window_box(*each);
        // The middle of a backdrop lies under its own window.
        const bool backdrop_is_bare = each->get<button>()->m_plain && m_widgets.hit(box.min + 1.f) == each;
        if (!backdrop_is_bare && !m_widgets.is_reachable(*each)) continue;
        const vec2 centre = box.centre();
        const pointer_event tap{k_mouse, centre, vec2(0), centre, m_widgets.hit(centre)};
        // A mere slot passes its key on to whatever lies in it.
        m_selected = each->get<button>()->is_wired() ? each : tap.m_hit;
        offer_upwards(m_selected, &pointer_target::on_click, tap);
        // The key was this control's: a choice made with 1 casts no skill as well.
        m_input.take(key);
        return;
    }
}

}  // namespace dw
