/*
 * Sells gold for diamonds while the allowance of the player's VIP row lasts. The ok button runs
 * buy_gold and then saves, and a successful purchase calls init again to show what is left.
 */
#include "panels/shop/camp/ui_buy_gold.h"

#include "panels/shop/rules/rewards.h"
#include "panels/shop/shop_panel.h"

namespace dw {
namespace {

int price() { return config().get_const_int("gold_price"); }
int purchases_left() { return vip_row().m_resource - profile().m_buy_gold_count; }

// The amount grows with the main chapter: a factor of 1.5 and a chapter value of 2000 give 3000.
int get_num() { return to_int(config().get_const_float("gold_num") * static_cast<float>(main_chapter().m_gold)); }

}  // namespace

DW_COMPONENT(ui_buy_gold);

void ui_buy_gold::on_first_enable() {
    view(this, "frame/cancel").on_click(with_sound(ui_sound::k_purchase, [this] { view(this).hide(); }));
    view(this, "frame/ok").on_click(with_sound(ui_sound::k_purchase, [this] {
        buy_gold();
        profile().save();
    }));
}

void ui_buy_gold::init() {
    view(this).show();
    view(this, "frame/item_root").show_item(create_item(Constants::GoldId, get_num()));
    view(this, "frame/ok/price").text(price());
    view(this, "frame/des").text(tr_with("t_gold_03", fmt::format("{}/{}", purchases_left(), vip_row().m_resource)));
}

bool ui_buy_gold::buy_gold() {
    const bool allowed = purchases_left() > 0;
    // The allowance is tested first, so sub_res, which takes the payment, never runs once the
    // purchases are used up.
    if (!allowed || !profile().sub_res(e_res_slot_diamond, price())) {
        refuse(allowed ? "100139" : "100140");
        return false;
    }
    // Counted before init, which shows the remaining purchases from this number.
    ++profile().m_buy_gold_count;
    game().show_add_reward(create_item(Constants::GoldId, get_num()), true);
    init();
    return true;
}

}  // namespace dw
