/*
 * Two pop-ups show an item and let the caller add an action. In ui_item_detailed every way of
 * showing goes through fill, which clears what the last showing left, so buttons, tips and prices
 * have to be set up after it. Buying and selling then call pick_num, and from there each change of
 * the amount, by button or by slider, passes through set_num, which keeps number, slider and total
 * in step. m_shop tells the two apart: it is set for a purchase and null for a sale.
 */
#include "ui/widgets/ui_item_detailed.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/slider.h"
#include "player/items/item.h"
#include "player/player.h"
#include "ui/framework/ui_sounds.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/item_popup.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

void show_price(view price, const s_t_shop& shop) {
    price.show()["icon"].picture(need(config().get_t_item(shop.exchange), "the item of a price").m_icon);
    price["num"].text(shop.price).price_ink(shop.exchange, shop.price);
}

}  // namespace

DW_COMPONENT(ui_item_detailed);
DW_COMPONENT(ui_food_detailed);

void ui_item_detailed::fields(field_list& f) {
    f("button", m_button);
    f("slider", m_slider);
}

void ui_item_detailed::on_first_enable() {
    view(this).on_click([this] { hide(); });
    view(this, "frame/button_root/remove").on_click([this] {
        drop_on_ground(m_item);
        hide();
    });
    for (const auto& [name, step] : {std::pair("add", 1), std::pair("sub", -1)}) {
        view(this, "frame/num")[name].on_click([this, step = step] {
            // set_num clamps, so a press at either bound leaves the amount as it is, though the
            // sound still plays.
            set_num(_num + step);
            game().play_sound(ui_sound::k_button);
        });
    }
    // A dragged slider takes the same path as the buttons, so the total follows and the handle is
    // put back on a whole number.
    m_slider->m_on_change.add(this, [this](float value) { set_num(to_int(value)); });
}

void ui_item_detailed::fill(const item_ptr& citem, bool show_remove, int lot) {
    m_item = citem;
    // Cleared on every showing, or else a sale opened after a purchase would be counted at the
    // shop's price.
    m_shop = nullptr;
    const view frame = view(this).show()["frame"];
    for (const char* part : {"price", "num", "button_root/disabled"}) frame[part].hide();
    m_button->owner().set_active(false);
    hide_tip();
    game().play_sound(citem, e_item_status::e_item_click);

    show_item_name(frame["name"], *citem);
    frame["des"].text(is_blank(citem->m_des()) ? "" : citem->m_des());
    frame["icon"].show_item(citem).as<ui_item_icon>().SetNum(lot);
    frame["button_root/remove"].show(show_remove);
}

void ui_item_detailed::show(const item_ptr& citem, const std::shared_ptr<unit_data>& cunit, bool show_remove) {
    m_unit = cunit ? cunit : profile().hero().shared_from_this();
    fill(citem, show_remove);
}

void ui_item_detailed::show_buy(const item_ptr& citem, const s_t_shop& shop, int lot) {
    fill(citem, false, lot);
    // This has to stand between the two calls: fill resets m_shop, and pick_num already needs it
    // to work out the total.
    m_shop = &shop;
    show_price(view(this, "frame/price"), shop);
    view(this, "frame/num/des").text(tr("t_localization_511"));

    // The purchases still allowed, held at 0 when the record is beyond the limit.
    const int left = std::max(0, shop.limit - profile().m_shop_record.get(shop.ID));
    // The stock of the currency bounds the amount too: with a limit of 10, 4 already bought, 500
    // held and a price of 120, left is 6 and most is min(6, 4) = 4. A price of 0 skips the
    // division and leaves only the limit.
    const int most = shop.price > 0 ? std::min(left, profile().get_item_num(shop.exchange) / shop.price) : left;
    // When nothing can be bought, most is 0 and the range becomes 0 to 0, so the picker does not
    // offer a first piece.
    pick_num(std::min(1, most), most);
}

void ui_item_detailed::show_sale(const item_ptr& citem) {
    fill(citem, false);
    view(this, "frame/num/des").text(tr("t_localization_514"));
    pick_num(1, citem->m_num);
}

void ui_item_detailed::pick_num(int min, int max) {
    // The bounds must be stored before set_num, which clamps to them.
    m_min_pick = min;
    m_max_pick = max;
    m_slider->set_range(static_cast<float>(min), static_cast<float>(max));
    set_num(min);
    const view picker = view(this, "frame/num").show();
    picker["min"].text(min);
    picker["max"].text(max);
}

void ui_item_detailed::set_num(int value) {
    // The upper bound is applied last and wins if the two ever cross. With bounds 1 and 4, a value
    // of 5 gives 4 and 0 gives 1.
    _num = std::min(m_max_pick, std::max(m_min_pick, value));
    const view picker = view(this, "frame/num");
    picker["num"].text(_num);
    for (const auto& [name, possible] : {std::pair("add", _num < m_max_pick), std::pair("sub", _num > m_min_pick)}) {
        picker[name]["on"].show(possible);
        picker[name]["off"].show(!possible);
    }
    m_slider->set_value(static_cast<float>(_num));
    // The amount is widened before the multiplication, so a large stack at a high price does not
    // overflow an int here.
    const std::int64_t total = std::int64_t{_num} * (m_shop ? m_shop->price : m_item->m_t_item->m_sale_num);
    // Only a price to pay can be short; a sale's takings, as nothing to pay, never are.
    view(this, "frame/price/num")
        .text(total)
        .price_ink(m_shop ? m_shop->exchange : Constants::GoldId, m_shop ? static_cast<int>(total) : 0);
}

void ui_item_detailed::hide() {
    view(this).hide();
    // The member is emptied before the call, so an action that itself calls hide does not run
    // again, and one that sets a new action keeps it for the next hide.
    if (const callback action = std::exchange(m_hide_action, nullptr)) action();
}

button& ui_item_detailed::show_button(const std::string& value) { return offer_button(m_button->owner(), value); }

button& ui_item_detailed::show_disabled_button(const std::string& value) {
    return offer_button(at("frame/button_root/disabled"), value);
}

void ui_item_detailed::show_tip(const std::string& tip) { view(this, "mask").text(tip).show(); }

void ui_item_detailed::hide_tip() { view(this, "mask").hide(); }

void ui_food_detailed::on_first_enable() {
    view(this).on_click([this] { hide(); });
    view(this, "frame/button_root/remove").on_click([this] {
        drop_on_ground(m_item);
        hide();
    });
}

void ui_food_detailed::show(const item_ptr& citem, bool show_remove) {
    m_item = citem;
    const view frame = view(this).show()["frame"];
    for (const char* part : {"price", "button_root/button", "button_root/disabled"}) frame[part].hide();
    game().play_sound(citem, e_item_status::e_item_click);
    show_item_name(frame["name"], *citem);
    show_single_icon(frame["icon"], citem);
    frame["button_root/remove"].show(show_remove);

    const s_t_item& row = *citem->m_t_item;
    // The row's first value is read as a skill id, but only for an identified item that has
    // values; otherwise there is no effect to tell.
    const s_t_skill* effect =
        citem->is_identify() && !row.m_values.empty() ? config().get_t_skill(row.get_value_int(0)) : nullptr;
    // An effect that reads the same as the item's own description is dropped, so the text does not
    // appear twice.
    if (effect && effect->m_des == citem->m_des()) effect = nullptr;
    frame["des/root/des0"].text(citem->m_des());
    frame["des/root/Image1"].show(effect);
    frame["des/root/des1"].show(effect).text(effect ? effect->m_des : "");
}

void ui_food_detailed::show(const item_ptr& citem, const s_t_shop& shop) {
    // The plain version hides the price and both buttons, so it has to run before the price is
    // shown below.
    show(citem, false);
    // A shop says what it sells, identified or not.
    view(this, "frame/name").text(citem->m_t_item->m_name).tint(citem->get_quality_color());
    view(this, "frame/des").text(citem->m_t_item->m_des);
    show_price(view(this, "frame/price"), shop);
}

button& ui_food_detailed::show_button(const std::string& value) {
    return offer_button(at("frame/button_root/button"), value);
}

button& ui_food_detailed::show_disabled_button(const std::string& value) {
    return offer_button(at("frame/button_root/disabled"), value);
}

}  // namespace dw
