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
}

void text_input::set_text(std::string text) {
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
        if (each.m_kind == kind::text) type(each.m_text);
        if (struck && each.m_key == e_key::backspace) erase_last();
        if (struck && each.m_key == e_key::enter) m_on_submit(m_text);
        const bool clicked_away = each.m_kind == kind::pointer_down && use<widget_system>().selected() != &owner();
        if (clicked_away || (struck && (each.m_key == e_key::enter || each.m_key == e_key::escape)))
            return set_focus(false);
    }
    show();
}

void text_input::type(std::string_view typed) {
    std::u32string text = utf8_decode(m_text);
    for (const char32_t code : utf8_decode(typed)) {
        const bool allowed = m_digits_only ? code >= '0' && code <= '9' : code >= ' ';
        if (allowed && std::ssize(text) < m_limit) text += code;
    }
    set_text(utf8_encode(text));
}

void text_input::erase_last() {
    std::u32string text = utf8_decode(m_text);
    if (!text.empty()) text.pop_back();
    set_text(utf8_encode(text));
}

void text_input::show() {
    m_label->set_text(m_text);
    if (m_placeholder) m_placeholder->set_active(m_text.empty() && !m_focused);
    if (!m_caret) return;
    m_caret->set_active(m_focused);
    if (m_focused) m_caret->set_local_position({m_label->end_point(), 0});
}

}  // namespace dw
