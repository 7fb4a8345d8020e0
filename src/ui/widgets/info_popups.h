#pragma once

#include <map>

#include "platform/scene/node.h"

namespace dw {

class unit_data;
struct s_t_gune;
enum e_unit_attribute : int;

/// The pop-up of a set talent; `sys::show_gune_detailes` opens it.
class ui_gune_detailed : public component {
public:
    void methods(method_list& m) override { m("click", this, &ui_gune_detailed::click); }

    void init(const std::shared_ptr<unit_data>& unit, const s_t_gune& cgune);
    void click(std::string_view text);
};

/// The help pop-up, `game().m_introduce_detailed`.
class ui_introduce_detailed : public component {
public:
    using topic = std::pair<std::string, std::string>;  ///< A title and its text.

    void fields(field_list& f) override;
    void on_first_enable() override;

    void show(const std::vector<topic>& pairs);
    void show(const std::string& title, const std::string& des) { show(std::vector{topic(title, des)}); }

private:
    ref<node> m_sub;
    ref<node> m_root;
};

/// Lists what an action did to the hero's attributes, the gains first.
class ui_attr_change : public component {
public:
    /// Runs the action at once.
    void show_text(const callback& action);

private:
    /// 0 when the change is too small to show.
    float get_change(e_unit_attribute attribute) const;
    task<> add_rows(std::vector<e_unit_attribute> order);
    void keep_clear();

    std::map<e_unit_attribute, float> m_before_attr;
    routine m_rows;
    std::optional<vec2> m_home;  ///< Where the template puts the rows.
};

/// The sheet of all the hero's attributes; it fills itself when it is shown.
class ui_att_detailed : public component {
public:
    void fields(field_list& f) override { f("root", m_root); }
    void methods(method_list& m) override { m("click", this, &ui_att_detailed::click); }
    void on_enable() override;

    void click(std::string_view) { owner().set_active(false); }

private:
    ref<node> m_root;
};

}  // namespace dw
