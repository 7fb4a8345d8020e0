/*
 * Turns pointer events into clicks, and derives what buttons and toggles show from their state.
 * The pointer handlers set the hovered and pressed flags, and show_state works out the brightness
 * and swell of the rectangle from them. An accepted click goes through the virtual click, where a
 * toggle first changes its own state, and that of its group, and then lets the click listeners
 * run.
 */
#include "platform/widgets/controls/button.h"

namespace dw {
namespace {

constexpr float k_hover_brightness = 1.18f;
constexpr float k_pressed_brightness = 0.88f;
constexpr float k_dimmed_brightness = 0.6f;
/// Canvas units that the edge of a pressed button moves in, whatever its size.
constexpr float k_sink = 3;

}  // namespace

DW_COMPONENT(button);
DW_COMPONENT(toggle);
DW_COMPONENT(toggle_group);
DW_COMPONENT(pointer_events);

void button::fields(field_list& f) {
    f("click", m_call);
    f("hotkey", m_hotkeys);
    f("plain", m_plain);
    f("interactable", m_interactable);
}

void button::on_disable() {
    // Clears both flags, so that a button disabled under the pointer does not come back lit or
    // sunk.
    m_hovered = m_pressed = false;
    show_state();
}

void button::click() {
    m_call.invoke(owner());
    m_on_click();
}

void button::set_interactable(bool interactable) {
    m_interactable = interactable;
    show_state();
}

void button::on_pointer_enter(const pointer_event&) {
    m_hovered = true;
    show_state();
}

void button::on_pointer_exit(const pointer_event&) {
    m_hovered = false;
    show_state();
}

void button::on_pointer_down(const pointer_event&) {
    m_pressed = true;
    show_state();
}

void button::on_pointer_up(const pointer_event&) {
    m_pressed = false;
    show_state();
}

bool button::on_click(const pointer_event&) {
    if (!m_interactable) return true;
    if (!is_wired()) return false;
    click();
    return true;
}

void button::show_state() {
    if (m_plain) return;
    rect& box = *rect::of(owner());
    const bool lit = m_interactable && m_hovered && is_wired(), sunk = lit && m_pressed;
    // The swell is a share of the longer side, so the edge moves equally far on any button: with
    // 120 units it is 1 - 6 / 120 = 0.95, which brings each end in by 3.
    box.m_swell = sunk ? 1 - ratio(2 * k_sink, std::max(box.size().x, box.size().y)) : 1;
    box.m_brightness = !m_interactable ? k_dimmed_brightness
                       : sunk          ? k_pressed_brightness
                       : lit           ? k_hover_brightness
                                       : 1;
}

void toggle::fields(field_list& f) {
    button::fields(f);
    f("on", m_on);
    f("change", m_change_call);
}

void toggle::set_on(bool on) { change(on, true); }

void toggle::set_on_silently(bool on) { change(on, false); }

void toggle::change(bool on, bool notify) {
    // The new state is stored before any listener runs, and asking for the present state ends here
    // without an event.
    if (std::exchange(m_on, on) == on) return;
    // Only turning on looks for a group, so the calls that turn the others off go no deeper.
    if (const ref<toggle_group> group = on ? owner().get_above<toggle_group>() : nullptr) {
        for (toggle* other : group->toggles()) {
            if (other != this) other->change(false, notify);
        }
    }
    show_marks();
    if (!notify) return;
    m_change_call.invoke(owner(), on ? "true" : "false");
    m_on_change(on);
}

void toggle::click() {
    // In a group this asks for on whatever the state, so a click on the chosen toggle changes
    // nothing but still reaches the click listeners.
    set_on(!m_on || owner().get_above<toggle_group>());
    button::click();
}

void toggle::show_marks() {
    if (const ref<node> mark = find("on")) mark->set_active(m_on);
    if (const ref<node> mark = find("off")) mark->set_active(!m_on);
}

std::vector<toggle*> toggle_group::toggles() const {
    std::vector<toggle*> list = owner().get_all_below<toggle>();
    // Drops the toggles that answer to another group, such as one nested in this one.
    std::erase_if(list, [this](toggle* each) { return each->owner().get_above<toggle_group>() != this; });
    return list;
}

int toggle_group::selected() const {
    const std::vector<toggle*> list = toggles();
    const auto found = std::ranges::find_if(list, &toggle::is_on);
    return found == list.end() ? -1 : int(found - list.begin());
}

void pointer_events::fields(field_list& f) {
    f("down", m_down_call);
    f("up", m_up_call);
}

void pointer_events::on_pointer_down(const pointer_event& happening) {
    m_down_call.invoke(owner());
    m_on_down(happening);
}

void pointer_events::on_pointer_up(const pointer_event& happening) {
    m_up_call.invoke(owner());
    m_on_up(happening);
}

bool pointer_events::on_begin_drag(const pointer_event& happening) {
    m_on_begin_drag(happening);
    // Asked after the listeners have run, so one that sets up m_on_drag as the drag begins still
    // gets that drag.
    return !m_on_begin_drag.empty() || !m_on_drag.empty() || !m_on_end_drag.empty();
}

void pointer_events::clear_drag() {
    m_on_begin_drag.clear();
    m_on_drag.clear();
    m_on_end_drag.clear();
}

}  // namespace dw
