// Scenario commands for checking what was paid and received, and the shop panels' pictures.

#include "core/data/game_data.h"
#include "core/sys.h"
#include "drive/panel_pictures.h"
#include "panels/shop/camp/ui_buy_gold.h"
#include "panels/shop/camp/ui_goblin_detailed.h"
#include "platform/widgets/widget_system.h"
#include "player/items/item.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/icons.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

using line = const scenario_line&;

/// What `count` last saw; it outlasts restarts.
std::map<std::string, int>& counted() {
    // One map serves both commands: `count` writes it and `expect gained` reads it. As a static
    // local it is built on the first call and then lives as long as the process.
    static std::map<std::string, int> counts;
    return counts;
}

/// By item id, or "equipment" for the pieces worn and carried.
int owned(const std::string& what) {
    // Any word other than exactly "equipment" is taken as an item id.
    if (what != "equipment") return profile().get_item_num(to_int(what));
    // A slot may hold a null pointer, so that is tested before `m_equip` is read. Each piece adds
    // one.
    return static_cast<int>(
        std::ranges::count_if(profile().hero().m_items, [](const item_ptr& each) { return each && each->m_equip; }));
}

// Takes any number of words and keeps a figure for each. Counting the same word again replaces its
// figure, which moves the starting point of later checks.
void count(driver&, line words) {
    for (const std::string& what : words.m_words) counted()[what] = owned(what);
}

// Needs an earlier `count` of the same word, or `at` throws. The stored figure is left alone, so
// two checks in a row both measure from that one `count`.
void expect_gained(driver&, line words) {
    // Negative when something was spent: 5 counted and 3 owned now gives -2.
    const int gained = owned(words.word(0)) - counted().at(words.word(0));
    // "some" accepts any rise; otherwise the change must match exactly, so 0 checks that nothing
    // changed.
    if (words.word(1) == "some" ? gained <= 0 : gained != to_int(words.word(1))) fail("it changed by {}", gained);
}

void fill_bag(driver&, line) {
    // The loop ends only once the bag reports itself full, so this must be an item that takes up
    // more room with each one added.
    constexpr int k_plain_helmet = 4010011;
    while (!profile().is_bag_full()) profile().add_item(create_item(k_plain_helmet), false, false);
}

void click_item(driver& game, line words) {
    // The icons are collected once, just below, so one that appears after this wait is not found.
    game.wait(0.3);
    for (ui_item_icon* icon : ui().m_root->get_all_below<ui_item_icon>()) {
        // `m_item` is read only after `is_live` has passed.
        const bool wanted = icon->is_live() && icon->m_item->id() == to_int(words.word(0));
        // The same item may have several icons; one that cannot be reached is passed over, and the
        // first that can gets the only click.
        if (wanted && use<widget_system>().is_reachable(icon->owner())) return game.click(icon->owner());
    }
    fail("no such icon can be clicked");
}

/// Knocks on a block of the spoil heap until it breaks.
void knock(driver& game, line words) {
    // With the word 4 this clicks ui_collection/frame/root/4 until its child "3" is shown. If that
    // is shown already, nothing is clicked.
    const std::string block = "ui_collection/frame/root/" + words.word(0);
    while (!game.find_shown(block + "/3")) game.play("click " + block + "\nwait 0.5");
}

// A handler's words start after the command's name: in `give 2000400 2000`, word 0 is the id and
// word 1 the 2000.
const scenario_command k_commands[] = {
    {"click item", click_item},
    {"knock", knock},
    {"count", count},
    {"expect gained", expect_gained},
    {"give",
     [](driver&, line words) {
         profile().add_item(create_item(to_int(words.word(0)), to_int(words.word(1))), false, false);
     }},
    {"fill bag", fill_bag},
};

/// Opens a panel, and then plays these lines of a scenario.
camp_picture::function shown(const std::string& panel, const std::string& steps = "") {
    // Captured by copy, because the lambda runs after the temporary strings passed in are gone.
    return [=](driver& game) { game.play("post test_show_ui," + panel + "\nwait 0.4\n" + steps); };
}

// Must stay above `k_pictures`, which reads it while being built; objects in one source file are
// initialised in order.
const std::string k_move_bandages = "click item 200000\nclick ui_item_detailed/frame/button_root/button";

const camp_picture k_pictures[] = {
    {"shop_idle", shown("ui_hangup", "clock 2400")},
    {"shop_goblins", shown("ui_hangup",
                           "first_unlock 31\nfirst_unlock 32\npost test_add_main,4\npost test_show_ui,ui_dispatch\n"
                           "click right/goblin_root/1/icon\nclick ui_goblin_detailed/frame/button")},
    {"shop_goblins_empty", shown("ui_dispatch")},
    {"shop_goblin", [](driver&) { game().m_goblin_detailed->show(*config().m_goblins.last()); }},
    {"shop_chapters", [](driver&) { ui().show_main_chapter(1); }},
    {"shop_challenges", [](driver&) { ui().show_main_chapter(2); }},
    {"shop_briefing", [](driver&) { ui().show_challenge(*config().get_t_main_chapter(3)); }},
    {"shop_sweep",
     [](driver& game) {
         // The panel is opened first, since the steps end with a click on it.
         ui().show_challenge(*config().get_t_main_chapter(2));
         game.play("post test_add_main,4\nclick frame/explore");
     }},
    {"shop_trails", shown("ui_entrance")},
    {"shop_chapter_list", shown("ui_main_chapter_gui")},
    {"shop_challenge_page", shown("ui_chapter_gui")},
    {"shop_spoil_heap", shown("ui_collection", "click frame/root/4\nclick ui_double_select/frame/ok\nwait 1")},
    {"shop_card", shown("ui_recharge,0")},
    {"shop_packs", shown("ui_recharge,1", "click select/week")},
    {"shop_pack", shown("ui_recharge,1", "click 110002/button")},
    {"shop_diamonds", shown("ui_recharge,2")},
    {"shop_vip", shown("ui_recharge,2", "click level/detail")},
    {"shop_vip_up", [](driver&) { ui().show_vip_levelup(1, 2); }},
    {"shop_draws", shown("ui_recharge,3")},
    {"shop_draws_result", shown("ui_recharge,3", "give 2000400 2000\nclick boxgold/ten\nwait 3")},
    {"shop_first_purchase", shown("ui_first_charge")},
    {"shop_pass", shown("ui_passpack")},
    {"shop_sign_in", shown("ui_sign_month")},
    {"shop_seven_days", shown("ui_signin")},
    {"shop_missions", shown("ui_mission")},
    {"shop_missions_daily", shown("ui_mission", "click menu/2")},
    {"shop_mission", shown("ui_mission", "click 1101/detailed")},
    {"shop_chests", shown("ui_open_box")},
    {"shop_chests_filter", shown("ui_open_box", "post test_add_main,5\nclick right/delegate")},
    {"shop_chests_result", shown("ui_open_box", "give 8010001 2\nclick bronze/open\nwait 1.5")},
    {"shop_supplies", shown("ui_shop")},
    {"shop_supplies_stone", shown("ui_shop", "click root/8/frame")},
    {"shop_gold", [](driver&) { ui().overlay<ui_buy_gold>("ui_buy_gold").init(); }},
    {"shop_wares", shown("ui_shop_re")},
    {"shop_wares_restock", shown("ui_shop_re", "click frame/refresh")},
    {"shop_sale", shown("ui_sale", "hold escape\n" + k_move_bandages)},
    {"shop_sale_empty", shown("ui_sale", "hold escape")},
    {"shop_warehouse", shown("ui_warehouse", k_move_bandages)},
    {"shop_warehouse_empty", shown("ui_warehouse")},
    {"shop_account", [](driver&) { ui().show_account(0); }},
    {"shop_account_login", [](driver&) { ui().show_account(1); }},
    {"shop_account_saves", [](driver&) { ui().show_account(2); }},
};

}  // namespace
}  // namespace dw
