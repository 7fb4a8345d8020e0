/*
 * Exercises how the profile grows over time: levels, food, resets by date, rewards, locks,
 * missions and tasks. Tests mostly edit the loaded configuration or the profile directly, trigger
 * a rule with one call and read the profile back. Where the clock or the stored document matters,
 * the driver plays frames or inspects the save.
 */
#include "core/sys.h"
#include "player/missions/mission.h"
#include "player/missions/task_manager.h"
#include "support/belongings.h"
#include "support/camp_test.h"

namespace dw {
namespace {

using progress = camp_test;

TEST_F(progress, experience_climbs_several_levels_at_once_and_stops_at_the_cap) {
    // A row holds the cost of reaching its own level, so a level 1 hero pays rows 2 and 3 and
    // keeps the 1 point left over.
    profile().add_res(e_res_slot_exp, config().get_t_exp(2)->m_exp + config().get_t_exp(3)->m_exp + 1);
    EXPECT_EQ(profile().level(), 3);
    EXPECT_EQ(profile().get_res(e_res_slot_exp), 1);

    // With the cap lowered to 5, the surplus is dropped on arrival, so the remainder is 0 and not
    // what is left of the million.
    config().m_const.set("level_max", {"level_max", 5});
    profile().add_res(e_res_slot_exp, 1'000'000);
    EXPECT_EQ(profile().level(), 5);
    EXPECT_EQ(profile().get_res(e_res_slot_exp), 0);
}

TEST_F(progress, vip_points_carry_over_and_are_lost_at_the_top) {
    // Ranks start at 0, so rows 1 and 2 pay for ranks 1 and 2, and 5 points remain towards the
    // next.
    profile().add_res(e_res_slot_vip, config().get_t_vip(1)->m_exp + config().get_t_vip(2)->m_exp + 5);
    EXPECT_EQ(profile().m_vip, 2);
    EXPECT_EQ(profile().get_res(e_res_slot_vip), 5);
    profile().add_res(e_res_slot_vip, 1'000'000);
    EXPECT_EQ(profile().get_t_vip(), config().get_max_t_vip());
    EXPECT_EQ(profile().get_res(e_res_slot_vip), 0);
}

TEST_F(progress, food_comes_back_by_the_clock_up_to_its_limit) {
    player& me = profile();
    const int limit = me.get_t_vip()->m_stamina;
    const double period = config().get_const("energy_rec") / 1000;
    me.sub_res(e_res_slot_food, 10);
    // Four whole periods give back 4 of the 10 units, hence limit - 6. The half period stays on
    // the clock and, with the next 0.6, makes 1.1 periods, which is one more unit. The waits let
    // frames run so that the recovery takes place.
    m_driver.advance_clock(period * 4.5);
    m_driver.wait(1.1);
    EXPECT_EQ(me.get_res(e_res_slot_food), limit - 6);
    m_driver.advance_clock(period * 0.6);  // With the half period that was left over.
    m_driver.wait(1.1);
    EXPECT_EQ(me.get_res(e_res_slot_food), limit - 5);

    // An empty start time counts as a very long absence: the 5 missing units all return, and
    // nothing goes beyond the limit.
    me.m_food_start_recover_time = {};
    m_driver.wait(1.1);
    EXPECT_EQ(me.get_res(e_res_slot_food), limit);
}

TEST_F(progress, the_food_clock_waits_for_more_than_a_whole_period) {
    player& me = profile();
    const double period = config().get_const("energy_rec") / 1000;
    me.sub_res(e_res_slot_food, 2);
    const int food = me.get_res(e_res_slot_food);
    // Exactly one period gives nothing, since the comparison is strict; one second more gives a
    // unit. The countdown is called directly so that no passing frame shifts the elapsed time.
    me.m_food_start_recover_time = game().m_systime.add_seconds(-period);
    me.recover_food_countdown();
    EXPECT_EQ(me.get_res(e_res_slot_food), food);
    me.m_food_start_recover_time = game().m_systime.add_seconds(-period - 1);
    me.recover_food_countdown();
    EXPECT_EQ(me.get_res(e_res_slot_food), food + 1);
}

TEST_F(progress, the_season_pass_restarts_once_in_each_cycle_even_after_an_absence) {
    player& me = profile();
    const date_time start = *date_time::from_date_number(config().get_const_int("gamepass_start_day"));
    me.m_gamepass_cycle = 0;
    // Pairs of days since the start and whether the pass survives the daily reset. It is switched
    // on again before every reset, so a false marks a cycle change at that very step. The jump
    // from 40.67 to 95 must cost the pass once, leaving it alone on day 96.
    const std::pair<double, bool> resets[] = {{39.67, true}, {40.1, false}, {40.67, true}, {95, false}, {96, true}};
    for (const auto& [day, kept] : resets) {
        me.m_gamepass = true;
        game().m_systime = start.add_days(day);
        me.reset_day();
        EXPECT_EQ(me.m_gamepass, kept) << day;
    }
}

TEST_F(progress, the_monthly_card_waits_until_its_reward_fits) {
    config().m_gift.push_back({{{std::to_string(k_sword), "1", std::to_string(Constants::GoldId), "5"}}, 7});
    // With no free cell the sword cannot be handed over, so the claim has to stay open for the
    // second call.
    fill_bag();
    profile().get_monthly_card(7);
    EXPECT_FALSE(profile().m_monthly_card_get);
    empty_bag();
    profile().get_monthly_card(7);
    m_driver.play("expect save //month_card/@get True");
}

TEST_F(progress, locks_differ_in_whether_reaching_the_chapter_is_enough) {
    profile().m_main_chapter_id = 5;
    s_t_main_chapter map;
    // Both locks name chapter 5. The map opens on reaching it, while the general lock asks for a
    // later one and opens at 6.
    map.m_unlock_type = 2;
    map.m_unlock_parm = 5;
    const s_t_unlock lock{.m_type = e_unlock_type::MainChapter, .m_value = 5};
    EXPECT_TRUE(map.m_unlock());
    EXPECT_FALSE(lock.m_unlock());
    profile().m_main_chapter_id = 6;
    EXPECT_TRUE(lock.m_unlock());
}

s_t_mission mission(int id, e_mission_type type, int goal, int after = 0) {
    s_t_mission row;
    row.m_id = id;
    row.m_mission_type = type;
    row.m_value = goal;
    row.m_pre_mission = after;
    return row;
}

TEST_F(progress, missions_count_their_own_events_once_they_are_unlocked) {
    using enum e_mission_type;
    config().m_mission = {mission(1, forge, 5), mission(2, forge, 1, 1), mission(3, enhance_level, 10),
                          mission(4, kill_unit, 0)};
    // Pairs of unit and kills: 101 twice and 102 once. They replace the single goal, which is why
    // that row has 0.
    config().m_mission[3].m_value_ex = {101, 2, 102, 1};
    player& me = profile();
    me.init_missions();
    me.m_mission_complete.clear();

    // None of these finishes a mission: 4 of 5 forged, level 11 where exactly 10 is asked for, and
    // three kills of 101, whose extra one does not stand in for the missing 102.
    me.complete_mission(forge, {4});
    me.complete_mission(enhance_level, {11});
    for (int i = 0; i < 3; ++i) me.complete_mission(kill_unit, {101, 1});
    EXPECT_TRUE(me.m_mission_complete.empty());

    me.complete_mission(forge, {3});  // It unlocks the second, but does not count for it.
    me.complete_mission(enhance_level, {10});
    me.complete_mission(kill_unit, {102, 1});
    EXPECT_THAT(me.m_mission_complete, testing::ElementsAre(1, 3, 4));
}

TEST_F(progress, a_new_day_reopens_the_daily_missions_and_no_others) {
    player& me = profile();
    me.complete_mission(e_mission_type::create, {1});
    const std::vector<int> done = me.m_mission_complete;
    me.reset_day();
    // A count entry means that the mission is open again. The event completes two missions, one of
    // them daily, so one stays in the completed list.
    for (const int id : done) EXPECT_EQ(me.m_mission_count.contains(id), config().get_t_mission(id)->is_daily());
    EXPECT_EQ(done.size(), 2U);
    EXPECT_EQ(me.m_mission_complete.size(), 1U);
}

TEST_F(progress, a_task_needs_every_target_and_stays_complete_when_restarted) {
    const std::string first = "20006010";
    const std::string second = "20007010";
    // A number after a target is its required count; without one, a single kill is enough. The
    // first target therefore needs 2 and the second 1, and a surplus on the second does not help
    // the first.
    config().m_task.set(7, {{{first, "2", second}}, 7, "", "", {}, e_task_type_1::e_die});
    task_manager& tasks = *game().m_task_manager;
    profile().m_task = tasks.add_task(7);
    for (const std::string& id : {first, second, second}) tasks.task(e_task_type_1::e_die, id);
    EXPECT_FALSE(tasks.is_complete(7));
    EXPECT_THAT(profile().m_task->m_tips[0], testing::EndsWith("(1/2)"));
    tasks.task(e_task_type_1::e_die, first);
    EXPECT_TRUE(tasks.add_task(7)->m_complete);
    m_driver.play("expect save //task[@id=7]/@complete True");
}

TEST_F(progress, a_chest_goal_counts_up_to_the_goal_and_no_further) {
    constexpr int k_all_chests = 4;
    s_t_map map;
    map.m_map_id = "chests";
    map.m_target_type = {k_all_chests};
    map.m_target_id = {3};
    map.m_target_des = {"Chests"};
    std::string line;
    for (const auto& [opened, shown, met] : {std::tuple{2, "Chests (2/3)", false}, {4, "Chests (3/3)", true}}) {
        // The shown count is clamped: 4 opened chests against a goal of 3 read (3/3), not (4/3).
        profile().m_map_unlock_box_all["chests"] = opened;
        EXPECT_EQ(game().m_task_manager->is_complete_target(map, 0, line), met);
        EXPECT_EQ(line, shown);
    }
}

}  // namespace
}  // namespace dw
