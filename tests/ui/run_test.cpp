/*
 * Plays through the interface of a run by key, click, pointer event and bus message, then reads
 * back which nodes are shown and what the profile, the run and the world hold. The tests work on
 * shared objects reached through calls such as profile(), ui(), game() and world(), so one step's
 * leftovers matter to the next and the order within a test counts. Changes made directly on those
 * objects are mostly followed by a step or a wait of m_driver, which gives the interface time to
 * catch up before it is looked at. Tests that need real map data, a chapter's goals or a second
 * visit leave the arena through enter_map.
 */
#include <set>

#include "drive/arena.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_clip.h"
#include "platform/input/input.h"
#include "platform/scene/node_template.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/floating_text.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/widget_system.h"
#include "player/local_flags.h"
#include "ui/hud/ui_mini_map.h"
#include "ui/panels/card_rules.h"
#include "ui/panels/ui_light_gui.h"
#include "ui_test.h"
#include "units/actor/unit.h"
#include "units/combat/skill.h"
#include "units/combat/skill_base.h"
#include "units/combat/unit_data.h"
#include "units/hero/trigger.h"
#include "units/hero/unit_light.h"
#include "units/hero/unit_player.h"
#include "units/hero/unit_survival_mode.h"
#include "world/scene_manager.h"
#include "world/story/story_manager.h"

namespace dw {
namespace {

constexpr int k_goblin = 20001010;
// Spawning this one brings up the boss bar, which the tests on that bar rely on.
constexpr int k_warden = 20005020;
constexpr int k_timber = 5001200;

/// The interface during a run, on an empty floor.
class run_panels : public ui_test {
protected:
    // The base set-up comes first, so that the arena is entered with the fixture already prepared.
    void SetUp() override {
        ui_test::SetUp();
        enter_arena(m_driver);
    }

    // Looked up again on each call, so a test that enters another map does not hold on to the
    // earlier run. Valid only while there is a hero controller with its m_survival set.
    static unit_survival_mode& run() { return *hero_controller()->m_survival; }

    // Queues the message and then steps once, so a test can look at the outcome on its next line.
    void post(s_message message) {
        bus().add_message(std::move(message));
        m_driver.step();
    }

    // Leaves exactly the given number of bandages, whatever the profile owned before. The slot is
    // written after the old stock is used up, because running out can empty a slot, and the
    // message comes last so that the bar is redrawn from the finished state.
    void put_on_quick_bar(int count) {
        profile().consume_item(k_bandage, profile().get_item_num(k_bandage));
        profile().add_item(create_item(k_bandage, count), false, false);
        profile().m_quick_bar[0] = k_bandage;
        post({.m_type = "refresh_quick_bar"});
    }
};

TEST_F(run_panels, the_quick_bar_uses_items_by_key_and_empties_with_the_last) {
    put_on_quick_bar(2);
    // The first slot answers to digit 4, since digits 1 to 3 belong to the hero's skills. One use
    // takes the stock from 2 to 1.
    m_driver.hold(e_key::digit_4, 0.1);
    EXPECT_EQ(profile().get_item_num(k_bandage), 1);
    // Using an item brings up this tip, which is clicked before the slot is pressed again.
    click("ui_get_tip/button");
    click("quickbar/0");
    EXPECT_EQ(profile().get_item_num(k_bandage), 0);
    // An empty slot holds -1, not the id of an item with a count of zero.
    EXPECT_EQ(profile().m_quick_bar[0], -1);
}

TEST_F(run_panels, a_trap_on_the_quick_bar_is_set_down_in_build_mode) {
    profile().add_item(create_item(Constants::ArcherTowerId), false, false);
    profile().m_quick_bar[0] = Constants::ArcherTowerId;
    post({.m_type = "refresh_quick_bar"});
    m_driver.step();
    click("quickbar/0");
    m_driver.step();
    EXPECT_TRUE(shown("attack/stop_building"));
    // Choosing the trap spends nothing yet: the count is still 1 while build mode waits for a
    // place.
    EXPECT_EQ(profile().get_item_num(Constants::ArcherTowerId), 1);
}

TEST_F(run_panels, only_a_long_drag_that_is_not_swept_away_clears_a_quick_slot) {
    using kind = input_event::kind;
    put_on_quick_bar(2);
    const vec2 slot = m_driver.centre_of("quickbar/0");
    // Plays one whole drag and returns what the slot holds afterwards. The pointer goes down on
    // the slot's centre, lifts by 15, then to the full height, and is released there, with a step
    // after each event so that each is handled in its own frame.
    const auto drag = [&](float height, bool swept) {
        for (const auto& [what, lift] : {std::pair(kind::pointer_down, 0.F),
                                         {kind::pointer_move, 15.F},
                                         {kind::pointer_move, height},
                                         {kind::pointer_up, height}}) {
            // The sweep falls between the last move and the release, so the release reaches an
            // interface that has been cleared in the middle of the drag.
            if (swept && what == kind::pointer_up) ui().clear_all();
            use<input>().inject(input_event::pointer(what, slot + vec2(0, lift)));
            m_driver.step();
        }
        return profile().m_quick_bar[0];
    };
    // The two drags that must keep the item run first, because the last one empties the slot: 60
    // is too short, 300 is long enough but swept away, and 300 on its own clears.
    EXPECT_EQ(drag(60, false), k_bandage);
    EXPECT_EQ(drag(300, true), k_bandage);
    EXPECT_EQ(drag(300, false), -1);
    // Clearing a slot removes only the shortcut, so both bandages are still owned.
    EXPECT_EQ(profile().get_item_num(k_bandage), 2);
}

TEST_F(run_panels, no_two_controls_of_the_hud_share_a_key) {
    std::map<e_key, std::string> users;
    // The hero's keys are entered first, so a button that takes one of them fails just as two
    // buttons with the same key do.
    for (const e_key key : {e_key::w, e_key::a, e_key::s, e_key::d, e_key::digit_1, e_key::digit_2, e_key::digit_3,
                            e_key::pad_1, e_key::pad_2, e_key::pad_3})
        users[key] = "the hero";
    // These take the place of a sibling, and with it its key.
    const std::set<std::string> stand_ins{"off", "cancel"};
    for (const char* panel : {"main_gui", "drop_root", "ui_camp"}) {
        for (const button* each : ui().find(panel)->get_all_below<button>()) {
            if (stand_ins.contains(each->owner().name())) continue;
            for (const e_key key : each->m_hotkeys) {
                // emplace leaves an existing entry alone, so on a clash user still points to the
                // first holder and the message can name both.
                const auto [user, is_new] = users.emplace(key, each->owner().path());
                EXPECT_TRUE(is_new) << each->owner().path() << " has the key of " << user->second;
            }
        }
    }
    // Guards against a search that finds no buttons, which would otherwise pass without comparing
    // anything.
    EXPECT_TRUE(users.contains(e_key::g) && users.contains(e_key::n));
}

TEST_F(run_panels, a_skill_key_casts_what_its_button_shows_and_no_key_reaches_the_hero_behind_a_panel) {
    m_driver.play("card 102\ncard 103");
    const auto skills = profile().hero().loadout();
    ASSERT_EQ(skills.size(), 2);
    // With the first skill switched off, the second moves up to the first button, so digit 1 has
    // to cast skills[1].
    skills[0]->m_use = false;

    const vec3 place = the_hero().position();
    ui().show("ui_light_gui");
    // One key that moves the hero and one that casts, both held while the panel is open; the
    // checks below look at the place and the skill in turn.
    for (const e_key key : {e_key::d, e_key::digit_1}) m_driver.hold(key, 0.3);
    EXPECT_LT(glm::distance(the_hero().position(), place), 0.01F);
    EXPECT_FALSE(skills[1]->is_cool());

    ui().hide();
    // The same key works once the panel is gone, which shows that the silence above came from the
    // panel and not from an unbound key.
    m_driver.hold(e_key::digit_1, 0.05);
    EXPECT_TRUE(skills[1]->is_release());
    EXPECT_FALSE(skills[0]->is_release());
}

TEST_F(run_panels, a_key_that_makes_a_choice_casts_no_skill_until_it_is_let_go) {
    m_driver.play("card 102");
    const std::shared_ptr<skill> first = profile().hero().loadout().at(0);
    const int before = profile().get_item_num(k_timber);
    // The talk has to appear for its choices to be picked, so stories are unmuted before it
    // starts.
    m_driver.m_mute_stories = false;
    story_manager::_instance->talk("trial");
    m_driver.play("wait 0.1\n click ContinueInputUI\n click ContinueInputUI\n expect shown choices/1");
    // Held past the end of the talk, when the hero is free again.
    m_driver.hold(e_key::digit_1, 0.3);
    // The gain of 4 proves that the key did make the choice. Without it, a skill that stayed quiet
    // would prove nothing.
    EXPECT_EQ(profile().get_item_num(k_timber), before + 4);
    EXPECT_FALSE(first->is_cool() || first->is_release());

    // A fresh press after the release casts again, so the key is held back only for the press that
    // chose.
    m_driver.hold(e_key::digit_1, 0.05);
    EXPECT_TRUE(first->is_release());
}

TEST_F(run_panels, the_new_card_button_shows_only_while_a_pick_waits) {
    // The account's own level-up, which can come mid-run from a chest or a goal, must not light the button
    // again once the run's picks are made: pressed then, it would open nothing.
    const auto account_level_up = [&] {
        // The amount is read from the table for the level after the current one, so the helper can
        // be called several times in one test and raise the account each time.
        profile().add_res(e_res_slot_exp, config().get_t_exp(profile().level() + 1)->m_exp);
        m_driver.play("until ui_levelup/button\nclick ui_levelup/button\nuntil hidden ui_levelup");
    };
    // The account rises in each of three states: before any pick, while one waits, and after it is
    // made. The button has to follow the run's picks alone.
    EXPECT_FALSE(shown("select_card"));
    account_level_up();
    EXPECT_FALSE(shown("select_card"));

    // This is the run's own experience, kept apart from the account's: enough for the run's second
    // level, which leaves one pick waiting.
    run().add_exp(config().get_t_exp_part(2)->m_exp);
    m_driver.step();
    ASSERT_TRUE(shown("select_card"));
    account_level_up();
    EXPECT_TRUE(shown("select_card")) << "the pick still waits";

    click("select_card");
    // Waits for the third card before clicking the first, so that the whole hand has been dealt.
    m_driver.play("until cards/2\nclick cards/0\nuntil hidden ui_select_card");
    EXPECT_FALSE(shown("select_card"));
    account_level_up();
    EXPECT_FALSE(shown("select_card"));
}

TEST_F(run_panels, a_wave_banner_draws_beneath_every_pop_up_that_can_open_while_it_shows) {
    ++run().m_level;
    ui().show_select_card();
    ui().show_warning(0);
    m_driver.step();
    // Overlays draw in the order of their nodes: the banner, which crosses the middle of the screen, comes first.
    const node& banner = *m_driver.find_shown("ui_others/ui_warning");
    // Sibling indices can be compared only under one parent, so each panel is looked up from the
    // banner's own parent.
    for (const char* above : {"ui_select_card", "ui_story", "ui_buy_card", "ui_levelup", "ui_notice"}) {
        EXPECT_LT(banner.sibling_index(), banner.parent()->at(above).sibling_index()) << above;
    }
}

TEST_F(run_panels, loot_flying_to_its_counter_draws_beneath_the_pop_ups_and_the_end_of_a_run) {
    // A coin picked up as the level rises must not cross the Level Up title, nor the Victory one.
    const node& flight = *ui().find("ui_get_effect");
    for (const char* above : {"ui_others", "ui_win", "ui_defeated", "ui_detailed"}) {
        EXPECT_LT(flight.sibling_index(), flight.parent()->at(above).sibling_index()) << above;
    }
    // The lower bound: the loot still has to draw over the counters it flies to.
    EXPECT_GT(flight.sibling_index(), flight.parent()->at("ui_res_root").sibling_index());
}

TEST_F(run_panels, the_sword_offers_its_key_only_while_there_is_building_to_stop) {
    EXPECT_TRUE(shown("attack/automatic") && !shown("attack/stop_building"));
    hero_controller()->build(create_item(Constants::ArcherTowerId));
    m_driver.step();
    EXPECT_TRUE(!shown("attack/automatic") && shown("attack/stop_building"));
    // Key f reaches whichever of the two buttons is shown, so here it stops the building and
    // brings the automatic button back.
    m_driver.hold(e_key::f, 0.1);
    EXPECT_TRUE(shown("attack/automatic"));
}

TEST_F(run_panels, the_lamps_ring_keeps_to_the_lamp_through_a_pause) {
    // The ring's fill is a share of the full time, so fill times full gives the time it shows.
    // With a full time of 100 and a fill of 0.8, the lamp's own time has to lie within 1.1 of 80.
    const float full = static_cast<float>(hero_controller()->m_light->get_t_Light()->m_time);
    game().m_time_event_pause = true;
    m_driver.wait(20);
    EXPECT_NEAR(ui().find("main_gui")->at<image>("lamp_button/time").m_fill * full, hero_controller()->m_light->m_time,
                1.1);
}

TEST_F(run_panels, each_advice_of_the_defeat_panel_leads_home_to_its_panel) {
    profile().m_main_chapter_id = k_first_chapter + 3;
    for (const auto& [advice, panel] :
         {std::pair("enhance", "ui_blacksmith"), {"draw", "ui_open_box"}, {"level", "ui_hangup"}}) {
        // Each advice ends at home, so every round starts by going back to the map for a new
        // defeat.
        m_driver.enter_map(k_first_chapter);
        hero_controller()->defeated(e_defeated_reason::TimeEnd);
        EXPECT_EQ(text("ui_defeated/title"), tr("t_defeated_time"));
        click(std::string("enhance_root/") + advice);
        m_driver.wait_for_loading();
        m_driver.wait(1);
        // Opening the panel is not enough: the pause of the defeat must be lifted too, or the camp
        // would stand still behind it.
        EXPECT_TRUE(profile().m_at_home && ui().is_open(panel) && !game().m_game_pause) << advice;
    }
}

TEST_F(run_panels, the_time_limit_shows_its_digits_stands_still_in_a_pause_and_defeats_without_revive) {
    post({.m_type = "time_limit", .m_values = {"40"}});
    EXPECT_FALSE(shown("timelimit/hundreds"));
    game().m_time_event_pause = true;
    // Unpaused, three seconds would bring 40 down to 37. The digits have to read 4 and 0 still.
    m_driver.wait(3);
    EXPECT_TRUE(shown("tens/4") && shown("ones/0"));
    game().m_time_event_pause = false;
    // A new message replaces the limit that is running. The pause is lifted first, since two
    // seconds would never run out in it.
    post({.m_type = "time_limit", .m_values = {"2"}});
    m_driver.wait(2.1);
    EXPECT_TRUE(shown("ui_defeated/button_root/reset"));
    EXPECT_FALSE(shown("ui_defeated/button_root/revive"));
}

TEST_F(run_panels, a_countdown_is_skipped_only_while_its_stretch_lasts) {
    for (const bool ends_while_asking : {false, true}) {
        // The first round leaves the flag set, so it is cleared before the second.
        world().is_time_event_skipping = false;
        post({.m_type = "time_event_skip", .m_bools = {true}});
        post({.m_type = "count_down", .m_values = {"Enemies Approach", "10"}});
        click("countdown/skip");
        // The stretch ends between the question and its answer, so the ok that follows comes too
        // late to skip anything.
        if (ends_while_asking) post({.m_type = "time_event_skip", .m_bools = {false}});
        click("ui_double_select/frame/ok");
        EXPECT_EQ(world().is_time_event_skipping, !ends_while_asking);
        // A skip takes the countdown away, while an answer that came too late leaves it running.
        EXPECT_EQ(shown("countdown"), ends_while_asking);
    }
}

TEST_F(run_panels, a_win_that_comes_while_the_rope_is_asked_for_does_not_follow_the_hero_home) {
    click("0/go_home");
    // The win arrives with the question still open, so the ok below is given with both panels up.
    ui().show_win();
    click("ui_double_select/frame/ok");
    m_driver.wait_until([] { return profile().m_at_home; }, 20, "the camp");
    m_driver.wait_for_loading();
    EXPECT_FALSE(shown("ui_win/button_root/continue"));
    EXPECT_FALSE(game().m_game_pause);
}

TEST_F(run_panels, leaving_from_the_win_panel_asks_goes_home_and_clicks) {
    // Counts the audio sources under the game that hold the clip. Clips are compared by pointer,
    // which relies on load handing out one shared clip for a path.
    const auto playing = [](std::string_view path) {
        const std::shared_ptr<const sound_clip> clip = use<assets>().load<sound_clip>(path);
        return std::ranges::count(game().owner().get_all<audio_source>(), clip, &audio_source::clip);
    };
    ui().show_win();
    click("ui_win/button_root/revive");
    EXPECT_EQ(playing("sound/ui/ask"), 1);
    // Counted just before the answer, so that sounds made by opening the question are left out of
    // the differences.
    const long taps = playing("sound/ui/tap");
    const long clicks = playing("sound/ui/click");
    click("ui_double_select/frame/ok");
    EXPECT_GT(playing("sound/ui/tap"), taps);
    EXPECT_EQ(playing("sound/ui/click"), clicks + 2) << "one of the panel and one of the dialog";
    EXPECT_FALSE(shown("ui_win"));
    m_driver.wait_until([] { return profile().m_at_home; }, 20, "the camp");
}

// The counter belongs to the visit: a map entered again, or another one, has not yet counted its own beans.
TEST_F(run_panels, the_bean_counter_of_a_visit_is_gone_when_the_map_is_entered_again) {
    m_driver.enter_map(k_first_chapter);
    instantiate("hazard/bean", the_hero().position() + k_right, k_no_rotation, effect_root());
    m_driver.wait(1);
    post({.m_type = "starup_trigger", .m_ints = {0}});
    // The counter has to have been there once, or its absence after the restart would mean
    // nothing.
    ASSERT_TRUE(shown("main_gui/beans"));
    hero_controller()->defeated(e_defeated_reason::TimeEnd);
    click("ui_defeated/button_root/reset");
    m_driver.wait_for_loading();
    m_driver.wait(1);
    ASSERT_TRUE(shown("main_gui")) << "the map's opening brings the HUD back after a restart too";
    EXPECT_FALSE(shown("main_gui/beans"));
}

TEST_F(run_panels, the_mini_map_stretches_the_whole_map_over_its_picture) {
    m_driver.enter_map(k_first_chapter);
    // This reference is used again after the second enter_map below, so it relies on the HUD
    // outliving a change of map.
    ui_mini_map& map = ui().find("main_gui")->at<ui_mini_map>("ui_mini_map");
    const vec2 picture = map.at<rect>("map").size();
    const vec2 cells(world().m_width, world().m_height);
    // World x runs along the picture's width and world z along its height; world y plays no part,
    // which is why the first point can lie at 5.
    const auto expect_at = [&](vec3 world_point, vec2 on_map) {
        EXPECT_NEAR(map.get_2d_pos(world_point).x, on_map.x, 0.01) << world_point.x;
        EXPECT_NEAR(map.get_2d_pos(world_point).y, on_map.y, 0.01) << world_point.z;
    };
    // A cell is 2 units wide and the first begins at -1, so n cells span -1 to 2n - 1. With 50
    // cells that is -1 to 99, and the middle, 49, is n - 1, which has to fall on half the
    // picture's width.
    expect_at({-1, 5, -1}, {0, 0});
    expect_at({cells.x * 2 - 1, 0, cells.y * 2 - 1}, picture);
    expect_at({cells.x - 1, 0, -1}, {picture.x / 2, 0});
    ASSERT_NE(cells.x, cells.y) << "a map whose sides differ shows that each has its own scale";
    m_driver.wait(0.5);
    const vec2 hero = map.get_2d_pos(the_hero().position());
    EXPECT_NEAR(glm::distance(map.at<rect>("player_root/player_tag").offset(), hero), 0, 0.01);

    // Another map, of other sides, fills the same picture, which stays where it is.
    const area box = map.at<rect>("map").world_box();
    m_driver.enter_map(k_first_chapter + 1);
    m_driver.wait(0.5);
    // If both maps had the same sides, an unchanged box would say nothing about fitting another
    // map.
    ASSERT_NE(vec2(world().m_width, world().m_height), cells);
    EXPECT_EQ(map.at<rect>("map").world_box().min, box.min);
    EXPECT_EQ(map.at<rect>("map").world_box().max, box.max);
}

TEST_F(run_panels, a_dry_lamp_goes_out_by_itself_and_needs_oil_to_be_lit) {
    unit_light& lamp = *hero_controller()->m_light;
    lamp.set_brightness(0);
    m_driver.wait(0.5);
    EXPECT_TRUE(lamp.m_pause && shown("lamp_button/off"));
    m_driver.hold(e_key::l, 0.5);
    EXPECT_EQ(last_tip(), tr("100183"));

    m_driver.hold(e_key::o, 0.1);
    click("ui_light_gui/frame/ok");
    m_driver.hold(e_key::escape, 0.5);
    // Pressed only if the lamp is still out, so the test holds whether or not pouring lights it,
    // and the key cannot put out a burning flame.
    if (lamp.m_pause) m_driver.hold(e_key::l, 0.5);
    EXPECT_GT(lamp.m_brightness, 0);
    EXPECT_TRUE(shown("lamp_button/on"));
}

TEST_F(run_panels, the_tips_of_quick_pours_as_the_flame_steps_down_leave_the_lamp_panels_title_clear) {
    unit_light& lamp = *hero_controller()->m_light;
    // Two portions of oil, one for each of the two pours below.
    profile().add_item(create_item(ui_light_gui::m_item_id, 2), false, false);
    m_driver.hold(e_key::o, 0.1);
    ASSERT_TRUE(shown("ui_light_gui/frame/title"));

    // The flame steps down with the panel open, and the player pours at once, twice, with the panel's own key.
    lamp.m_time = 0;
    m_driver.wait(1.1);
    for (int pour = 0; pour < 2; ++pour) m_driver.hold(e_key::o, 0.1);
    m_driver.wait(0.3);

    std::vector<std::string> texts;
    std::vector<area> tips;
    for (const node* row : ui().find("ui_tips/root")->children()) {
        // Rows that are not showing stay among the children and would add stale texts, so they are
        // passed over.
        if (!row->is_active_in_tree()) continue;
        texts.push_back(row->get_below<label>()->text());
        tips.push_back(row->at<rect>("back").world_box());
    }
    // Fixes the number of tips and their order: the flame's first, then one from each pour. An
    // empty list would let the loop below pass without a single comparison.
    ASSERT_EQ(texts, (std::vector{tr("100008"), tr("100009"), tr("100155")}));
    const area title = rect::of(*m_driver.find_shown("ui_light_gui/frame/title"))->world_box();
    for (size_t i = 0; i < tips.size(); ++i) {
        const area& tip = tips[i];
        // Two boxes are apart if a gap separates them on at least one axis. A tip from 10 to 20 in
        // height clears a title from 25 to 40; edges that merely touch count as covering.
        const bool apart =
            tip.max.y < title.min.y || tip.min.y > title.max.y || tip.max.x < title.min.x || tip.min.x > title.max.x;
        EXPECT_TRUE(apart) << texts[i] << " covers the title";
    }
}

TEST_F(run_panels, the_card_picks_title_stands_clear_of_the_boss_bar) {
    spawn(k_warden, {6, 0, 0});
    ++run().m_level;
    ui().show_select_card();
    m_driver.play("until cards/2");
    const auto box = [&](std::string_view path) { return rect::of(*m_driver.find_shown(path))->world_box(); };
    const area title = box("ui_select_card/title");
    for (const char* part : {"boss/hp", "boss/hp/name"}) {
        const area bar = box(part);
        // Only height is compared, so lying side by side with the bar does not count as clear.
        // Height grows upwards, as the last check of this test also relies on.
        EXPECT_TRUE(title.max.y < bar.min.y || title.min.y > bar.max.y) << part << " lies under the title";
    }
    EXPECT_GT(title.min.y, box("ui_select_card/cards/0").max.y) << "the title sits above the cards";
}

TEST_F(run_panels, the_boss_bar_goes_with_its_boss_even_while_a_far_one_lives) {
    game().m_game_pause = true;
    unit& near = spawn(k_warden, {6, 0, 0});
    // The second boss appears beside the hero and is then moved 500 away, so it lives on without
    // being near enough to hold the bar.
    spawn(k_warden, {0, 0, 0}).owner().set_position({500, 0, 0});
    m_driver.wait(0.3);
    // The bar has to name the near boss, or its removal below would test the wrong one.
    EXPECT_EQ(text("boss/hp/name"), near.m_data->m_t_unit->m_name);
    near.owner().destroy();
    m_driver.wait(0.3);
    EXPECT_FALSE(shown("boss/hp"));
}

TEST_F(run_panels, a_fallen_boss_takes_its_bar_while_its_body_still_lies_there) {
    // A ref turns false once its unit is destroyed, which lets the test tell a body that lies
    // there from one already removed.
    const ref<unit> boss = spawn(k_warden, {6, 0, 0});
    m_driver.wait(0.3);
    ASSERT_TRUE(shown("boss/hp"));
    // Paused after the bar has come up but before the death, so that the body stays during the
    // wait.
    game().m_game_pause = true;
    boss->die_force();
    m_driver.wait(0.3);
    ASSERT_TRUE(boss) << "the body must still lie there for this to show anything";
    EXPECT_FALSE(shown("boss/hp"));
}

TEST_F(run_panels, the_first_goal_is_struck_as_soon_as_the_boss_falls) {
    // The win panel waits for the hero's fight to end, which a foe that lives on can keep away: the list must tell.
    m_driver.enter_map(k_first_chapter);
    // Looks the list up anew on each call, since its rows may be rebuilt between the two checks.
    // The line over the first row is what strikes it out.
    const auto first_goal_struck = [] {
        return use<widget_system>().is_shown(ui().find("main_gui/collect/des")->children().at(0)->at("type/line"));
    };
    ASSERT_FALSE(first_goal_struck());
    // The boss is taken from the entered map's own chapter, so that its death is the one the goal
    // asks for.
    spawn(need(world().m_map_datail->m_main_chapter()).m_boss.at(0), {6, 0, 0}).die();
    m_driver.step();
    EXPECT_TRUE(first_goal_struck());
}

TEST_F(run_panels, the_heros_own_bar_draws_over_the_fights_numbers_and_a_monsters_beneath_them) {
    // Numbers of a crowd around the hero fly across its bar; they must not cover its health.
    game().m_game_pause = true;
    unit& goblin = spawn(k_goblin, {2, 0, 0});
    goblin.create_hp_prg();
    profile().m_unit->create_hp_prg();
    const node& numbers = game().m_damage_text_manager->owner();
    // Climbs from the bar to the ancestor that is a sibling of the numbers, then returns how far
    // it lies behind them in drawing order. If the numbers are child 3, a layer at 5 gives 2,
    // drawn over them, and one at 1 gives -2, drawn beneath.
    const auto layer_of = [&](const node& bar) {
        ref<node> layer = bar.parent();
        while (layer && layer->parent() != numbers.parent()) layer = layer->parent();
        const std::vector<node*> layers = numbers.parent()->children();
        return std::ranges::find(layers, layer.get()) - std::ranges::find(layers, &numbers);
    };
    EXPECT_GT(layer_of(*profile().m_unit->m_mini_hp_pro), 0);
    EXPECT_LT(layer_of(*goblin.m_mini_hp_pro), 0);
}

TEST_F(run_panels, a_monsters_bar_shows_after_a_hit_and_stays_only_at_low_health) {
    game().m_game_pause = true;
    unit& goblin = spawn(k_goblin, {2, 0, 0});
    goblin.create_hp_prg();
    // Sets the health to a share of the full amount, waits, and returns how opaque the bar is
    // then.
    const auto alpha_after = [&](float health, double seconds) {
        goblin.m_data->recover_hp(health);
        m_driver.wait(seconds);
        return goblin.m_mini_hp_pro->at<rect>("root").m_alpha;
    };
    EXPECT_LE(alpha_after(1, 0.5), 0);
    EXPECT_GE(alpha_after(0.8F, 1.5), 1);
    // Setting 0.8 again is no new loss, so the bar goes on fading: it is still full 1.5 seconds
    // after the hit and gone 2 seconds later. At 0.3 it remains even after 5.
    EXPECT_LE(alpha_after(0.8F, 2), 0);
    EXPECT_GE(alpha_after(0.3F, 5), 1);
}

TEST_F(run_panels, cards_are_drawn_in_family_order_within_the_quality_limit_and_then_fillers) {
    // The types come in pairs with their weights: buffs weigh 1 and skills 0, so only buffs are
    // drawn until they run out.
    const s_t_shop_card_pro buffs_only{
        .m_price = 100, .m_type_pro = {int(e_card_type::Buff), 1, int(e_card_type::Skill), 0}, .m_quality_max = 2};
    std::map<int, int> levels;
    const s_t_shop_card* card = nullptr;
    while ((card = draw_card(buffs_only, run(), {})) && card->m_type == e_card_type::Buff) {
        // A family's count starts at 0 and rises before the comparison, so its first card has to
        // be of quality 1 and its next of quality 2.
        ASSERT_EQ(card->m_quality, ++levels[card->m_uid]);
        // A card already on offer is passed in the last argument and must not be drawn a second
        // time.
        EXPECT_NE(draw_card(buffs_only, run(), std::array{card}), card);
        // Owning the card is what moves its family on to the next quality, and what brings the
        // loop to its end.
        run().add_shop_card(*card);
    }
    ASSERT_FALSE(levels.empty());
    EXPECT_LE(std::ssize(levels), k_card_family_limit);
    for (const auto& [family, level] : levels) EXPECT_LE(level, 2);
    ASSERT_NE(card, nullptr);
    // The fillers stand from FillSkill onwards in the enum, so one comparison covers them all.
    EXPECT_GE(card->m_type, e_card_type::FillSkill);
    EXPECT_EQ(refresh_price(buffs_only, 1, 0), 1);
    EXPECT_GT(refresh_price(buffs_only, 5, 1), refresh_price(buffs_only, 5, 0));
}

TEST_F(run_panels, the_card_shop_charges_keeps_locked_cards_and_releases_the_game) {
    set_flag("first_buy_card");
    run().set_coins(0);
    ui().show_buy_card();
    m_driver.wait(1.2);
    click("offers/0/card");
    EXPECT_EQ(last_tip(), tr("100276"));

    run().set_coins(500);
    // Read before the purchase, because the offer and its label disappear with it.
    const int price = to_int(text("offers/0/card/price"));
    click("offers/0/card");
    EXPECT_EQ(run().m_coins(), 500 - price);
    EXPECT_FALSE(shown("offers/0/card"));

    const std::string locked = text("offers/1/card/name");
    // Locking swaps lock1 for lock2. The refresh then has to fill the slot that was sold and leave
    // the locked card in place.
    click("offers/1/card/lock1");
    click("reset/button");
    m_driver.wait(1);
    EXPECT_TRUE(shown("offers/0/card") && shown("offers/1/card/lock2"));
    EXPECT_EQ(text("offers/1/card/name"), locked);
    m_driver.hold(e_key::escape, 0.1);
    EXPECT_FALSE(game().m_game_pause);
}

TEST_F(run_panels, a_stela_is_awakened_once_on_a_map) {
    // The panel is opened twice for the same trigger: the first time it offers activate, and after
    // that click the second opening offers spent, which only answers with a tip.
    for (const char* path : {"ui_stela/frame/activate", "ui_stela/frame/spent"}) {
        ui().show_stela(e_trigger_type::Bean, "t_guide_task");
        click(path);
    }
    EXPECT_EQ(last_tip(), tr("100209"));
    // Entering a map forgets the stela's use, so the panel offers activate again.
    post({.m_type = "enter_dungeon"});
    EXPECT_TRUE(shown("ui_stela/frame/activate"));
}

}  // namespace
}  // namespace dw
