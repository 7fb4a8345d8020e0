#pragma once

#include "platform/formats/date_time.h"
#include "platform/scene/node.h"
#include "player/items/item_fwd.h"

namespace dw {

class button;
enum e_unit_attribute : int;

/// One card of the equipment pop-up.
class ui_equip_des : public component {
public:
    void fields(field_list& f) override;
    void on_first_enable() override;

    void show(const item_ptr& citem, bool show_remove);
    /// With a countdown to `limit`, a local time.
    void show(const item_ptr& citem, date_time limit, bool show_remove);
    /// Marks each main attribute as better or worse than that of the piece it would replace.
    void compare_equip(const equip& other);

    /// Show a button with that caption and no listeners.
    button& show_button(const std::string& value);
    button& show_remove_button(const std::string& value);
    button& show_disabled_button(const std::string& value);
    void show_tip(const std::string& tip);
    /// "gune" opens the set talent's pop-up; "remove" drops the item.
    void click(std::string_view name);

    item_ptr m_item;
    ref<button> m_button;

private:
    void reset();
    void show_attribute(e_unit_attribute attribute, float value);
    void show_talent();
    void show_skill();

    std::vector<ref<node>> m_atts;
    std::vector<ref<node>> m_ex_atts;
    date_time m_limit;
};

/// The equipment pop-up, `game().m_equip_detailed`: one card, or a worn piece beside a candidate.
/// To compare: `hide()`, fill both cards, `compare_equip` on the second, then `show`.
class ui_equip_detailed : public component {
public:
    void fields(field_list& f) override { f("cards", m_equip_des); }
    void methods(method_list& m) override { m("click", this, &ui_equip_detailed::click); }

    /// Opens it with the cards as the caller has filled them.
    void show(const item_ptr& citem);
    /// Opens it with one card for the item, and answers that card.
    ui_equip_des& show_alone(const item_ptr& citem, bool show_remove = false);
    void hide();
    void click(std::string_view text);

    void show_tip(const std::string& tip);
    void hide_tip();

    item_ptr m_item;
    std::vector<ref<ui_equip_des>> m_equip_des;
    callback m_hide_action;  ///< Run once by the next `hide`.
};

}  // namespace dw
