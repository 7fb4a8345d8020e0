/*
 * Checks what belongs to the hero during a run: lamp, experience, cards, skills, building, digging
 * and loot. The fixture reaches the run and the lamp through the hero's controller, and tests
 * change their state directly or rewrite table rows to get small, known figures. Entering the
 * arena again starts a fresh run, which several tests use to separate their cases. The last tests
 * cover moments when play is held, by a card pick or by the loading screen.
 */
#include "core/loading.h"
#include "platform/scene/node_template.h"
#include "player/items/item.h"
#include "player/items/item_drop.h"
#include "player/items/item_manager.h"
#include "ui/framework/ui_manager.h"
#include "units/ai/senses.h"
#include "units/arena_test.h"
#include "units/combat/buffer.h"
#include "units/combat/skill_base.h"
#include "units/ground.h"
#include "units/hero/unit_light.h"
#include "units/hero/unit_survival_mode.h"
#include "units/hero/unit_work.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr int k_arrow_tower_item = 200010;
constexpr int k_slinger_elite = 20002021;
constexpr int k_cinder_imp = 20011030;

class hero_test : public arena_test {
protected:
    // Valid during a run only: the controller's survival object is gone once the hero is back
    // home.
    static unit_survival_mode& run() { return *hero_controller()->m_survival; }
    static unit_light& lamp() { return *hero_controller()->m_light; }
    static const s_t_exp_flop& card_of(e_card_type type) {
        return *std::ranges::find(config().m_exp_flop, type, &s_t_exp_flop::m_type);
    }
};

TEST_F(hero_test, a_lamp_level_lasts_its_time_plus_one_and_keeps_its_oil_while_off) {
    lamp().restart();
    // Using up the full time brings the clock to 00:00 with the level still at 4. The next tick
    // drops it to 3 with a full clock, and the one after takes off a second, hence the minus one
    // below.
    for (int tick = 0; tick < config().m_light[4].m_time; ++tick) lamp().time();
    EXPECT_EQ(lamp().m_time_text(), "00:00");
    EXPECT_EQ(lamp().m_brightness, 4);
    lamp().time();
    lamp().time();
    const int left = lamp().m_time;
    EXPECT_EQ(left, config().m_light[3].m_time - 1);

    const float lit_attack = profile().hero().get_att(e_physical_attack);
    lamp().switch_lamp(false);
    // A tick while the lamp is off must use no oil; the last check finds the same time left.
    lamp().time();
    EXPECT_LT(profile().hero().get_att(e_physical_attack), lit_attack);
    // Oil raises the level from 3 to 4 but does not refill the clock.
    lamp().add_oil();
    lamp().switch_lamp(true);
    EXPECT_EQ(lamp().m_brightness, 4);
    EXPECT_EQ(lamp().m_time, left);
}

TEST_F(hero_test, a_restart_lights_the_lamp_and_ends_the_sneak_before_it_tells_anybody) {
    lamp().switch_lamp(false);
    hero_controller()->set_sneak(true);
    // Empty means that the listener was never called, which must fail just as a wrong state does.
    std::optional<bool> looked_off;
    // Reads the state at the very moment of the announcement. Had restart told its listeners
    // before clearing both flags, this would record true.
    lamp().m_on_action.add(&lamp(), [&] { looked_off = lamp().m_pause || the_hero().m_sneak; });
    lamp().restart();
    // The listener refers to a local variable, so it must not outlive this test.
    lamp().m_on_action.remove(&lamp());
    EXPECT_EQ(looked_off, false);
}

TEST_F(hero_test, run_experience_carries_over_several_levels_and_ends_at_the_top) {
    edit(config().get_t_exp_part(2)).m_exp = 10;
    edit(config().get_t_exp_part(3)).m_exp = 20;
    // 35 - 10 - 20 leaves 5, so one gain crosses two levels, from 1 to 3.
    run().add_exp(35);
    int before = 0;
    EXPECT_EQ(run().get_level2(before), 3);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(run().m_exp, 5);
    run().add_exp(1000000);
    // At the top level further experience must vanish and not pile up.
    run().add_exp(7);
    EXPECT_EQ(run().m_exp, 0);
}

TEST_F(hero_test, every_card_can_be_taken_and_only_bought_boons_outlast_a_death) {
    for (const s_t_shop_card& card : config().m_shop_card) run().add_shop_card(card);
    wait(1);
    EXPECT_EQ(hero_controller()->m_uav.size(), 2U) << "each new level replaced the drone before it";
    EXPECT_EQ(run().m_unlockid.at(2), 5);
    const float attack = profile().hero().get_att(e_physical_attack);
    // Reviving keeps the bought boons, so the attack is unchanged. Boons from picks are put
    // through the same call further down and must be gone.
    the_hero().revive(1, false);
    EXPECT_FLOAT_EQ(profile().hero().get_att(e_physical_attack), attack);

    enter_arena(m_driver);
    // The skill that remains is the hero's own; those from cards went with the old run.
    EXPECT_EQ(profile().hero().m_skills.size(), 1U);
    EXPECT_TRUE(profile().hero().m_buffers.empty());
    EXPECT_TRUE(
        std::ranges::all_of(hero_controller()->m_uav_root, [](const auto& each) { return each->name() == "null"; }));

    const int trap_limit = run().m_trap_limit();
    for (const s_t_exp_flop& card : config().m_exp_flop) {
        // Takes each card as often as its levels allow, so the limits are checked with the picks
        // at their highest.
        for (int level = 1; level <= unit_survival_mode::LEVEL_MAX; ++level) run().add_flop(card);
    }
    EXPECT_EQ(run().m_trap_limit(), trap_limit + 5);
    the_hero().revive(1, false);
    EXPECT_TRUE(profile().hero().m_buffers.empty());
}

TEST_F(hero_test, a_card_bought_at_fewer_stars_never_lowers_what_the_picks_raised_and_a_pick_raises_what_was_bought) {
    const auto card = [](int id) { return *std::ranges::find(config().m_exp_flop, id, &s_t_exp_flop::m_id); };
    const auto buff_level = [](int id) {
        const auto& held = profile().hero().m_buffers;
        const auto found = std::ranges::find(held, id, &buffer::m_id);
        // A boon that is not held counts as level 0.
        return found == held.end() ? 0 : (*found)->m_level;
    };
    const auto drone_level = [] {
        // The level is the end of the drone's id: 60001003 gives 3. Without a drone it is 0.
        return hero_controller()->m_uav.empty() ? 0 : hero_controller()->m_uav.back()->m_data->m_id - 60001000;
    };
    struct family {
        int pick;
        int shop_first;  // the card of one star; the next ids hold the next stars
        std::function<int()> level;
    };
    const family families[] = {
        {209, 20900, [&] { return buff_level(3020900); }},  // stormcall, a boon
        {301, 30100, [&] { return run().m_unlockid[1]; }},  // spike trap
        {601, 60100, drone_level},
    };
    for (const family& each : families) {
        // Each case needs a fresh run, since levels from the case before would add up.
        enter_arena(m_driver);
        for (int pick = 0; pick < 3; ++pick) run().add_flop(card(each.pick));
        wait(0.1);
        ASSERT_EQ(each.level(), 3) << each.pick;
        // Three picks have reached level 3; a bought card worth 1 must not overwrite that.
        run().add_shop_card(*config().get_t_shop_card(each.shop_first));
        wait(0.1);
        EXPECT_EQ(each.level(), 3) << each.pick << " lost levels to a card of one star";

        enter_arena(m_driver);
        // Two ids on is the card of three stars: 20900 becomes 20902.
        run().add_shop_card(*config().get_t_shop_card(each.shop_first + 2));
        run().add_flop(card(each.pick));
        wait(0.1);
        EXPECT_GE(each.level(), 3) << each.pick << " lost the bought stars to its first pick";

        enter_arena(m_driver);
        run().add_shop_card(*config().get_t_shop_card(each.shop_first));
        EXPECT_EQ(run().card_level(card(each.pick)), 1) << each.pick << " is offered as new although it was bought";
        // One star bought and one pick taken make 2, so the pick builds on the purchase instead of
        // starting over at 1.
        run().add_flop(card(each.pick));
        wait(0.1);
        EXPECT_EQ(each.level(), 2) << each.pick << " was not raised by the pick after its purchase";
    }
}

TEST_F(hero_test, a_skill_costs_mana_and_holds_the_others_back) {
    // The hero already has a skill at index 0, so these two cards fill 1 and 2.
    run().add_flop(config().m_exp_flop[0]);
    run().add_flop(config().m_exp_flop[1]);
    unit_data& hero = profile().hero();
    const auto first = hero.m_skills[1];
    // One point short of the price, so the release must be refused and start no cooldown.
    hero.set_mp(first->row().m_mp_cost - 1);
    hero_controller()->release_skill(first);
    EXPECT_FALSE(first->is_cool());

    hero.set_mp(50);
    hero_controller()->release_skill(first);
    EXPECT_FLOAT_EQ(hero.get_mp(), 50 - first->row().m_mp_cost);
    // The second skill was never used, yet it must wait as long as the first one takes to perform.
    EXPECT_NEAR(hero.m_skills[2]->m_cool_time - game_time(), first->row().m_time, 0.001);
}

TEST_F(hero_test, the_hero_turns_on_whoever_comes_into_reach_unless_it_is_invisible) {
    dummy(k_warden, {5, 0, 0});
    wait(0.5);
    const int veil = give_buffer(the_hero(), e_type_buffer::e_invisible, {});
    // Behind the hero but within reach of its swing, so it is hit only if the hero turns round.
    const unit& behind = dummy(k_warden, the_hero().owner().forward() * -2.4F);
    wait(1);
    EXPECT_FALSE(is_hurt(behind));
    profile().hero().remove_buffer(veil);
    wait_until([&] { return is_hurt(behind); }, 0.5);
}

// A slinger or an imp steps back from a hero who comes too close, but never out of the reach of the hero's swing,
// and the swing does not shove it out either: a hero who stands still finishes it. So does every foe of the
// Warden's Hold.
TEST_F(hero_test, a_foe_that_keeps_its_distance_still_falls_to_a_hero_who_stands_still) {
    for (const int id :
         {k_slinger_elite, k_cinder_imp, 20001020, 20001021, 20002020, 20003020, 20003021, 20004020, 20004021}) {
        // Starts much closer than such a foe likes, so it wants to step back at once.
        unit& foe = spawn(id, {1.2F, 0, 0});
        // Thirty half seconds give the hero at most fifteen seconds for each foe.
        for (int half_seconds = 0; half_seconds < 30 && !foe.is_die(); ++half_seconds) {
            // The hero is healed at each turn so that it cannot lose first; the question is
            // whether its swings reach.
            profile().hero().recover_hp(1);
            wait(0.5);
        }
        EXPECT_TRUE(foe.is_die()) << id << " kept " << foe.m_data->get_hp() << " health at a gap of "
                                  << the_hero().unit_dis(foe);
        // A survivor must not stay to fight beside the next kind.
        foe.die_force();
    }
}

TEST_F(hero_test, the_win_panel_waits_for_the_fighting_to_end) {
    unit& foe = spawn(k_warden, {3, 0, 0});
    wait(0.5);
    // The flag asks for the panel and must stay set, unanswered, while the foe is alive.
    hero_controller()->m_ui_win = true;
    wait(2);
    EXPECT_TRUE(hero_controller()->m_ui_win);
    // Whatever the foe has called in counts as fighting too, so it has to fall before the panel
    // can come.
    for (const ref<unit>& each : foe.m_summons) each->die_force();
    foe.die_force();
    wait_until([this] { return !!m_driver.find_shown("ui_win"); }, 1);
}

TEST_F(hero_test, a_build_that_is_cancelled_or_out_of_range_makes_nothing_and_costs_nothing) {
    // Runs one attempt at building and returns the id of the newest unit, or 0 if the hero is
    // still alone. The callback acts while the build action is already playing, which is when
    // cancelling or a changed level matters.
    const auto build = [this](const callback& halfway) {
        hero_controller()->build(create_item(k_arrow_tower_item));
        wait(0.1);
        hero_controller()->second();
        wait_until([] { return the_hero().m_action_name == "build"; });
        halfway();
        wait(1);
        return game().units().size() > 1 ? game().units().back()->m_data->m_id : 0;
    };
    run().m_gear_num = 1;
    EXPECT_EQ(build([] { hero_controller()->first(); }), 0);
    // The level is changed after the build has begun, so it has to be checked again at the end.
    EXPECT_EQ(build([] { run().m_unlockid[2] = 40; }), 0);
    EXPECT_EQ(run().m_gear_num, 1);
    // Level 3 gives 7001020 + 3 = 7001023. This attempt is the first to spend the gear that both
    // failures left untouched.
    EXPECT_EQ(build([] { run().m_unlockid[2] = 3; }), 7001023);
    EXPECT_EQ(run().m_gear_num, 0);
    EXPECT_EQ(run().m_trap_num, 1);

    // A tower that falls must give its place under the trap limit back.
    game().units().back()->m_data->set_hp(0);
    EXPECT_EQ(run().m_trap_num, 0);
}

TEST_F(hero_test, a_removal_job_takes_a_tower_away) {
    const ref<unit> tower = spawn(7001020, {2, 0, 0}, e_camp::Player);
    unit_work& work = *hero_controller()->m_unit_work;
    ASSERT_TRUE(work.exist_build(tower->position()));
    work.start_work(work_kind::remove);
    hero_controller()->start_work();
    // The handle turns empty once the tower is destroyed, so it can be tested after the unit is
    // gone.
    wait_until([&] { return !tower; }, 2);
}

TEST_F(hero_test, a_guiding_trail_shortens_as_the_hero_follows_it) {
    node& goal = node::create("goal");
    goal.set_position(the_hero().position() + k_right * 10.0F);
    hero_controller()->guide(goal);
    // The hero jumps 3 of the 10 units along the trail, and the markers it has passed must go.
    the_hero().owner().set_position(goal.position() - k_right * 7.0F);
    wait(0.1);
    EXPECT_EQ(game().m_unit_root->get_all_below<guide>().size(), 2U);
}

TEST_F(hero_test, auto_dig_finds_rock_by_itself_and_stays_off_once_switched_off) {
    const auto rock = [] { return std::ranges::count(world().m_tile_ids, true, &tile_sub::m_obstacle); };
    const auto rock_before = rock();
    hero_controller()->set_auto_dig(true);
    // Two cells, so the hero must find a second rock by itself after the first.
    wait_until([&] { return rock() <= rock_before - 2; }, 30);

    hero_controller()->set_auto_dig(false);
    // With no rock left the search fails and leaves a retry waiting, which the switch-off below
    // has to cancel.
    for (tile_sub& cell : world().m_tile_ids) cell.m_obstacle = false;
    hero_controller()->set_auto_dig(true);
    wait(0.1);
    hero_controller()->set_auto_dig(false);
    wait(2.5);
    EXPECT_FALSE(hero_controller()->m_start_work) << "the retry that was waiting did nothing";
}

// The search walks on past whoever stands in the way; only the walk there may give up.
TEST_F(hero_test, the_idle_hero_finds_rock_past_a_bystander_in_its_way) {
    // Clearing the map and putting back a single rock leaves the search one right answer.
    for (tile_sub& cell : world().m_tile_ids) cell.m_obstacle = false;
    const vec3 here = the_hero().position();
    // Rounded to the cell's own position, so the work target can be compared closely.
    const vec3 rock = unit_work::gird_pos(here + k_forward * 6.0F);
    need(game().get_tile_sub(rock)).m_obstacle = true;
    // Stands at 3, halfway to the rock at 6.
    dummy(k_snag, k_forward * 3.0F);
    unit_work& work = *hero_controller()->m_unit_work;
    ASSERT_TRUE(work.auto_dig());
    EXPECT_EQ(work.m_state, work_kind::dig);
    EXPECT_NEAR(work.m_work_target.x, rock.x, 0.01);
    EXPECT_NEAR(work.m_work_target.z, rock.z, 0.01);
    hero_controller()->set_auto_dig(false);
}

// Rock beside the place, a stall or a bystander on the way may keep the hero from ever standing where it was sent.
TEST_F(hero_test, an_idle_hero_that_cannot_reach_its_dig_looks_again) {
    unit_work& work = *hero_controller()->m_unit_work;
    hero_controller()->set_auto_dig(true);
    wait_until([] { return hero_controller()->m_start_work; }, 1);
    const vec3 inside_rock = the_hero().position() + k_forward * 40.0F;
    // Replaces the hero's order with a place 40 ahead that it cannot stand on.
    work.walk_to(inside_rock);
    // A new work place means that the hero gave up and searched again; without that it would push
    // against the rock for good.
    wait_until([&] { return work.m_work_pos != inside_rock; }, 15);
    hero_controller()->set_auto_dig(false);
}

TEST_F(hero_test, equipment_waits_to_be_picked_up_and_beans_are_counted) {
    // Dropped right at the hero's feet, so nearness alone must not put it in the bag.
    game().m_item_manager->create_drop(the_hero().position(), create_item(4020014), false);
    for (const float x : {0, 6})
        instantiate("hazard/bean", the_hero().position() + k_right * x, k_no_rotation, effect_root());
    wait(2);
    // One bean lies at the hero's feet and one 6 to the right; each value of the flag must count
    // exactly one.
    EXPECT_EQ(hero_controller()->count_beans(true), 1);
    EXPECT_EQ(hero_controller()->count_beans(false), 1);
    ASSERT_EQ(hero_controller()->m_drops.size(), 1U);
    EXPECT_EQ(profile().get_item_num(4020014), 0);
    hero_controller()->pick_drop();
    wait(0.5);
    EXPECT_EQ(profile().get_item_num(4020014), 1);
}

// Sparks and coins fly to the hero by themselves; a pop-up that holds play must hold them too, or a level that they
// bring heals the hero and stacks another pick behind the one on the screen.
TEST_F(hero_test, loot_in_flight_waits_while_a_pick_holds_play_and_lands_once_a_card_is_taken) {
    // The level goes up by one just below, so this is the row for the level after that. At a price
    // of 1, any spark that lands would raise it.
    edit(config().get_t_exp_part(run().m_level + 2)).m_exp = 1;
    // At half health, since a level gained too early would also show as healing.
    profile().hero().recover(0.5);
    ++run().m_level;
    ui().show_select_card();
    // Dropped while the pick is open and 2 away, so the loot has to fly and would arrive during
    // the wait if it were not held.
    game().m_item_manager->create_drop(the_hero().position() + k_right * 2.0F, create_item(1400100, 5), false);
    const float held_at = profile().hero().get_hp();
    const int level_at = run().m_level;
    wait(3);
    EXPECT_EQ(profile().hero().get_hp(), held_at);
    EXPECT_EQ(run().m_level, level_at);
    m_driver.play("until cards/0\nclick cards/0\nuntil hidden ui_select_card");
    wait(2);
    // The loot must still arrive afterwards, so it was delayed and not lost.
    EXPECT_GT(run().m_level, level_at);
}

// The loading screen stands for a second after the place is built; what opens in that second is there when it goes.
TEST_F(hero_test, a_panel_opened_before_the_loading_screen_goes_is_still_open_when_the_hero_arrives) {
    world().create_map(*world().m_t_map, "0", "rope");
    // The tiles exist before the loading screen goes, which marks the start of the second that
    // this test is about.
    wait_until([] { return !world().m_tile_ids.empty(); });
    wait(0.2);
    ASSERT_TRUE(game().m_loading->owner().is_active());
    EXPECT_TRUE(ui().is_open("main_gui")) << "the place has brought the HUD back";
    EXPECT_FALSE(the_hero().m_activate) << "the hero waits for its arrival, out of reach of the keys";
    // Opened while the screen still covers the place; the arrival must not close it or put the HUD
    // over it.
    ui().show("ui_player_bag");

    m_driver.wait_for_loading();
    EXPECT_TRUE(the_hero().m_activate);
    EXPECT_TRUE(ui().is_open("ui_player_bag"));
    // Closing the bag must lead back to the HUD, so the order of open windows survived the arrival
    // too.
    ui().hide();
    EXPECT_TRUE(ui().is_open("main_gui"));
}

}  // namespace
}  // namespace dw
