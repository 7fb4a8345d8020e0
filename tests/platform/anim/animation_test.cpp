/*
 * Runs the animator, the clip player and the cloth on a small stage and checks states, events and
 * poses after set stretches of time. The fixture writes state changes and events into one list, so
 * a test can check their order across all three signals.
 */
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/anim/cloth.h"
#include "support/stage.h"

#include <gmock/gmock.h>

namespace dw {
namespace {

using testing::ElementsAre;

class animation : public stage {
protected:
    animation() {
        // An entered state is noted with "+", one that is left with "-", and an event by its bare
        // name.
        m_animator.m_on_state_enter.add(&m_hero, [this](const std::string& state) { m_told.push_back("+" + state); });
        m_animator.m_on_state_exit.add(&m_hero, [this](const std::string& state) { m_told.push_back("-" + state); });
        m_animator.m_on_event.add(&m_hero, [this](const std::string& name) { m_told.push_back(name); });
    }

    // Must stay above m_animator: members are initialised in the order of declaration, and the
    // animator is fetched from this node.
    node& m_hero =
        place(R"(<mesh_renderer model="model/actor/hero"><animator controller="anim/actor"/></mesh_renderer>)");
    animator& m_animator = *m_hero.get<animator>();
    std::vector<std::string> m_told;
};

TEST_F(animation, a_blow_fires_its_event_once_and_returns_to_idle) {
    wait(0.1);
    m_animator.set_trigger("attack");
    // An unknown trigger must pass without a trace in the list.
    m_animator.set_trigger("no such state");
    wait(1);
    EXPECT_THAT(m_told, ElementsAre("+idle", "-idle", "+attack", "hit", "-attack", "+idle"));
    EXPECT_NEAR(m_hero.at("body").local_position().z, 0, 1e-4);  // which only the attack moves
}

TEST_F(animation, a_loop_fires_every_lap_at_its_parameters_speed_and_is_not_restarted) {
    m_animator.set_float("move_speed", 2);
    // Ten waits of 0.1 make one second, in which the loop runs 4 laps with 2 steps each. If each
    // trigger restarted it, the time would end near 0.4.
    for (int i = 0; i < 10; ++i) {
        m_animator.set_trigger("run");
        wait(0.1);
    }
    EXPECT_NEAR(m_animator.normalized_time(), 4, 0.1);
    EXPECT_EQ(std::ranges::count(m_told, "step"), 8);
}

TEST_F(animation, conditions_reset_triggers_and_held_states) {
    m_animator.play("run");
    m_animator.set_bool("sneak", true);
    m_animator.set_trigger("cheer");
    // Set and withdrawn before any time passes, so the cheer is never played, while the held
    // "sneak" takes over from the run.
    m_animator.reset_trigger("cheer");
    wait(0.1);
    EXPECT_EQ(m_animator.state(), "sneak");
    m_animator.set_trigger("die");
    // "sneak" is still true, yet it must not pull the hero out of "die".
    wait(3);
    EXPECT_EQ(m_animator.state(), "die");
    EXPECT_LT(m_hero.find_deep("head")->position().y, 0.5);
}

TEST_F(animation, a_listener_may_destroy_the_actor) {
    // The node goes away while its own animator is still telling listeners. The ref below notices
    // that, where the plain reference would dangle.
    m_animator.m_on_event.add(&m_hero, [this](const std::string&) { m_hero.destroy(); });
    const ref<node> hero = m_hero;
    m_animator.play("attack");
    wait(1);
    EXPECT_FALSE(hero);
}

TEST_F(animation, a_clip_player_queues_and_moves_plain_nodes_by_name) {
    node& chest = place(R"(<clip_player clips="model/prop/chest"><node name="lid"/></clip_player>)");
    clip_player& player = *chest.get<clip_player>();
    player.play("open");
    // complete_others holds the idle back until the opening has finished, so "open" is still
    // current after 0.5 seconds.
    player.cross_fade("idle", 0.3F, queue_mode::complete_others);
    wait(0.5);
    EXPECT_EQ(player.current_clip(), "open");
    EXPECT_LT(chest.at("lid").up().y, 0);
    wait(1);
    EXPECT_EQ(player.current_clip(), "idle");
    EXPECT_NEAR(chest.at("lid").up().y, 1, 1e-3);
}

TEST_F(animation, a_cape_trails_settles_and_comes_off) {
    cloth_avatar& wearer = m_hero.add<cloth_avatar>();
    const int handle = wearer.attach(*node_template::require("gear/cape"));
    const ref<node> hem = m_hero.find_deep("cape_end");
    const auto behind = [&] { return m_hero.position().z - hem->position().z; };
    wait(2);
    const float at_rest = behind();
    // 40 frames of 0.08 carry the hero 3.2 units in two thirds of a second, fast enough for the
    // hem to lag behind.
    for (int frame = 0; frame < 40; ++frame) {
        m_hero.set_position(m_hero.position() + k_forward * 0.08F);
        wait(1.0 / 60);
    }
    EXPECT_GT(behind(), at_rest + 0.2F);
    wait(3);
    EXPECT_NEAR(behind(), at_rest, 0.1);
    wearer.detach(handle);
    wait(0.1);
    // Detaching destroys the cape's nodes, so the ref to the hem turns empty.
    EXPECT_FALSE(hem);
}

}  // namespace
}  // namespace dw
