#pragma once

#include "platform/scene/node.h"
#include "player/items/item_fwd.h"

namespace dw {

class button;
class skill;
class unit_data;
struct s_t_shop;

/// One card of the stone pop-up.
class ui_stone_des : public component {
public:
    void fields(field_list& f) override { f("atts", m_atts); }
    void on_first_enable() override;

    /// A stone that has been rolled. No `unit` stands for the hero.
    void show(const item_ptr& citem, const std::shared_ptr<unit_data>& unit, bool show_remove);
    /// A stone still to be rolled, with that picture.
    void show(const item_ptr& citem, const std::string& icon);
    /// The same with its price.
    void show(const item_ptr& citem, const s_t_shop& shop);
    /// Shows the action button with that caption and no listeners.
    button& show_button(const std::string& text);

    item_ptr m_item;

private:
    void init(const item_ptr& citem, bool is_rolled);

    std::vector<ref<node>> m_atts;
    std::shared_ptr<skill> m_skill;
};

/// The stone pop-up, `game().m_stone_detailed`: fill card 0, then `show`.
class ui_stone_detailed : public component {
public:
    void fields(field_list& f) override { f("cards", m_stone_des); }
    void methods(method_list& m) override { m("click", this, &ui_stone_detailed::click); }

    void show(const item_ptr& citem);
    /// Opens it with card 0 filled for an owned stone, and answers that card.
    ui_stone_des& show_alone(const item_ptr& citem, bool show_remove);
    void hide();
    /// "close" hides it.
    void click(std::string_view text);

    std::vector<ref<ui_stone_des>> m_stone_des;
};

}  // namespace dw
