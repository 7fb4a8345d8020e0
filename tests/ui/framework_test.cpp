/*
 * Drives the panel framework of the running game through clicks, key holds and direct calls, and
 * reads the outcome back from the nodes on show and from the player's profile. Panels open and
 * close through ui(), but many effects land only when a frame runs, so a test steps or waits
 * between an action and its check. Errors that a test provokes on purpose are claimed by a piece
 * of their text. Rules that are plain functions, such as the name check and the colouring of task
 * lines, are called without a panel.
 */
#include "core/message_center.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/scroll.h"
#include "platform/widgets/image.h"
#include "ui/framework/ui_levelup.h"
#include "ui/framework/view.h"
#include "ui/panels/ui_inputname.h"
#include "ui/panels/ui_task.h"
#include "ui_test.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

using testing::ElementsAre;
using panels = ui_test;

// The same panel is pushed twice, so the first hide only uncovers its other copy; escape takes
// that one off and main_gui is back.
TEST_F(panels, the_stack_brings_back_what_lay_below_and_may_hold_a_panel_twice) {
    ui().show("ui_setup_gui");
    ui().show("ui_setup_gui");
    EXPECT_FALSE(shown("main_gui"));
    ui().hide();
    m_driver.step();
    EXPECT_TRUE(shown("ui_setup_gui"));
    m_driver.hold(e_key::escape, 0.3);
    EXPECT_TRUE(ui().is_open("main_gui"));

    // Neither an unknown name nor a tab on a panel without tabs may disturb the stack: each logs
    // an error, and main_gui stays on show.
    ui().show("no_such_panel");
    EXPECT_TRUE(m_driver.claim_errors("uiNameError"));
    EXPECT_FALSE(ui().show("ui_setup_gui", 1));
    EXPECT_TRUE(m_driver.claim_errors("has no tabs"));
    EXPECT_TRUE(shown("main_gui"));
}

TEST_F(panels, deferred_actions_wait_for_the_hud_run_one_to_a_frame_and_are_dropped_by_a_dungeon) {
    std::vector<int> ran;
    for (const int each : {1, 2, 3}) ui().next_ui([&ran, each] { ran.push_back(each); });
    ui().show("ui_setup_gui");
    m_driver.step();
    ui().hide();
    // The covering panel is gone by now, so this flag alone has to hold the queue back.
    ui().m_wait_ui = true;
    m_driver.step();
    EXPECT_TRUE(ran.empty());

    ui().m_wait_ui = false;
    m_driver.step();
    EXPECT_THAT(ran, ElementsAre(1));
    // Actions 2 and 3 are still queued here; if the message did not drop them, the frames of the
    // wait would run them.
    ui().message({.m_type = "enter_dungeon"});
    m_driver.wait(0.1);
    EXPECT_THAT(ran, ElementsAre(1));
}

TEST_F(panels, a_confirm_closes_before_its_action_and_a_live_one_follows_its_texts) {
    int seconds_left = 9;
    ui().show_confirm_normal("sure?", [&] {
        ui().show_confirm_normal([] { return "wait"; }, [&] { return std::to_string(seconds_left); },
                                 [] { ADD_FAILURE(); });
    });
    // The action opens a second confirm in the same ui_double_select. Were the first closed after
    // its action instead of before, that would close the new one too.
    click("ui_double_select/frame/ok");
    seconds_left = 8;
    m_driver.step();
    EXPECT_EQ(text("ui_double_select/frame/des"), "8");
    // A click away from the dialog's buttons dismisses it without running its action, which would
    // fail the test.
    m_driver.click_at({20, 20});
    EXPECT_FALSE(shown("ui_double_select"));
}

TEST_F(panels, food_is_bought_until_the_daily_limit_and_a_refusal_costs_nothing) {
    profile().add_res(e_res_slot_diamond, 5000);
    const int diamonds = profile().get_res(e_res_slot_diamond), food = profile().get_res(e_res_slot_food);
    const int limit = profile().get_t_vip()->m_stamina_num;
    // One purchase is left, so the first attempt pays and the second is refused. With a limit of 5
    // the count starts at 4, and the price charged is that of row 5, once.
    profile().m_buy_food_count = limit - 1;
    for (int attempt = 0; attempt < 2; ++attempt) {
        ui().hide_others_ui();
        ui().show_buy_food();
        click("ui_confirm_buy/frame/ok");
    }
    EXPECT_EQ(last_tip(), tr("100101"));
    EXPECT_TRUE(shown("ui_confirm_buy"));
    EXPECT_EQ(profile().get_res(e_res_slot_diamond), diamonds - config().get_t_price(limit)->m_stamina_price);
    EXPECT_EQ(profile().get_res(e_res_slot_food), food + config().get_const_int("physical_strength"));
}

TEST_F(panels, a_long_list_fills_its_cells_in_sight_at_once_and_the_others_a_frame_later) {
    constexpr int k_plain_helmet = 4010011;
    while (!profile().is_bag_full()) profile().add_item(create_item(k_plain_helmet), false, false);
    // Counts what the warehouse should list: filled places from k_bag_start on, without keys,
    // which get no cell there.
    const size_t carried =
        std::ranges::count_if(profile().hero().m_items | std::views::drop(k_bag_start),
                              [](const item_ptr& each) { return each && each->type() != e_item_key; });
    const auto icons = [] { return ui().find("ui_warehouse/right/items/root")->children().size(); };

    ui().show("ui_warehouse");
    EXPECT_GT(icons(), 0U);
    EXPECT_LT(icons(), carried);
    // Filled again before the others came: they come once, in order.
    ui().hide();
    // The first fill still has cells to come. If it went on beside the second, the count would end
    // above `carried`.
    ui().show("ui_warehouse");
    m_driver.wait(0.1);
    EXPECT_EQ(icons(), carried);

    // Scrolled down, a refill keeps the view where it is and makes every cell at once.
    scroll& view = ui().find("ui_warehouse/right/items")->at<scroll>(".");
    view.set_normalized_position({0, 0});
    m_driver.step();
    bus().add_message("restart_ui_warehouse");
    m_driver.step();
    // One step after the request the cells must be complete, since a shorter list could not hold
    // the view at its bottom end.
    EXPECT_EQ(icons(), carried);
    m_driver.wait(0.2);
    EXPECT_EQ(view.normalized_position().y, 0);
}

TEST_F(panels, only_six_tips_are_kept) {
    // The seventh tip pushes out the oldest, so the first row left reads "2".
    for (int i = 1; i <= 7; ++i) game().show_tip(std::to_string(i));
    const node& rows = *ui().find("ui_tips/root");
    EXPECT_EQ(rows.child_count(), 6);
    EXPECT_EQ(rows.child(0).get_below<label>()->text(), "2");
}

TEST_F(panels, the_warning_holds_play_and_input_exactly_while_it_shows) {
    ui().show_warning(0);
    m_driver.wait(1.5);
    EXPECT_TRUE(game().m_game_pause && !m_driver.can_click("right_top/setup"));
    // Clearing the panels ends the pause early, while the first banner's timer may still be
    // running.
    ui().clear_all();
    EXPECT_TRUE(!game().m_game_pause && m_driver.can_click("right_top/setup"));

    ui().show_warning(1);
    m_driver.wait(1.5);
    EXPECT_TRUE(shown("ui_warning/boss")) << "the first banner's timer must not close the second";
    m_driver.wait(1);
    EXPECT_FALSE(game().m_time_event_pause);
}

TEST_F(panels, the_tutorial_frame_blocks_all_else_and_hands_its_tap_on) {
    bool went_on = false;
    // The callback notes whether the settings are open already, which proves that the tapped
    // button acts before the callback runs.
    ui().show_point("main_gui/right_top/setup", e_point_type::Square, [&] { went_on = ui().is_open("ui_setup_gui"); });
    m_driver.step();
    EXPECT_FALSE(m_driver.can_click("0/bag"));
    m_driver.click_at(m_driver.centre_of("right_top/setup"));
    EXPECT_TRUE(went_on);
    EXPECT_FALSE(shown("ui_point"));
}

TEST_F(panels, level_rewards_merge_resources_freely_and_goods_by_the_stack) {
    // With a stack of 20, two lots of 19 bandages make 38, kept as 20 and 18. Gold ignores stacks
    // and stays one entry of 2,000,000.
    const int stack = config().get_t_item(k_bandage)->m_stack;
    item_list merged;
    for (int level = 0; level < 2; ++level) {
        ui_levelup::add_item(merged, create_item(Constants::GoldId, 1'000'000));
        ui_levelup::add_item(merged, create_item(k_bandage, stack - 1));
    }
    std::vector<int> counts;
    for (const item_ptr& each : merged) counts.push_back(each->m_num);
    EXPECT_THAT(counts, ElementsAre(2'000'000, stack, stack - 2));
}

TEST_F(panels, settings_are_applied_by_ok_alone) {
    for (const auto& [exit, fps] : {std::pair("button_root/cancel", 30), std::pair("button_root/ok", 60)}) {
        // Each pass starts from 30, so cancel must leave 30 and only ok may bring 60.
        game().set_fps(30);
        click("right_top/setup");
        click("options/frame/high");
        click("music/slider");
        click(exit);
        EXPECT_EQ(game().m_fps, fps);
    }
    EXPECT_FLOAT_EQ(game().m_music_volume(), 0.5F);
    EXPECT_FALSE(game().m_game_pause);
}

TEST_F(panels, names_are_checked_for_width_and_characters) {
    // The limit is on width: 16 Latin letters pass and 17 do not, while eight Chinese characters
    // pass and nine do not, as if each took two places.
    const std::pair<const char*, const char*> cases[] = {
        {"", "100272"},           {"abcdefghijklmnop", ""},         {"abcdefghijklmnopq", "100271"},
        {"一二三四五六七八", ""}, {"一二三四五六七八九", "100271"}, {"two words", "100273"},
        {"?????????", "100271"},
    };
    for (const auto& [name, refusal] : cases) EXPECT_EQ(ui_inputname::refusal(name), refusal) << name;
    for (const s_t_name& part : config().m_name) EXPECT_EQ(ui_inputname::refusal(part.name), "") << part.name;
}

TEST_F(panels, a_task_line_is_coloured_between_its_brackets_or_left_alone) {
    // The pattern must match the whole result, so the text after the closing bracket has to be
    // gone.
    EXPECT_THAT(ui_task::colored_tip("Bats(1/3) more", false),
                testing::MatchesRegex("Bats\\(<color=#ff....>1/3</color>\\)"));
    // Without a pair of brackets in the right order there is nothing to colour, and the line comes
    // back unchanged.
    for (const char* plain : {"Find the lever", "odd) one (out"}) EXPECT_EQ(ui_task::colored_tip(plain, true), plain);
}

TEST_F(panels, open_costs_and_the_buttons_that_pay_them_follow_the_purse_whichever_panel_changes_it) {
    // Each case opens a panel with an empty purse; its cost must go from red to as made and back, and its button from
    // grey to ready and back, while money comes and goes from elsewhere.
    struct paid_button {
        const char* m_name;
        int m_slot;
        std::function<void()> m_open;
        const char* m_cost;
        std::function<bool()> m_looks_ready;
    };
    const auto shown_node = [this](std::string_view path) -> node& {
        m_driver.wait_until([&] { return shown(path); }, 0.3, path);
        return *m_driver.find_shown(path);
    };
    // The grey is read off the blacksmith's own disabled button, so no colour value is fixed here.
    // This suits buttons that change their look in place; the enhance page swaps two nodes
    // instead.
    const auto dressed_ready = [&](std::string_view path) {
        const shade disabled = ui().find("ui_blacksmith/ui_blacksmith_enhance/left/enhance_off")->at<image>(".").m_back;
        return shown_node(path).at<image>(".").m_back.top != disabled.top;
    };
    constexpr int k_slots_tab = 1;
    constexpr int k_draws_tab = 3;
    const paid_button cases[] = {
        {"enhance", e_res_slot_gold,
         [this] {
             m_driver.play(
                 "post test_show_ui,ui_blacksmith\nclick tab_enhance\nclick items/root/3/icon\n"
                 "click button_root/button\nwait 0.6");
         },
         "left/res_show/gold/num", [this] { return shown("left/enhance") && !shown("left/enhance_off"); }},
        {"slots", e_res_slot_gold, [] { ui().show("ui_blacksmith", k_slots_tab); }, "right/costs/cost/num",
         [&] { return dressed_ready("ui_blacksmith_enhance_ex/right/enhance"); }},
        {"draw ten", e_res_slot_diamond, [] { ui().show("ui_recharge", k_draws_tab); }, "boxgold/ten/price/num",
         [&] { return dressed_ready("root/boxgold/ten"); }},
    };
    const auto cost_is_red = [&](const char* path) {
        return shown_node(path).at<label>(".").m_color == theme_color("bad");
    };
    for (const paid_button& each : cases) {
        SCOPED_TRACE(each.m_name);
        // Emptied before the panel opens, so its first drawing is tested as well as the later
        // updates.
        profile().m_res[each.m_slot] = 0;
        each.m_open();
        m_driver.wait(0.2);
        EXPECT_TRUE(cost_is_red(each.m_cost));
        EXPECT_FALSE(each.m_looks_ready());

        profile().add_res(each.m_slot, 1000000);
        m_driver.wait(0.1);
        EXPECT_FALSE(cost_is_red(each.m_cost));
        EXPECT_TRUE(each.m_looks_ready());

        // Takes exactly what is there, so the purse ends at zero whatever the panel did meanwhile.
        profile().sub_res(each.m_slot, profile().get_res(each.m_slot));
        m_driver.wait(0.1);
        EXPECT_TRUE(cost_is_red(each.m_cost));
        EXPECT_FALSE(each.m_looks_ready());
        ui().hide();
    }
}

}  // namespace
}  // namespace dw
