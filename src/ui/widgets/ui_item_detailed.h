#pragma once

#include "platform/scene/node.h"
#include "player/items/item_fwd.h"

namespace dw {

class button;
class slider;
class unit_data;
struct s_t_shop;

/// The pop-up of any item, `game().m_item_detailed`; for buying and selling it has a number picker.
/// The panel that opens it adds the action: `show_button(tr("...")).m_on_click.add(this, ...)`.
class ui_item_detailed : public component {
public:
    void fields(field_list& f) override;
    void on_first_enable() override;
    void on_disable() override { m_shop = nullptr; }

    /// No `cunit` stands for the hero.
    void show(const item_ptr& citem, const std::shared_ptr<unit_data>& cunit, bool show_remove);
    /// `lot` is how many of the item one purchase gives, shown on the icon as the shelf shows it.
    void show_buy(const item_ptr& citem, const s_t_shop& shop, int lot);
    void show_sale(const item_ptr& citem);
    void hide();

    void pick_num(int min, int max);
    int m_num() const { return _num; }
    /// Keeps the amount within the picker's bounds.
    void set_num(int value);

    /// Show a button with that caption and no listeners.
    button& show_button(const std::string& value);
    button& show_disabled_button(const std::string& value);
    void show_tip(const std::string& tip);
    void hide_tip();

    item_ptr m_item;
    std::shared_ptr<unit_data> m_unit;
    ref<button> m_button;
    callback m_hide_action;  ///< Run once by the next `hide`.

private:
    void fill(const item_ptr& citem, bool show_remove, int lot = 1);

    ref<slider> m_slider;
    const s_t_shop* m_shop = nullptr;
    int m_min_pick = 0;
    int m_max_pick = 0;
    int _num = 0;
};

/// The pop-up of a consumable, `game().m_food_detailed`: it also tells what using the item does.
class ui_food_detailed : public component {
public:
    void on_first_enable() override;

    void show(const item_ptr& citem, bool show_remove);
    void show(const item_ptr& citem, const s_t_shop& shop);
    void hide() { owner().set_active(false); }

    button& show_button(const std::string& value);
    button& show_disabled_button(const std::string& value);

    item_ptr m_item;
};

}  // namespace dw
