/*
 * Lets tweens, looping animations and puppet clips run for set times and checks where they leave
 * their node. The waits are chosen to fall before, within or after a movement, so the numbers in
 * each case belong together. What recurs is that an effect must end at an exact place and must not
 * mistake a passing state for the resting one.
 */
#include "platform/tween/puppet.h"
#include "platform/tween/tween_animation.h"
#include "support/stage.h"

namespace dw {
namespace {

using tweens = stage;

TEST_F(tweens, a_tween_waits_arrives_exactly_and_completes_once_even_while_hidden) {
    node& thing = node::create("thing");
    int completions = 0;
    tween::move(thing, {3, 0, 1}, 0.5F).delay(0.2F).then([&] { ++completions; });
    thing.set_active(false);
    // 0.15 s is still within the delay of 0.2. The next wait ends at 1.15, well past 0.2 + 0.5,
    // and the target must then be met exactly, not nearly.
    wait(0.15);
    EXPECT_EQ(thing.position(), vec3(0));
    wait(1);
    EXPECT_EQ(thing.position(), vec3(3, 0, 1));
    EXPECT_EQ(completions, 1);
}

TEST_F(tweens, killed_and_orphaned_tweens_do_not_complete) {
    node &killed = node::create("killed"), &destroyed = node::create("destroyed");
    for (node* each : {&killed, &destroyed}) tween::scale(*each, 2, 0.2F).then([] { ADD_FAILURE(); });
    // Half way through the 0.2 s, so both tweens are cut off while running; either callback would
    // fail the case.
    wait(0.1);
    tween::kill(killed);
    destroyed.destroy();
    wait(0.5);
    EXPECT_LT(killed.local_scale().x, 2);
}

TEST_F(tweens, punches_and_shakes_leave_the_node_as_it_would_have_been) {
    node& thing = node::create("thing");
    for (int repeat = 0; repeat < 3; ++repeat) {
        // Each pulse begins 0.05 s into the one before. One that took the swollen scale for its
        // rest would leave the node larger than 1.
        tween::pulse(thing, 0.3F);
        wait(0.05);
        EXPECT_GT(thing.local_scale().x, 1.1F);
    }
    tween::shake(thing, vec3(5), 0.3F);
    wait(0.1);
    // A move made during the shake belongs to the node and must remain when the shake is taken
    // away.
    thing.set_local_position(thing.local_position() + k_up);
    wait(0.5);
    EXPECT_EQ(thing.local_scale(), vec3(1));
    EXPECT_NEAR(glm::distance(thing.local_position(), k_up), 0, 1e-4);
}

TEST_F(tweens, an_animation_restarts_from_its_resting_place_and_can_be_paused) {
    node& thing = place(
        R"(<node position="10 0 0"><tween_animation kind="move" to="4 0 0" time="1" ease="linear" loops="2" yoyo="true" hides="true"/></node>)");
    tween_animation& slide = *thing.get<tween_animation>();
    wait(0.5);
    // The target is counted from the start: 10 + 4 = 14, so half a second in the node is at 12.
    // The restart must go back to 10 and reach 12 again; starting from 12 would give 14.
    slide.restart();
    wait(0.5);
    slide.pause();
    wait(1);
    EXPECT_NEAR(thing.position().x, 12, 0.1);
    slide.play();
    // Half a second of the way out and one second of the way back remain, 1.5 in all; then the
    // node is at 10 and hides itself.
    wait(1.6);
    EXPECT_NEAR(thing.position().x, 10, 1e-3);
    EXPECT_FALSE(thing.is_active());
}

TEST_F(tweens, a_puppet_returns_to_rest_between_clips) {
    node& chest = place(R"(<puppet><node name="lid" position="0 5 0">
        <track clip="open" moves="y" keys="0:0 0.2:30"/><track clip="idle" moves="scale" keys="0:1 1:2"/></node></puppet>)");
    chest.get<puppet>()->play("open", false);
    wait(1);
    // Keys are pairs of time and value, and the value is added to the rest: 5 + 30 = 35. The clip
    // does not loop, so its last key holds.
    EXPECT_NEAR(chest.at("lid").local_position().y, 35, 1e-3);
    chest.get<puppet>()->play("idle", true);
    // The new clip has no track for y, so the lid must drop back to 5, and at once, without a
    // step.
    EXPECT_NEAR(chest.at("lid").local_position().y, 5, 1e-3);
    EXPECT_THROW(chest.get<puppet>()->play("dance", true), fault);
}

}  // namespace
}  // namespace dw
