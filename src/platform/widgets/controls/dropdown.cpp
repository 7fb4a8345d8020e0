/*
 * Opens a copy of the menu on a click, fills it with a row for each option, and turns a click on a
 * row into the new value. The copy is built while inactive and shown once its rows are in.
 * m_open_menu holds it until close destroys it.
 */
#include "platform/widgets/controls/dropdown.h"

#include "platform/widgets/canvas.h"

namespace dw {

namespace {

/// As a share of the canvas; a longer list scrolls.
constexpr float k_tallest_list = 0.6f;

}  // namespace

DW_COMPONENT(dropdown);

void dropdown::fields(field_list& f) {
    button::fields(f);
    f("options", m_options);
    f("value", m_value);
    f("caption", m_caption);
    f("menu", m_menu);
}

void dropdown::on_disable() {
    button::on_disable();
    // The open copy hangs below the canvas, not below this node, so it would stay on screen by
    // itself.
    close();
}

void dropdown::set_options(std::vector<std::string> options) {
    m_options = std::move(options);
    // An empty list gives 0, which is no valid index; show_caption checks for that.
    m_value = clamped(m_value);
    show_caption();
}

void dropdown::set_value(int value) {
    if (std::exchange(m_value, clamped(value)) == clamped(value)) return;
    show_caption();
    m_on_change(m_value);
}

void dropdown::click() {
    close();
    node& root = owner().get_above<canvas>()->owner();
    m_open_menu = m_menu->clone(root);
    m_open_menu->reset_local();
    m_open_menu->get<button>()->m_on_click.set(this, [this] { close(); });
    node& pattern = *m_open_menu->find_deep("option");
    for (int i = 0; i < std::ssize(m_options); ++i) add_option(pattern, i);
    m_open_menu->set_active(true);

    // The list hangs under the button, and slides up where the window would cut it off.
    const area own = get<rect>()->world_box();
    rect& list = m_open_menu->at<rect>("list");
    list.m_pivot = anchor_point{{0.5f, 1}};
    list.set_size({own.size().x, root.get<rect>()->size().y * k_tallest_list});
    list.rebuild();
    // The pivot is the top edge. With the window's bottom at -360, a list 300 high and a button
    // ending at -200, the top goes to max(-200, -60) = -60, so the list ends exactly at the
    // window's edge.
    list.set_offset({own.centre().x, std::max(own.min.y, root.get<rect>()->box().min.y + list.size().y)});
    button::click();
}

void dropdown::add_option(node& pattern, int index) {
    node& option = pattern.clone(pattern.parent());
    option.set_name(std::to_string(index));
    option.set_active(true);
    option.get_below<label>()->set_text(m_options[index]);
    // Silent, because marking the current row is no choice by the player.
    option.get<toggle>()->set_on_silently(index == m_value);
    option.get<toggle>()->m_on_click.set(this, [this, index] {
        close();
        set_value(index);
    });
}

void dropdown::close() {
    if (m_open_menu) std::exchange(m_open_menu, nullptr)->destroy();
}

void dropdown::show_caption() {
    if (m_caption) m_caption->set_text(m_options.empty() ? "" : m_options[clamped(m_value)]);
}

}  // namespace dw
