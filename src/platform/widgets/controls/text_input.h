#pragma once

#include "platform/widgets/label.h"

namespace dw {

/// One line that the player types into. A click gives it the keyboard; Enter, Escape or a click elsewhere takes it
/// away. Ctrl+A selects the whole text, which the next letter or Backspace then replaces.
class text_input : public component, public pointer_target {
public:
    using implies = rect;

    void fields(field_list& f) override;
    void on_create() override { show(); }
    void on_disable() override { set_focus(false); }
    void update() override;

    const std::string& text() const { return m_text; }
    /// Fires `m_on_change` only on a real change.
    void set_text(std::string text);
    void set_focus(bool focused);

    bool on_click(const pointer_event&) override;

    int m_limit = 64;  ///< In characters.
    bool m_digits_only = false;
    event<const std::string&> m_on_change;
    event<const std::string&> m_on_submit;

private:
    void type(std::string_view typed);
    void erase_last();
    void show();
    void select_all(bool selected);

    std::string m_text;
    ref<label> m_label;
    ref<node> m_placeholder;
    ref<node> m_caret;      ///< A child of the label.
    ref<node> m_selection;  ///< A child of the label, over the text while all of it is selected; may be missing.
    bool m_focused = false;
    bool m_all_selected = false;
    bool m_control = false;  ///< Ctrl is held.
};

}  // namespace dw
