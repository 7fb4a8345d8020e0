#pragma once

#include "platform/scene/node.h"

namespace dw {

class button;
class skill;
struct s_t_skill_book;

/// The pop-up of a skill; `sys::show_skill_detailed` opens it.
class ui_skill_detailed : public component {
public:
    void methods(method_list& m) override { m("click", this, &ui_skill_detailed::click); }

    void init(const std::shared_ptr<skill>& cskill);
    /// Adds the attribute that a talent gives along with its skill.
    void show_bonus(const s_t_skill_book& row);
    /// Shows the action button with that caption and no listeners.
    button& show_button(const std::string& text);
    /// A line under the description, such as why the talent cannot be learned yet.
    void show_note(const std::string& text);
    /// Hides it, whatever the text.
    void click(std::string_view = {}) { owner().set_active(false); }

    std::shared_ptr<skill> m_skill;
};

/// The pop-up of a talent that gives attributes, `game().m_skill_book_detailed`.
class ui_skill_book_detailed : public component {
public:
    void fields(field_list& f) override { f("atts", m_atts); }
    void methods(method_list& m) override { m("close", this, &ui_skill_book_detailed::close); }

    void show(const s_t_skill_book& row);
    button& show_button(const std::string& text);
    /// A line under the description, such as why the talent cannot be learned yet.
    void show_note(const std::string& text);
    void close() { owner().set_active(false); }

private:
    std::vector<ref<node>> m_atts;
};

}  // namespace dw
