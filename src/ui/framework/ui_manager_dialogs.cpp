/*
 * Puts the game's confirmation, purchase, alert and notice dialogs on screen, each carrying
 * callbacks that outlive the call that opened it. The confirm helpers fetch two dialogs by fixed
 * names, so callers share them rather than create their own. The purchase overloads fold an
 * optional condition and the payment into one pay closure, handed over beside the ok action. The
 * food and gold purchases build on this: a check against the limit goes in as the condition, and
 * the ok action raises the count that the check reads.
 */
#include "core/data/constants.h"
#include "core/data/game_data.h"
#include "core/sys.h"
#include "player/items/item.h"
#include "player/local_flags.h"
#include "player/player.h"
#include "ui/framework/dialogs.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_sounds.h"
#include "ui/framework/view.h"

namespace dw {
namespace {

ui_double_select& confirm() { return ui().m_root->at<ui_double_select>("ui_double_select"); }
ui_buy_food& confirm_buy() { return ui().overlay<ui_buy_food>("ui_confirm_buy"); }

// Takes the number already bought, but prints the number remaining: 2 made of 5 gives "3/5".
std::string purchases_left(int made, int limit) { return fmt::format("{}/{}", limit - made, limit); }

// Has a side effect besides its answer: reaching the limit also calls refuse. With a limit of 3, a
// count of 2 passes, while 3 is refused and returns false.
bool within_daily_limit(int made, int limit) {
    if (made >= limit) refuse("100101");
    return made < limit;
}

}  // namespace

// The first string takes no part here; the dialog gets the description alone.
void ui_manager::show_confirm_normal(const std::string&, const std::string& des, callback ok,
                                     const std::string& ok_button, const std::string& close_button) {
    confirm().show(des, std::move(ok), ok_button, close_button);
}

void ui_manager::show_confirm_normal(const std::string& des, callback ok) { confirm().show(des, std::move(ok)); }

void ui_manager::show_confirm_normal(live_text title, live_text des, callback ok, const std::string& ok_button,
                                     const std::string& close_button) {
    confirm().show_button_text(ok_button, close_button);
    confirm().show_live(std::move(title), std::move(des), std::move(ok));
}

// The item is dereferenced for the button, so it must not be null.
void ui_manager::show_confirm_normal(live_text title, live_text des, callback ok, const item_ptr& ok_button,
                                     const std::string& close_button) {
    confirm().show_button_num(*ok_button, close_button);
    confirm().show_live(std::move(title), std::move(des), std::move(ok));
}

// The exchange item is the price and must not be null, since it is dereferenced for display.
void ui_manager::show_confirm_buy(const std::string& title, const std::string& des, const item_ptr& citem,
                                  const item_ptr& exchange, const condition& check, callback ok) {
    // Captured by copy, because the dialog calls this after the function has returned. An empty
    // check counts as passed; a check that returns false stops the expression before buy_item, so
    // nothing is charged.
    const auto pay = [=] { return (!check || check()) && profile().buy_item({citem}, exchange); };
    confirm_buy().show(title, des, {citem}, *exchange, pay, std::move(ok));
}

void ui_manager::show_confirm_buy(const std::string& title, const std::string& des, const item_list& items,
                                  const item_ptr& exchange, const condition& check, const callback& ok) {
    const auto pay = [=] { return (!check || check()) && profile().buy_item(items, exchange); };
    // The save comes after ok, so that it includes whatever ok changed. It is made even when ok is
    // empty.
    confirm_buy().show(title, des, items, *exchange, pay, [ok] {
        if (ok) ok();
        profile().save();
    });
}

// For purchases that are not items: the goods list is empty and pay only consumes the price, so
// the effect of the purchase has to come from ok.
void ui_manager::show_confirm_buy(const std::string& title, const std::string& des, const item_ptr& exchange,
                                  const condition& check, callback ok) {
    const auto pay = [=] { return (!check || check()) && profile().consume_item(exchange->id(), exchange->m_num); };
    confirm_buy().show(title, des, {}, *exchange, pay, std::move(ok));
}

void ui_manager::show_accelerate(const std::string& title, const std::string& des, date_time reset_time,
                                 int remaining_times, callback Ad, const item_ptr& exchange, condition check,
                                 callback ok) {
    overlay<ui_accelerate>("ui_accelerate")
        .show(title, des, reset_time, remaining_times, std::move(Ad), *exchange, std::move(check), std::move(ok));
}

void ui_manager::show_alert(const std::string& title, const std::string& des, const callback& ok,
                            const std::string& ok_button) {
    const view alert = view(m_root, "ui_quit_game").show();
    alert["frame/title"].text(title);
    alert["frame/des"].text(des);
    // An empty label falls back to the translated default.
    alert["frame/Button/Text"].text(ok_button.empty() ? tr("t_shop_tips_03") : ok_button);
    alert["frame/Button"].on_click([alert, ok] {
        // Hidden first, so that the action may raise the next alert.
        alert.hide();
        if (ok) ok();
        game().play_sound(ui_sound::k_click);
    });
}

void ui_manager::show_ui_notice(const std::string& title, const std::string& des, callback action,
                                const std::string& button_text) {
    overlay<ui_notice>("ui_notice").Init(title, des, std::move(action), button_text);
}

// Switches both dialogs off without asking which one is open.
void ui_manager::hide_confirm() {
    confirm().owner().set_active(false);
    confirm_buy().owner().set_active(false);
}

void ui_manager::show_advise() {
    show_confirm_normal(tr("t_shop_tips_02"), tr("t_localization_257"), [] {
        const environment_settings& store = config().settings();
        // Without a store app to ask for, the page opens in the browser.
        const bool has_store_app = game().m_platform == e_platform::Google;
        game().JumpMarketShop(store.m_app_package, has_store_app ? store.m_store_package : "", store.m_store_page_url);
    });
}

void ui_manager::show_buy_food() {
    // The VIP row sets the limit. It is fixed for this dialog when it opens, whereas the condition
    // below reads the count again each time it runs.
    const int made = profile().m_buy_food_count, limit = need(profile().get_t_vip()).m_stamina_num;
    // The price row is the one for the coming purchase: with 2 already made, row 3 is read. The
    // price is settled on opening, so the dialog has to be opened again to show the next one.
    show_confirm_buy(
        tr("t_energy_title"), config().get_t_language("t_energy_desc_01", purchases_left(made, limit)),
        create_item(Constants::FoodId, config().get_const_int("physical_strength")),
        create_item(Constants::DiamondId, need(config().get_t_price(made + 1)).m_stamina_price),
        [limit] { return within_daily_limit(profile().m_buy_food_count, limit); },
        [] {
            // Counted in the ok action and not in the condition, so that running the check alone
            // uses up no purchase.
            ++profile().m_buy_food_count;
            profile().complete_mission(e_mission_type::buy_stamina, {1});
        });
}

void ui_manager::show_buy_gold() {
    const int limit = need(profile().get_t_vip()).m_resource;
    // The gold on offer grows with the chapter reached: a chapter worth 200 and a factor of 1.5
    // give 300. Unlike food, the diamond price is a single constant that ignores the count.
    const int chapter_gold = need(config().get_t_main_chapter(profile().m_main_chapter_id), "the main chapter").m_gold;
    show_confirm_buy(
        tr("t_gold_01"), config().get_t_language("t_gold_03", purchases_left(profile().m_buy_gold_count, limit)),
        create_item(Constants::GoldId, to_int(config().get_const_float("gold_num") * static_cast<float>(chapter_gold))),
        create_item(Constants::DiamondId, config().get_const_int("gold_price")),
        [limit] { return within_daily_limit(profile().m_buy_gold_count, limit); },
        [] {
            ++profile().m_buy_gold_count;
            profile().complete_mission(e_mission_type::buy_gold, {1});
            // The event is sent only when first_time answers true, so it does not follow each
            // purchase.
            if (first_time("buy_gold_first")) config().custon_event("buy_gold_first");
        });
}

}  // namespace dw
