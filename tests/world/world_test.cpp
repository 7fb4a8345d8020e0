/*
 * Plays through a small trial map, the yard, and checks digging, fog, chests, doors, portals,
 * timed events and stories. Each test starts in a freshly built yard and mostly calls the world
 * directly, then lets the driver run for a moment so that the effects can arrive. Time events are
 * followed by the marks they send, which a listener on the map collects. Building the map again
 * shows what is remembered within a session, and a full restart shows what was saved.
 */
#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/nav/nav_graph.h"
#include "platform/render/texture.h"
#include "platform/store/store.h"
#include "platform/story/story_player.h"
#include "player/items/item.h"
#include "player/items/item_manager.h"
#include "player/missions/task_manager.h"
#include "support/camp_test.h"
#include "ui/framework/ui_manager.h"
#include "units/combat/unit_data.h"
#include "world/hero_lookup.h"
#include "world/objects/unit_interact.h"
#include "world/scene_manager.h"
#include "world/story/story_manager.h"

namespace dw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int k_snag = 20001010;
constexpr int k_bat = 20003010;
constexpr int k_ambusher = 10001002;
constexpr int k_cloth = 5001100;
constexpr int k_timber = 5001200;

/// The rock between the yard and its hidden room.
constexpr ivec2 k_plug{8, 5};

/// Hears the two messages that the yard's time events use as their marks.
struct mark_listener : component, IMessage {
    // Other messages are dropped, so a test can compare the whole list, in order of arrival.
    void message(const s_message& message) override {
        if (message.m_type == "count_down" || message.m_type == "time_limit") m_heard.push_back(message.m_type);
    }
    std::vector<std::string> m_heard;
};

class world_test : public camp_test {
protected:
    void SetUp() override {
        camp_test::SetUp();
        m_yard.m_map_id = "trials/yard";
        m_yard.m_boss = {1, 1};
        enter();
    }

    // The listener hangs on the object root of the map just built, so it has to be added after
    // create_map. From then on m_ear points to the newest map's listener, and marks are read from
    // that one alone.
    void enter() {
        world().create_map(m_yard, "0", "born");
        m_ear = world().m_obj_root->add<mark_listener>();
        bus().add_handle(m_ear.get());
        m_driver.wait(0.5);
    }

    // Comes back through the camp, as a new session would, so what the yard still knows afterwards
    // was stored outside the running game.
    void restart() {
        m_driver.restart();
        m_driver.enter_camp();
        enter();
    }

    // Empties the list as it reads it. A call therefore returns the marks since the last call,
    // including those sent before its own wait began.
    std::vector<std::string> heard_within(double seconds) {
        m_driver.wait(seconds);
        return std::exchange(m_ear->m_heard, {});
    }

    static tile_sub& cell(ivec2 at) { return need(world().get_tile_id(at.x, at.y)); }
    // The mini map has two pixels to a cell along each side. Fog is what is drawn there, so an
    // alpha of 0 means the cell is revealed.
    static float map_alpha(ivec2 at) { return world().m_mini_map->pixel(2 * at.x, 2 * at.y).a; }
    static ref<unit_interact> thing(const std::string& name) {
        for (unit_interact* each : world().m_obj_root->get_all_below<unit_interact>()) {
            // Matches the end of the object's name after an underscore, and the first match wins.
            // Null means there is no such object, which tests use to show that one is gone.
            if (each->owner().name().ends_with('_' + name)) return each;
        }
        return nullptr;
    }

    void stand_on(ivec2 at) {
        // Sets the hero down without walking, so nothing on the way is set off. The wait gives
        // triggers time to notice.
        profile().m_unit->owner().set_position(cell(at).centre());
        m_driver.wait(0.2);
    }

    s_t_main_chapter m_yard;
    ref<mark_listener> m_ear;
};

// A position is cut to whole units toward zero and then halved toward zero, so the first cell reaches below zero.
TEST(cell_at, both_steps_cut_toward_zero) {
    // After both cuts one is added: -1.5 becomes -1, then 0, so cell 1, while -3 becomes -1, so
    // cell 0. Cell 1 thus spans everything between -2 and 2.
    const std::pair<vec3, ivec2> cases[] = {
        {{0, 0, 1.9F}, {1, 1}},      {{3.9F, 0, 0.5F}, {2, 1}}, {{-0.5F, 0, 7.9F}, {1, 4}},
        {{-1.5F, 0, -1.9F}, {1, 1}}, {{-3, 0, 5}, {0, 3}},      {{-4.5F, 0, -6}, {-1, -2}},
    };
    for (const auto& [position, cell] : cases) EXPECT_EQ(scene_manager::cell_at(position), cell) << position.x;
}

TEST_F(world_test, digging_lifts_the_fog_opens_paths_and_is_remembered) {
    const ivec2 hidden{10, 5};
    EXPECT_FALSE(cell(hidden).m_update);
    EXPECT_NEAR(map_alpha(hidden), 0.5, 0.01);
    EXPECT_FALSE(game().get_unit(k_snag));
    EXPECT_FALSE(use<nav_graph>().is_walkable(cell(k_plug).centre()));

    cell(k_plug).m_ore_item = create_item(Constants::IronId, 3);
    world().dig(cell(k_plug).centre());
    // The second dig hits a cell that is already open and must not drop the ore again.
    world().dig(cell(k_plug).centre());
    EXPECT_EQ(game().m_item_manager->m_drops.size(), 1U);
    // Fog, paths and the hidden unit are looked at only after the game has run on for a moment.
    m_driver.wait(0.2);
    EXPECT_EQ(map_alpha(hidden), 0);
    EXPECT_TRUE(game().get_unit(k_snag));
    EXPECT_TRUE(use<nav_graph>().is_walkable(cell(k_plug).centre()));

    game().get_unit(k_snag)->m_data->set_hp(0);
    EXPECT_THAT(heard_within(0.2), ElementsAre("time_limit"));
    restart();
    // The opened rock, the revealed room and the dead unit must all come back from the saved
    // state.
    EXPECT_FALSE(cell(k_plug).m_obstacle);
    EXPECT_TRUE(cell(hidden).m_update);
    EXPECT_FALSE(game().get_unit(k_snag));
}

TEST_F(world_test, a_blast_leaves_bedrock_standing) {
    const ivec2 wall{0, 5};
    // Bedrock is tried through both forms of dig, by cell and by position.
    world().dig(1, 5);
    world().dig(wall.x, wall.y);
    world().dig(cell({15, 5}).centre());
    EXPECT_TRUE(cell(wall).m_obstacle);
    EXPECT_TRUE(cell({15, 5}).m_obstacle);
}

TEST_F(world_test, a_task_leaves_no_trace_and_an_unreadable_state_is_a_first_visit) {
    // With a task set, what is dug is not kept, so the rock stands again after the restart.
    profile().m_task = game().m_task_manager->add_task(101);
    world().dig(k_plug.x, k_plug.y);
    restart();
    EXPECT_TRUE(cell(k_plug).m_obstacle);

    // The state is kept under the save's id followed by the map's id. The x makes the row
    // unreadable.
    use<store>().set(config().m_save_id() + m_yard.m_map_id, "<root><tiles><row>01x</row></tiles></root>");
    restart();
    EXPECT_TRUE(m_driver.claim_errors("unreadable map state"));
    EXPECT_TRUE(cell(k_plug).m_obstacle);
    // The map's own floor is still there, so the bad state was set aside without harming the
    // layout.
    EXPECT_FALSE(cell({3, 4}).m_obstacle);
}

TEST_F(world_test, a_chest_waits_for_its_guard_and_stays_looted) {
    // The guard stands in the hidden room and does not exist until the rock is gone.
    world().dig(k_plug.x, k_plug.y);
    m_driver.wait(0.2);
    thing("chest")->activate();
    m_driver.play("expect tip 100010");
    EXPECT_FALSE(thing("chest")->m_activate);

    game().get_unit(k_snag)->owner().destroy();
    // Lets the guard's removal take effect before the chest looks for it again.
    m_driver.step();
    thing("chest")->activate();
    EXPECT_EQ(profile().m_map_unlock_box_all.get(m_yard.m_map_id), 1);
    enter();
    EXPECT_FALSE(thing("chest"));
}

TEST_F(world_test, a_door_takes_its_price_once_however_often_it_is_hit) {
    // Adding two first makes sure there are at least two, so taking away all but two works
    // whatever the profile held before.
    profile().add_item(create_item(k_cloth, 2), false, false);
    const int before = profile().get_item_num(k_cloth);
    profile().consume_item(k_cloth, before - 2);
    thing("door")->chain();
    EXPECT_EQ(profile().get_item_num(k_cloth), 2);

    profile().add_item(create_item(k_cloth, 5), false, false);
    thing("door")->chain();
    thing("door")->chain();
    // The price is 3: two pieces were too few, and seven leave four. A second charge would have
    // left one.
    EXPECT_EQ(profile().get_item_num(k_cloth), 4);
}

TEST_F(world_test, triggers_fire_once_and_portals_lead_to_each_other) {
    EXPECT_FALSE(game().get_unit(k_bat));
    stand_on({4, 2});
    EXPECT_TRUE(game().get_unit(k_bat));

    world().dig(k_plug.x, k_plug.y);
    stand_on({11, 4});
    game().get_unit(k_ambusher)->owner().destroy();
    // Steps off the trigger and back on, so the second visit is a real new entry.
    stand_on({3, 4});
    world().dig(12, 4);
    stand_on({11, 4});
    EXPECT_FALSE(game().get_unit(k_ambusher));

    thing("portal6x3")->activate();
    // A portal's name holds its own cell, so leaving by portal6x3 means arriving at 2, 7.
    EXPECT_EQ(scene_manager::cell_at(profile().m_unit->position()), ivec2(2, 7));

    // Without its twin a portal leaves the hero where it stands, and says why.
    thing("portal6x3")->owner().destroy();
    m_driver.wait(0.1);
    thing("portal2x7")->activate();
    m_driver.play("expect tip 100210");
    EXPECT_EQ(scene_manager::cell_at(profile().m_unit->position()), ivec2(2, 7));
}

TEST_F(world_test, a_scene_event_ends_at_a_faulty_command_and_at_a_teleport) {
    const int before = profile().get_item_num(k_timber);
    world().action_scene_event({}, nullptr, "faulty");
    EXPECT_TRUE(m_driver.claim_errors("add_item|many"));
    world().action_scene_event({}, nullptr, "leave");
    m_driver.play("expect tip 100208");
    // Compared once after both events, so a command run past the fault or past the teleport would
    // show as extra timber.
    EXPECT_EQ(profile().get_item_num(k_timber), before + 2);
}

TEST_F(world_test, a_wave_holds_its_event_until_it_is_dead) {
    world().action_time_ecent("wave");
    EXPECT_THAT(heard_within(2), ElementsAre("count_down"));
    // Asks for another round while the wave still lives. No second mark may come of it.
    world().round_event();
    game().get_unit("raider")->m_data->set_hp(0);
    // The event goes on about a second after the last death, so the mark falls between 0.9 and 1.2
    // seconds.
    EXPECT_THAT(heard_within(0.9), IsEmpty());
    EXPECT_THAT(heard_within(0.3), ElementsAre("time_limit"));
}

TEST_F(world_test, untimed_rounds_repeat_until_a_timed_one_is_due) {
    for (int i = 0; i < 2; ++i) {
        world().round_event();
        EXPECT_THAT(heard_within(0.1), ElementsAre("count_down"));
    }
    world().m_time = 31;
    world().round_event();
    // The timed round is taken once, and this second call must add no mark.
    world().round_event();
    EXPECT_THAT(heard_within(0.1), ElementsAre("time_limit"));
}

TEST_F(world_test, skipping_runs_to_its_end_mark_and_does_not_outlast_the_map) {
    world().action_time_ecent("lull");
    EXPECT_THAT(heard_within(1), IsEmpty());
    world().is_time_event_skipping = true;
    EXPECT_THAT(heard_within(0.1), ElementsAre("time_limit"));

    // Set just before the map is rebuilt. Were it still on afterwards, the marks of the next event
    // would be passed over.
    world().is_time_event_skipping = true;
    enter();
    world().action_time_ecent("drip");
    EXPECT_GT(heard_within(0.1).size(), 3U);
}

TEST_F(world_test, an_event_marked_once_stays_away_after_it_was_stopped) {
    world().action_time_ecent("greeting");
    EXPECT_THAT(heard_within(0.1), ElementsAre("time_limit"));
    // Rebuilding the map stops the running event, yet the event must still count as having been
    // seen.
    enter();
    world().action_time_ecent("greeting");
    EXPECT_THAT(heard_within(0.1), IsEmpty());
}

TEST_F(world_test, a_story_prints_offers_a_choice_and_reaches_into_the_game) {
    // Stories are muted in tests unless this is turned off.
    m_driver.m_mute_stories = false;
    const int before = profile().get_item_num(k_timber);
    story_manager::_instance->talk("trial");
    // Skip is offered only with a talk on screen, not while a story is still about to begin.
    m_driver.play(R"(expect shown story_player/interface
        expect hidden story_player/interface/skip
        wait 0.1
        expect shown story_player/interface/skip
        click ContinueInputUI
        expect text words/body What do you want to know?
        expect text words/author Maren
        click ContinueInputUI)");
    EXPECT_TRUE(game().m_game_pause);
    // While a choice is to be made, nothing says go on, and its number key makes it.
    m_driver.play(
        "expect hidden printer/more\n expect text choices/1/hint/key 1\n hold 1\n wait 0.1\n expect hidden printer");
    EXPECT_EQ(profile().get_item_num(k_timber), before + 4);
    EXPECT_FALSE(game().m_game_pause);
}

TEST_F(world_test, a_story_that_is_cut_off_by_another_leaves_nothing_paused) {
    m_driver.m_mute_stories = false;
    story_manager::_instance->talk("trial");
    m_driver.wait(0.1);
    // Without a pause to begin with, the check after the second story would prove nothing.
    ASSERT_TRUE(game().m_game_pause);
    story_manager::_instance->talk("inputname");
    EXPECT_FALSE(game().m_game_pause);
}

TEST_F(world_test, a_story_that_goes_wrong_gives_the_game_back) {
    m_driver.m_mute_stories = false;
    story_manager::_instance->talk("no_such_story");
    // Set by hand, so that the failing story has something to release.
    ui().m_wait_ui = true;
    m_driver.play("wait 0.1\n expect error no_such_story");
    EXPECT_FALSE(ui().m_wait_ui);

    const int before = profile().get_item_num(k_cloth);
    story_manager::_instance->talk("trial");
    m_driver.play("wait 1\n click ContinueInputUI\n click choices/2\n wait 0.2\n expect error no/such/button");
    EXPECT_EQ(profile().get_item_num(k_cloth), before + 1);
    EXPECT_FALSE(game().m_game_pause);
}

TEST_F(world_test, every_map_of_the_campaign_builds_and_lets_the_hero_act) {
    for (const int id : {2, 3, 4, 5, 6, 7, 101, 102, 103}) {
        world().go_home();
        m_driver.wait_for_loading();
        m_driver.enter_map(id);
        EXPECT_TRUE(profile().m_unit->m_activate) << id;
        world().updata_all_tile();
        m_driver.wait(1);
        // Checked on each pass, so an error shows up at the map that raised it and not after the
        // last one.
        m_driver.check_errors();
    }
}

}  // namespace
}  // namespace dw
