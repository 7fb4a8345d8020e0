/*
 * Edits one line of text from the keyboard while it has the focus. A click gives it the focus, and
 * update then works through the frame's input events in order, typing, erasing, selecting or
 * letting go. Edits end in set_text, which shows and reports a changed text. Typing and erasing
 * happen at the end of the text, or replace it whole when all is selected.
 */
#include "platform/widgets/controls/text_input.h"

#include "platform/formats/utf8.h"
#include "platform/input/input.h"
#include "platform/widgets/widget_system.h"

namespace dw {

DW_COMPONENT(text_input);

void text_input::fields(field_list& f) {
    f("value", m_text);
    f("limit", m_limit);
    f("digits_only", m_digits_only);
    f("label", m_label);
    f("placeholder", m_placeholder);
    f("caret", m_caret);
    f("selection", m_selection);
}

void text_input::set_text(std::string text) {
    // Setting the same text fires nothing, so a listener may write back the text it was given.
    if (m_text == text) return;
    m_text = std::move(text);
    show();
    m_on_change(m_text);
}

bool text_input::on_click(const pointer_event&) {
    set_focus(true);
    return true;
}

void text_input::set_focus(bool focused) {
    if (std::exchange(m_focused, focused) == focused) return;
    m_all_selected = false;
    m_control = focused && use<input>().held(e_key::control);  // before typing hides it
    use<input>().set_typing(focused);
    show();
}

void text_input::update() {
    if (!m_focused) return;
    // Said anew each frame: the field that lost the keyboard to this one may have spoken last.
    use<input>().set_typing(true);
    using kind = input_event::kind;
    for (const input_event& each : use<input>().events()) {
        const bool struck = each.m_kind == kind::key_down || each.m_kind == kind::key_repeat;
        // Typing hides the keys from everyone else, this field included, so it follows Ctrl by itself.
        if (each.m_key == e_key::control && (struck || each.m_kind == kind::key_up)) m_control = struck;
        if (struck && each.m_key == e_key::a && m_control) {
            select_all(true);
            continue;
        }
        if (each.m_kind == kind::text) type(each.m_text);
        if (struck && each.m_key == e_key::backspace) erase_last();
        // An arrow lets go of the selection and leaves the text as it is.
        const bool arrow = each.m_key == e_key::left || each.m_key == e_key::right || each.m_key == e_key::up ||
                           each.m_key == e_key::down;
        if (struck && arrow) select_all(false);
        // Submits before the focus goes, so the listener runs while the field is still focused.
        if (struck && each.m_key == e_key::enter) m_on_submit(m_text);
        const bool clicked_away = each.m_kind == kind::pointer_down && use<widget_system>().selected() != &owner();
        // Losing the focus also leaves the rest of this frame's events unread, so later keystrokes
        // do not end up in the field.
        if (clicked_away || (struck && (each.m_key == e_key::enter || each.m_key == e_key::escape)))
            return set_focus(false);
    }
    // Needed even after typing, since set_text skips its own refresh when the text comes out the
    // same.
    show();
}

void text_input::select_all(bool selected) {
    // An empty text has nothing to select, so the flag stays off.
    m_all_selected = selected && !m_text.empty();
    show();
}

void text_input::type(std::string_view typed) {
    // Works on code points, so that the limit counts characters such as é once, although they take
    // two bytes in UTF-8.
    std::u32string text = m_all_selected ? std::u32string() : utf8_decode(m_text);
    // Cleared before set_text, whose refresh and listeners should no longer find a selection.
    m_all_selected = false;
    for (const char32_t code : utf8_decode(typed)) {
        // Codes below the space, such as tabs and line breaks, are dropped.
        const bool allowed = m_digits_only ? code >= '0' && code <= '9' : code >= ' ';
        if (allowed && std::ssize(text) < m_limit) text += code;
    }
    set_text(utf8_encode(text));
}

void text_input::erase_last() {
    std::u32string text = m_all_selected ? std::u32string() : utf8_decode(m_text);
    // Takes off a whole code point, never part of its bytes.
    if (!m_all_selected && !text.empty()) text.pop_back();
    m_all_selected = false;
    set_text(utf8_encode(text));
}

void text_input::show() {
    m_label->set_text(m_text);
    if (m_placeholder) m_placeholder->set_active(m_text.empty() && !m_focused);
    if (m_selection) {
        m_selection->set_active(m_focused && m_all_selected);
        if (m_all_selected) {
            const float start = m_label->get<rect>()->box().min.x, end = m_label->end_point().x;
            // The mark is placed by its middle: text from -100 to 40 puts it at -30 with a width
            // of 140.
            m_selection->set_local_position({(start + end) / 2, 0, 0});
            m_selection->get<rect>()->set_size({end - start, m_selection->get<rect>()->box().size().y});
        }
    }
    // The caret, like the placeholder and the selection mark, is optional; the label is not.
    if (!m_caret) return;
    m_caret->set_active(m_focused);
    if (m_focused) m_caret->set_local_position({m_label->end_point(), 0});
}

}  // namespace dw
