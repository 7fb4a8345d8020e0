/*
 * Plays the game through a driver and checks settings, clock, resets, loading, sound and area
 * shapes by their results. The clock cases work with two times: the driver's fixed time, which its
 * server tells, and m_systime, which the game keeps for itself. Moving one without the other makes
 * the game late or starts a new day. A restart in a script reads the state back from the store, so
 * what is checked after it has been through a save. The area case needs only bare nodes, so it
 * runs on the plain stage.
 */
#include "core/sys.h"

#include <regex>

#include "app/outside_world.h"
#include "core/data/game_data.h"
#include "core/loading.h"
#include "panels/shop/rules/idle_rewards.h"
#include "platform/audio/audio_source.h"
#include "platform/host/device_clock.h"
#include "platform/render/display.h"
#include "platform/scene/engine.h"
#include "platform/store/store.h"
#include "player/player.h"
#include "support/camp_test.h"
#include "support/stage.h"

namespace dw {
namespace {

using sys_test = camp_test;
using area_test = stage;

constexpr int k_hour = 3600;

TEST_F(sys_test, settings_have_defaults_survive_a_restart_and_shrug_off_nonsense) {
    EXPECT_EQ(use<display>().resolution(), ivec2(1142, 640));
    EXPECT_EQ(use<display>().frame_rate(), 30);
    game().set_screen(1);
    game().set_fps(60);
    game().set_music_volume(0.25F);
    game().save_setup();
    // This goes straight into the store, after the setup has been saved, so the restart finds a
    // word where the quality's number belongs and must fall back to 1.
    use<store>().set(config().m_save_id() + "quality", "superb");
    m_driver.play("restart\n until ui_login");
    EXPECT_EQ(use<display>().resolution(), ivec2(1428, 800));
    EXPECT_EQ(use<display>().frame_rate(), 60);
    EXPECT_EQ(use<display>().quality(), 1);
    // A volume of 0.25 is 20 * log10(0.25) = -12.04 decibels.
    EXPECT_NEAR(use<audio_mixer>().bus_decibels(e_audio_bus::bgm), -12.04, 0.01);
}

TEST_F(sys_test, resets_fall_at_midnight_of_the_games_zone) {
    struct crossing {
        date_time m_last, m_now;
        bool m_day, m_week, m_month;
    };
    const crossing crossings[] = {
        {{2026, 3, 4, 0, 0, 1}, {2026, 3, 4, 23, 59, 59}, false, false, false},
        {{2026, 3, 7, 23}, {2026, 3, 8}, true, false, false},  // Saturday to Sunday
        {{2026, 3, 7}, {2026, 3, 9}, true, true, false},       // Saturday to Monday
        {{2026, 3, 8}, {2026, 3, 9}, true, true, false},       // Sunday to Monday
        {{2026, 3, 2}, {2026, 3, 8}, true, false, false},      // Monday to Sunday
        {{2026, 3, 31}, {2026, 4, 1}, true, false, true},      // Tuesday to Wednesday
        {{2025, 3, 4}, {2026, 3, 4}, true, true, true},        // the same month of the next year
    };
    for (const crossing& each : crossings) {
        // Each row starts with all three counts filled, so an empty one afterwards is the work of
        // this row's reset and not of an earlier one.
        profile().m_pack_day_count[1] = profile().m_pack_week_count[1] = profile().m_pack_month_count[1] = 1;
        game().m_login_time = each.m_last;
        // The rows are written in the time of the game's zone, eight hours ahead of m_systime.
        // Midnight of Sunday 8 March therefore goes in as 16:00 on the 7th, and must still count
        // as the new day. The login time is taken as written.
        game().m_systime = each.m_now.add_hours(-8);
        game().reset_timer();
        SCOPED_TRACE(each.m_last.to_string() + " to " + each.m_now.to_string());
        EXPECT_EQ(profile().m_pack_day_count.empty(), each.m_day);
        EXPECT_EQ(profile().m_pack_week_count.empty(), each.m_week);
        EXPECT_EQ(profile().m_pack_month_count.empty(), each.m_month);
    }
    // The last row leaves the clock exactly at midnight, where the countdown reads zero and not a
    // full 24 hours.
    EXPECT_EQ(game().m_resetday_countdown(), "00:00:00");
}

TEST_F(sys_test, the_clock_follows_the_server_and_goes_on_without_it) {
    game().m_systime = game().m_systime.add_hours(-2);
    // Pausing and resuming stands for leaving the game and coming back, which makes it ask the
    // server for the time. The second of waiting gives the answer time to arrive.
    const auto come_back = [&] {
        engine::current().set_paused(true);
        engine::current().set_paused(false);
        m_driver.wait(1);
    };
    const auto hours_behind = [&] { return (*m_driver.options().m_fixed_time - game().m_systime).total_hours(); };
    come_back();
    EXPECT_NEAR(hours_behind(), 0, 0.01);

    // The next request for the time fails. The clock was right before, so it must stay right, and
    // the player must not be shown a network error.
    use<embedded_server>().m_server.add_fault({.m_path = "/v2/time/get"});
    come_back();
    EXPECT_NEAR(hours_behind(), 0, 0.01);
    m_driver.play("expect hidden ui_net_error\n save");

    // With no server time at all, the game goes on from where the save left off.
    m_driver.advance_clock(50 * k_hour);
    // Only the game's own clock goes back. Offline there is no answer to correct it, so the gap of
    // 50 hours must still be there after the start.
    game().m_systime = game().m_systime.add_hours(-50);
    m_driver.play("options dev offline\n camp");
    EXPECT_NEAR(hours_behind(), 50, 0.1);
}

TEST_F(sys_test, coming_back_on_a_new_day_resets_it_before_the_save) {
    profile().m_buy_food_count = 2;
    m_driver.options().m_fixed_time = m_driver.options().m_fixed_time->add_days(1);
    m_driver.step();  // Only the server has moved on a day.
    engine::current().set_paused(true);
    engine::current().set_paused(false);
    // The count is read after a restart, so it shows what was saved and not merely what was in
    // memory.
    m_driver.play("wait 2\n restart\n camp");
    EXPECT_EQ(profile().m_buy_food_count, 0);
}

// A save that the driver leaves for a real start carries no time of the driver's own clock, which may lie months
// away from the real one: a real start pays for the real time since, and goes on with the day's state.
TEST_F(sys_test, a_save_moved_to_the_real_clock_pays_a_real_start_only_for_the_real_time) {
    player& me = profile();
    me.m_buy_food_count = 2;
    me.m_food_start_recover_time = game().m_systime;
    // One cooldown is running and the other is unset. The unset one is the default date_time,
    // which the loop below passes over.
    me.m_resonance_cooldown = {game().now().add_minutes(5), date_time()};
    me.m_monthly_card_end = game().m_systime.date().add_days(10);
    me.m_monthly_card_get = true;
    // The move comes before the save, so that the text read below holds the moved times.
    m_driver.move_to_real_clock();
    me.save();

    const date_time real = device_clock().utc_now();
    const std::string text = use<store>().get(config().m_save_id());
    // Matches stamps such as "3/7/2026 9:05:00 PM": day, month and hour may have one digit,
    // minutes and seconds have two.
    const std::regex stamp(R"(\d+/\d+/\d{4} \d+:\d\d:\d\d [AP]M)");
    int stamps = 0;
    for (auto found = std::sregex_iterator(text.begin(), text.end(), stamp); found != std::sregex_iterator(); ++found) {
        const date_time moment = *date_time::parse(found->str());
        if (moment == date_time()) continue;
        ++stamps;
        SCOPED_TRACE(found->str());
        EXPECT_LT(std::abs((moment - real).total_days()), 11);  // within the game's zone and the card's ten days
        EXPECT_GT((moment - real).total_hours(), -1);
    }
    // Without a least number the loop would also pass if the pattern matched nothing at all.
    EXPECT_GE(stamps, 7);

    m_driver.play("restart\n camp");
    // The idle time that is paid for counts from m_hangup_time, so it may hold only the moments
    // since the move, not the distance between the two clocks.
    EXPECT_LT(idle::waited_since(profile().m_hangup_time).total_minutes(), 5);
    EXPECT_LT(std::abs((game().m_systime - real).total_minutes()), 5);
    EXPECT_EQ(profile().m_buy_food_count, 2);
    EXPECT_EQ((profile().m_monthly_card_end - game().m_systime.date()).days(), 10);
}

TEST_F(sys_test, minors_may_play_for_one_hour_on_three_evenings) {
    const auto at = [&](date_time moment) {
        m_driver.options().m_fixed_time = moment;
        m_driver.step();
    };
    // The player turns 18 on 7 March 2026. Friday the 6th at 20:30 is thus the last day under age
    // and inside the hour. On Saturday the 7th the player is of age, and 21:00 sharp is already
    // outside the hour. Thursday the 5th has the right hour on the wrong day.
    game().m_player_birthday = "20080307";
    at({2026, 3, 6, 20, 30});
    EXPECT_TRUE(game().UnderAge());
    EXPECT_TRUE(game().TeenCanPlay());
    at({2026, 3, 7, 21});
    EXPECT_FALSE(game().UnderAge());
    EXPECT_FALSE(game().TeenCanPlay());
    at({2026, 3, 5, 20, 30});
    EXPECT_FALSE(game().TeenCanPlay());
}

TEST_F(sys_test, a_load_begun_in_the_last_second_of_another_is_not_switched_off_by_it) {
    loading& screen = *game().m_loading;
    int completed = 0;
    screen.start_load_scene("camp");
    screen.m_action = [&] { ++completed; };
    m_driver.wait(1.6);
    EXPECT_EQ(completed, 1);
    screen.start_load_scene("camp");
    screen.m_action = [&] { completed += 10; };
    // By now 3.1 seconds have passed since the first load began, so its own switching off would
    // have hidden the screen if the second load had not taken over.
    m_driver.wait(1.5);
    EXPECT_TRUE(screen.owner().is_active());
    m_driver.wait(1);
    EXPECT_FALSE(screen.owner().is_active());
    // The sum tells which action ran how often: 1 + 10 is each of them once, while 12 would be the
    // first one twice.
    EXPECT_EQ(completed, 11);
}

TEST_F(sys_test, debug_commands_take_their_arguments_or_are_logged_and_ignored) {
    const int gold = profile().get_res(e_res_slot_gold);
    // Only the first command is complete. The others lack an amount, give a word for a number or
    // have no argument, and each must leave an error that names it.
    m_driver.play(R"(post my_test_add_res,1,500
        post test_add_res,1
        expect error test_add_res,1
        post test_add_res,1,lots
        expect error lots
        post speed_up
        expect error speed_up)");
    EXPECT_EQ(profile().get_res(e_res_slot_gold), gold + 500);
}

TEST_F(sys_test, the_hero_is_made_once_and_an_unknown_unit_not_at_all) {
    // Asking for the hero's id gives back the actor that exists. The number of actors at the end
    // shows that neither call added one.
    const size_t actors = game().m_units.size();
    EXPECT_EQ(game().create_unit(Constants::PlayerUnitId), profile().m_unit);
    EXPECT_FALSE(game().create_unit(12345));
    EXPECT_TRUE(m_driver.claim_errors("12345"));
    EXPECT_EQ(game().m_units.size(), actors);
}

TEST_F(sys_test, music_fades_over_and_sounds_are_bounded) {
    game().play_mus("music/boss", true);
    m_driver.wait(0.3);
    // A weak pointer watches the old tune without keeping it alive, so it expires as soon as the
    // game lets go of the clip.
    const std::weak_ptr<const sound_clip> old_track = game().m_play_mus->clip();
    ASSERT_FALSE(old_track.expired());
    m_driver.wait(0.6);
    ASSERT_NE(game().m_play_mus->clip(), nullptr);
    EXPECT_TRUE(old_track.expired()) << "the tune that ended is still held";
    // The new tune has only just begun to fade in, so it is still quiet.
    EXPECT_LT(game().m_play_mus->volume(), 0.3);

    for (int i = 0; i < 50; ++i) game().play_sound(k_tip_sound);
    // Of the 50 sounds asked for at once 20 get a source, and the music has the other one. After
    // four seconds the sounds have ended and the music's source is left.
    EXPECT_EQ(game().owner().get_all<audio_source>().size(), 21U);
    m_driver.wait(4);
    EXPECT_EQ(game().owner().get_all<audio_source>().size(), 1U);
}

TEST_F(area_test, areas_lie_in_front_of_their_owner) {
    struct place_of_target {
        vec3 m_at;
        bool m_sector, m_square, m_triangle;
    };
    node& owner = node::create("owner");
    node& target = node::create("target");
    // This turn makes the owner face along x, so in the rows below x is the distance ahead and z
    // the distance to the side.
    owner.set_euler({0, 90, 0});
    for (const place_of_target& each : {place_of_target{{0, 0, 0}, true, true, true},
                                        {{2, 0, 0.9F}, true, true, true},
                                        {{3.9F, 0, 0}, true, true, false},
                                        {{2, 0, 1.5F}, true, false, true},
                                        {{0.5F, 0, 0.9F}, false, true, false},
                                        {{-1, 0, 0}, false, false, false}}) {
        target.set_position(each.m_at);
        SCOPED_TRACE(fmt::format("{} {}", each.m_at.x, each.m_at.z));
        // The 90 degrees are the whole opening, 45 to each side. A target at (0.5, 0.9) lies 61
        // degrees off and is outside, though the square, one unit wide to each side, still holds
        // it.
        EXPECT_EQ(sys::CurveRange(owner, target, 4, 90), each.m_sector);
        EXPECT_EQ(sys::SquareRange(owner, target, 2, 4), each.m_square);
        // The triangle's sides are 4 long, so its base lies 4 * cos 45° = 2.83 ahead. The target
        // at 3.9 is beyond it but still within the sector's arc.
        EXPECT_EQ(sys::TriangleRange(owner, target, 4, 90), each.m_triangle);
    }
}

}  // namespace
}  // namespace dw
