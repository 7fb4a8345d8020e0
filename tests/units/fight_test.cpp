/*
 * Plays out fights on the proving ground and checks damage, targeting, skills, summons and the
 * clearing up afterwards. The fixture locks the hero's own attacks, so a test decides who does
 * harm. Most tests place actors or loose effects at offsets from the hero, let game time run, and
 * compare health, positions or unit counts. Two broad tests close the file: one casts the skills
 * listed in the tables, the other runs a long brawl with the hero free to fight.
 */
#include "core/data/constants.h"
#include "platform/physics/collider.h"
#include "platform/scene/node_template.h"
#include "ui/framework/ui_manager.h"
#include "units/ai/ai_find_target.h"
#include "units/arena_test.h"
#include "units/combat/projectiles.h"
#include "units/ground.h"
#include "units/hero/unit_light.h"
#include "units/hero/unit_survival_mode.h"
#include "units/layers.h"
#include "world/objects/unit_interact.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

class fight_test : public arena_test {
protected:
    void SetUp() override {
        arena_test::SetUp();
        // An armed hero would attack the dummies and blur who hurt them. The test of the heavy
        // swing takes this lock off again.
        disarm_hero();
    }

    // Puts an effect into the world with no skill attached. The default yaw of 90 points along
    // positive x, which is where the tests place their targets.
    static node& loose(const char* path, vec3 from_hero, float yaw = 90) {
        node& made = instantiate(path, the_hero().position() + from_hero, from_yaw(yaw), effect_root());
        made.set_active(true);
        return made;
    }
};

TEST_F(fight_test, the_dead_die_once_stay_dead_and_are_gone_after_ten_seconds) {
    const ref<unit> victim = dummy(k_snag, {3, 0, 0});
    unit_survival_mode& run = *hero_controller()->m_survival;
    // Far more damage than the victim has health. The three calls after it hit, kill and heal a
    // dead unit, and must neither pay the experience again nor bring it back.
    victim->m_data->cost_hp(1e6);
    victim->m_data->cost_hp(1);
    victim->m_data->set_hp(0);
    victim->m_data->add_hp(50);
    EXPECT_TRUE(victim->is_die());
    EXPECT_EQ(run.m_exp, victim->m_data->m_t_unit->m_exp);

    dummy(k_snag, {3, 0, 3}).die_force();
    EXPECT_EQ(run.m_exp, victim->m_data->m_t_unit->m_exp) << "a forced death earns nothing";
    wait(10.2);
    // The one unit left is the hero.
    EXPECT_EQ(game().units().size(), 1U);
}

TEST_F(fight_test, the_reviving_talent_undoes_one_death_without_a_reward) {
    unit& victim = dummy(k_snag, {3, 0, 0});
    // The value is the share of full health that the victim comes back with, here one half.
    give_talent(victim, e_fu_su, {"0.5"});
    victim.m_data->set_hp(0);
    wait(4);
    EXPECT_FLOAT_EQ(victim.m_data->get_hp(), victim.m_data->get_att(e_max_hp) / 2);
    EXPECT_EQ(hero_controller()->m_survival->m_exp, 0);
    // The talent is spent by now, so this second death has to last.
    victim.m_data->set_hp(0);
    wait(4);
    EXPECT_TRUE(victim.is_die());
}

TEST_F(fight_test, monsters_need_light_and_a_clear_line_to_notice_the_hero) {
    // The wall stands at x = 3, halfway to the watcher at 6. Holding it in an optional lets the
    // test take it away later.
    std::optional<static_box> wall(std::in_place, the_hero().position() + vec3(3, 1, 0), vec3(1, 2, 3), k_layer_wall);
    unit& watcher = spawn(k_snag, {6, 0, 0});
    wait(1);
    EXPECT_FALSE(watcher.m_ai->has_target());

    // Now the line is clear but the light is gone, so each condition is shown to be enough to hide
    // the hero by itself.
    hero_controller()->m_light->switch_lamp(false);
    wall.reset();
    wait(1);
    EXPECT_FALSE(watcher.m_ai->has_target());

    hero_controller()->m_light->switch_lamp(true);
    wait_until([] { return is_hurt(the_hero()); }, 4);
}

TEST_F(fight_test, each_kind_of_ai_picks_its_own_way) {
    const auto pick_of = [this](ai_type kind, float distance, bool provoked = false) {
        // With no speed the monster picks from where it was put; walking would change the distance
        // under test.
        edit(config().get_t_unit(k_snag)).m_speed = 0;
        unit& monster = spawn(k_snag, {distance, 0, 0});
        // The sniper stands 9.5 to the side, farther than a hero at 6, so choosing it takes enmity
        // and not nearness.
        unit& sniper = dummy(k_squire, {distance, 0, 9.5F}, e_camp::Player);
        monster.m_ai->m_ai_type = kind;
        wait(0.05);
        if (provoked) monster.m_ai->m_ai_find_target->set_target_enmity(sniper, 10);
        wait(0.4);
        const ref<unit> pick = monster.m_ai->m_ai_find_target->get_target();
        // Both actors go before the next call, which would otherwise find this sniper among its
        // targets.
        monster.owner().destroy();
        sniper.owner().destroy();
        return !pick ? "nobody" : pick->is_hero() ? "hero" : "sniper";
    };
    EXPECT_STREQ(pick_of(ai_type::defense, 6), "hero");
    EXPECT_STREQ(pick_of(ai_type::defense, 6, true), "sniper");
    // Enmity turns a defense monster to the sniper but leaves an attack monster on the hero.
    EXPECT_STREQ(pick_of(ai_type::attack, 6, true), "hero");
    EXPECT_STREQ(pick_of(ai_type::charge, 6), "nobody");
    // The same kind ignored the hero at 6, so its notice ends somewhere between 1.5 and 6.
    EXPECT_STREQ(pick_of(ai_type::charge, 1.5F), "hero");
    EXPECT_STREQ(pick_of(ai_type::defense, 15), "nobody");
    EXPECT_STREQ(pick_of(ai_type::hunter, 15), "hero");
}

TEST_F(fight_test, a_patrol_goes_round_and_a_follower_keeps_up) {
    unit& leader = spawn(40001004, {3, 0, 0}, e_camp::Player);
    unit& pup = spawn(40001008, {3, 0, -3}, e_camp::Player);
    leader.m_ai->m_ai_type = ai_type::patrol;
    leader.m_ai->m_paths = {leader.position(), leader.position() + vec3(8, 0, 0), leader.position() + vec3(8, 0, 8)};
    // The leader starts on point 0, so it heads for 1 first; the last two entries prove that the
    // path wraps round after point 2.
    for (const size_t point : {1, 2, 0, 1}) {
        wait_until([&] { return glm::distance(leader.position(), leader.m_ai->m_paths[point]) < 1.1F; });
        EXPECT_LT(pup.unit_dis(leader), 3);
    }
}

TEST_F(fight_test, a_medic_heals_before_it_fights_and_a_monster_breaks_a_barricade_in_its_way) {
    profile().hero().recover_hp(0.3F);
    spawn(40001002, {-2, 0, 0}, e_camp::Player);
    const unit& foe = dummy(k_warden, {-2, 0, 5});
    // The hero was set to 0.3 of full health, so passing 0.31 marks the first healing. The foe
    // must still be unhurt at that moment.
    wait_until([] { return profile().hero().get_hp() > profile().hero().m_max_hp * 0.31F; }, 2);
    EXPECT_FALSE(is_hurt(foe));
    wait_until([&] { return is_hurt(foe); }, 4);

    // The barricade at x = 3 lies between the hero and the monster at 7.
    const unit& barricade = spawn(7001050, {3, 0, 0}, e_camp::Player);
    spawn(k_snag, {7, 0, 0});
    wait_until([&] { return is_hurt(barricade); }, 6);
}

TEST_F(fight_test, charged_allies_take_only_the_mana_that_they_lack) {
    unit& spirit = spawn(40001007, {-2, 0, 0}, e_camp::Player);
    unit& beacon = spawn(40001003, {0, 0, 4}, e_camp::Player);
    const unit& foe = dummy(k_warden, {0, 0, 9});
    wait(2);
    EXPECT_FALSE(is_hurt(foe)) << "both start empty";

    unit_data& hero = profile().hero();
    // The spirit lacks 30, so the hero must drop from 80 to 50 and not to zero.
    spirit.m_data->set_mp(spirit.m_data->m_max_mp - 30);
    hero.set_mp(80);
    spirit.get<unit_interact>()->activate();
    EXPECT_FLOAT_EQ(hero.get_mp(), 50);
    // Without the spirit, harm to the foe at the end can come from the beacon alone.
    spirit.owner().destroy();

    // The hero hands over its last 50, which does not yet fill the beacon. The second gift takes
    // 50 of 70 and leaves 20, so the beacon is full at 100.
    beacon.get<unit_interact>()->activate();
    EXPECT_FLOAT_EQ(beacon.m_data->get_mp(), 50);
    hero.set_mp(70);
    beacon.get<unit_interact>()->activate();
    EXPECT_FLOAT_EQ(hero.get_mp(), 20);
    wait_until([&] { return is_hurt(foe); }, 1);
}

TEST_F(fight_test, arrows_pass_friends_and_hurt_only_with_a_skill_while_darts_hurt_anybody) {
    const unit& ally = dummy(k_squire, {2, 0, 0}, e_camp::Player);
    const unit& foe = dummy(k_warden, {5, 0, 0});
    // This arrow carries no skill, so it may reach the foe but must do no damage.
    loose("skill/tower_arrow", k_up);
    wait(1);
    EXPECT_FALSE(is_hurt(foe));

    unit& archer = dummy(k_squire, {0, 0, 5}, e_camp::Player);
    const auto shot = skill_manager::create_skill(20011300, 0, archer);
    // The ally at x = 2 stands in the arrow's path to the foe at 5, so the shot has to pass
    // through it.
    game().set_skill(shot, loose("skill/tower_arrow", k_up));
    wait(1);
    EXPECT_TRUE(is_hurt(foe));
    EXPECT_FALSE(is_hurt(ally));

    // Back to full health, or the foe would still count as hurt from the first shot.
    foe.m_data->recover(1);
    game().set_skill(shot, loose("skill/tower_arrow", k_up));
    // No time passes between the shot and the loss of the archer, so the arrow makes its flight
    // without an owner.
    archer.owner().destroy();
    loose("skill/trap_dart", k_up);
    wait(1);
    EXPECT_TRUE(is_hurt(ally));
    EXPECT_FALSE(is_hurt(foe)) << "the arrow outlived its archer, and the dart stopped at the ally";
}

TEST_F(fight_test, a_shell_aimed_at_its_own_place_lands_at_once) {
    node& shell = loose("skill/lobbed_ember", {4, 0, 0});
    // A distance of zero gives no direction to fly in, so the shell has to go straight to its
    // impact.
    shell.get<skill_cannon>()->m_target_pos = shell.position();
    wait(0.05);
    EXPECT_TRUE(shell.at("impact").is_active());
}

TEST_F(fight_test, a_heavy_swing_stops_time_for_an_instant) {
    // The swing must come from the hero, so the fixture's lock is lifted here.
    hero_controller()->m_lock = false;
    dummy(20005060, {2.4F, 0, 0});
    wait_until([] { return time_scale() < 0.1F; });
    wait_until([] { return time_scale() == 1; }, 0.15);
}

TEST_F(fight_test, zones_hurt_anybody_heal_the_hero_and_draw_the_curious) {
    const unit& foe = dummy(k_warden, {5, 0, 0});
    loose("hazard/ember_vent", {5, 0, 0}).destroy(1.5F);
    profile().hero().recover_hp(0.5F);
    loose("hazard/healing_spring", {});
    const unit& listener = spawn(k_squire, {-9, 0, 9}, e_camp::Player);
    // The noise starts 7 away from the listener, which must walk to within 1 of it.
    node& noise = loose("skill/bomb_blast", {-9, 0, 2});
    wait(2.5);
    EXPECT_LT(foe.m_data->get_hp(), foe.m_data->m_max_hp * 0.95F);
    // 0.5 at the start and 0.62 at the end means the spring gave back 12 percent of full health.
    EXPECT_NEAR(profile().hero().get_hp() / profile().hero().m_max_hp, 0.62, 0.001);
    EXPECT_LT(listener.unit_dis(noise.position()), 1);
}

// Each of these goes on hurting the hero over time: none may while a level-up's cards are on the screen.
TEST_F(fight_test, the_level_up_pick_holds_burns_vents_and_shells_until_a_card_is_taken) {
    unit& imp = dummy(20011060, {6, 0, 0});
    edit(config().get_t_buffer(3000600)).m_time = 10;  // longer than the pick stays open
    // The harms are stored as functions, so each one starts in its own pass of the loop, after the
    // hero has been healed.
    const std::pair<const char*, std::function<void()>> harms[] = {
        {"a burn", [&] { profile().hero().add_buffer(imp, 3000600, 0); }},
        {"a vent underfoot", [] { loose("hazard/ember_vent", {}).destroy(6); }},
        {"a shell on its way",
         [&] {
             node& shell = loose("skill/lobbed_ember", {6, 0, 0});
             game().set_skill(skill_manager::create_skill(21110000, 0, imp), shell);
             auto& flight = shell.at<skill_cannon>(".");
             flight.m_target_pos = the_hero().position();
             // Six units at a speed of 7 take about 0.86 seconds. The shell is still in the air
             // when the pick opens after 0.1, and would land well within the 3 seconds if it were
             // not held.
             flight.m_speed = 7;
         }},
    };
    unit_survival_mode& run = *hero_controller()->m_survival;
    const auto health = [] { return profile().hero().get_hp(); };
    for (const auto& [name, harm] : harms) {
        SCOPED_TRACE(name);
        profile().hero().recover(1);
        harm();
        wait(0.1);
        ++run.m_level;
        ui().show_select_card();
        const float held_at = health();
        wait(3);
        EXPECT_EQ(health(), held_at);
        m_driver.play("until cards/0\nclick cards/0\nuntil hidden ui_select_card");
        const float picked_at = health();
        // The harm must go on after the card is taken, which shows that it was held and not
        // dropped. A timeout throws, and catching it here lets the remaining harms run.
        EXPECT_NO_THROW(wait_until([&] { return health() < picked_at; }, 2));
        wait(4);
    }
}

TEST_F(fight_test, the_matron_snatches_a_far_victim_to_her_jaws_and_leaves_a_near_one) {
    // Each pair is the starting distance and the expected one: a victim at 7 is pulled in to 2.2,
    // while one at 1.9 is already closer and must not be pushed out.
    for (const auto& [distance, expected] : {std::pair{7.0F, 2.2F}, {1.9F, 1.9F}}) {
        unit& matron = dummy(20010010, {distance, 0, 0});
        matron.action("snare", skill_manager::create_skill(21100300, 0, matron));
        wait(1.5);
        EXPECT_NEAR(glm::distance(matron.position(), the_hero().position()), expected, 0.01);
        matron.owner().destroy();
    }
}

TEST_F(fight_test, summons_join_their_caller_and_workers_dig_and_set_traps) {
    unit& chief = dummy(k_warden, {9, 0, 0});
    skill_manager::release_skill(21050410, 0, chief, chief);
    ASSERT_EQ(chief.get_summon_num(), 2);
    EXPECT_EQ(chief.m_summons[0]->m_camp, e_camp::Enemy);
    // Summons start inactive and wake by themselves; the same one is checked again after a second.
    EXPECT_FALSE(chief.m_summons[0]->m_activate);

    unit& trapper = dummy(20002011, {0, 0, -8});
    // dummy takes an offset from the hero, so a fixed place on the map needs the hero's position
    // subtracted.
    unit& miner = dummy(20007010, vec3(27, 0, 49.5F) - the_hero().position());
    miner.owner().set_rotation(k_no_rotation);
    // The miner at z = 49.5 faces along positive z, so this rock is 1.5 in front of it. Were it
    // not rock beforehand, the later check would prove nothing.
    ASSERT_TRUE(is_rock({27, 0, 51}));
    trapper.action("set_trap");
    miner.action("attack");
    wait(1);
    EXPECT_TRUE(chief.m_summons[0]->m_activate);
    EXPECT_FALSE(is_rock({27, 0, 51}));
    EXPECT_EQ(game().get_unit(20002900)->m_camp, e_camp::Enemy);
}

// A whole cast from each row of the tables: its action exists, and its effects reach somebody.
TEST_F(fight_test, every_damaging_skill_of_every_actor_lands) {
    std::vector<std::pair<int, int>> casts;
    for (const s_t_unit& row : config().m_unit) {
        for (const int id : row.m_skills) {
            // A skill shared by several actors is cast once, by the first row that lists it.
            if (!std::ranges::count(casts, id, &std::pair<int, int>::second)) casts.emplace_back(row.m_id, id);
        }
    }
    for (const s_t_exp_flop& card : config().m_exp_flop) {
        if (card.m_type == e_card_type::Skill) casts.emplace_back(Constants::PlayerUnitId, card.m_skill_id);
    }
    casts.emplace_back(Constants::PlayerUnitId, 50010700);

    const vec3 centre = the_hero().position();
    for (const auto& [unit_id, skill_id] : casts) {
        SCOPED_TRACE(skill_id);
        the_hero().owner().set_position(centre);
        const bool by_hero = unit_id == Constants::PlayerUnitId;
        // The hero moves back 15 and the caster is spawned 15 ahead of it, so the caster lands
        // exactly on the centre.
        if (!by_hero) the_hero().owner().set_position(centre + vec3(-15, 0, 0));
        unit& caster = by_hero ? the_hero() : spawn(unit_id, {15, 0, 0}, e_camp::Player);
        caster.owner().set_rotation(k_no_rotation);
        if (caster.m_ai && !by_hero) caster.m_ai->set_enabled(false);
        const std::shared_ptr<skill> cast = skill_manager::create_skill(skill_id, 0, caster);
        const s_t_skill& row = cast->row();
        // A long-range skill gets a target 6 ahead. Others get one just past the caster's own
        // edge: a radius of 0.5 gives 1.9.
        const float ahead = row.m_type == e_skill_type::long_range ? 6 : caster.m_radius + 1.4F;
        const ref<unit> target = dummy(20005060, centre - the_hero().position() + k_forward * ahead);

        caster.m_skill_targets = {target};
        cast->release_start();
        // A row without damage is still cast and checked for errors; it just has nobody to hurt.
        if (row.m_physical > 0 || row.m_magic > 0) {
            EXPECT_NO_THROW(wait_until([&] { return is_hurt(*target); }, 3));
        }
        wait(row.m_time);
        m_driver.check_errors();
        for (unit* each : game().units()) {
            if (!each->is_hero()) each->owner().destroy();
        }
        // Effects left from this cast could hurt the next target and make a broken skill pass.
        the_hero().remove_all_copy_effect();
        effect_root()->destroy_children();
        wait(0.05);
    }
}

TEST_F(fight_test, the_way_home_clears_the_map_from_inside_its_own_release) {
    spawn(k_snag, {2, 0, 0});
    const auto way_home = skill_manager::create_skill(50010600, 0, the_hero());
    // The skill removes the map, and the objects on it, while its own release is still running, so
    // the release must survive that.
    the_hero().action(way_home->row().m_action, way_home);
    wait(1);
    m_driver.wait_for_loading();
    EXPECT_TRUE(profile().m_at_home);
    EXPECT_FALSE(hero_controller()->m_survival);
}

// Built on arena_test directly, so the hero keeps its attacks and takes part.
TEST_F(arena_test, a_ten_minute_brawl_stays_clean_and_leaves_nothing_behind) {
    brawl fight(m_driver, 40);
    // 36000 frames, which is ten minutes at sixty a second.
    for (int frame = 0; frame < 10 * 60 * 60; ++frame) fight.step();
    // A field that stalls sees a handful of deaths; a busy one some three hundred, as the gear and foes are tuned.
    EXPECT_GT(fight.m_deaths, 250);
    for (const unit* each : game().units()) {
        // Units must stay inside the 60 by 60 field, however hard the crowd pushes them.
        const vec3 place = each->position();
        EXPECT_TRUE(place.x > 0 && place.x < 60 && place.z > 0 && place.z < 60) << each->m_data->m_id;
    }

    // Entering again has to clear away the whole brawl: the hero is the one unit left, and no
    // skill object remains under the world's root.
    enter_arena(m_driver);
    EXPECT_EQ(game().units().size(), 1U);
    EXPECT_TRUE(world().m_obj_root->get_all_below<skill_base>().empty());
}

}  // namespace
}  // namespace dw
