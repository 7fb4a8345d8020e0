/*
 * Runs small node trees through the engine frame by frame and checks what their components were
 * told, and when. A witness component writes each life event into a diary service, and taking the
 * diary's lines empties it, so each check sees only what happened since the one before. Many cases
 * turn on the gap between a call and the next step: destruction, starts and timed calls are
 * finished by the engine's step and not by the call. The rest covers templates, handles,
 * transforms, coroutines, scene loads and weighted picks.
 */
#include <gmock/gmock.h>

#include <climits>
#include <set>

#include "platform/base/weighted.h"
#include "support/stage.h"

namespace dw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct diary : service {
    std::vector<std::string> m_lines;
    std::vector<std::string> take() { return std::exchange(m_lines, {}); }
};

/// Writes down all that it is told.
struct witness : component {
    // Binds the attributes that templates write to the members; a friend is given there as a path
    // or a name and ends up as a handle.
    void fields(field_list& f) override {
        f("number", m_number);
        f("friend", m_friend);
    }
    // The node's name comes first, so one diary can hold the lines of several witnesses in the
    // order in which they were told.
    void note(const char* what) { use<diary>().m_lines.push_back(owner().name() + ' ' + what); }
    void on_create() override { note("created"); }
    void on_enable() override { note("enabled"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void on_disable() override { note("disabled"); }
    void on_destroy() override { note("destroyed"); }

    int m_number = 0;
    ref<witness> m_friend;
};
// Makes the type known by name, which the templates below need to write it as an element.
DW_COMPONENT(witness);

class scene_test : public stage {
protected:
    void step() { m_engine.step(1.0 / 60); }
    static std::vector<std::string> told() { return use<diary>().take(); }
};

TEST_F(scene_test, components_are_told_their_life_in_order) {
    node& root = place(R"(<witness name="a"><witness name="b"/><witness name="hidden" active="false"/></witness>)");
    // Creation runs through the whole tree before the first enabling, parents ahead of children.
    // The inactive node is created too, but not enabled.
    EXPECT_THAT(told(), ElementsAre("a created", "b created", "hidden created", "a enabled", "b enabled"));
    step();
    // All starts come before the first update, so an update may count on its neighbours having
    // started.
    EXPECT_THAT(told(), ElementsAre("a start", "b start", "a update", "b update"));

    root.set_active(false);
    root.set_active(true);
    // Hiding and showing are told at once, without a step, and do not bring a second start.
    EXPECT_THAT(told(), ElementsAre("a disabled", "b disabled", "a enabled", "b enabled"));

    // Destruction waits for the step. Asking again, for the same node or for a child that goes
    // with it, must not tell anyone twice.
    root.destroy();
    root.at("b").destroy();
    root.destroy();
    EXPECT_THAT(told(), IsEmpty());
    step();
    // The hidden witness is destroyed without being disabled, as it was never enabled.
    EXPECT_THAT(told(), ElementsAre("a disabled", "b disabled", "a destroyed", "b destroyed", "hidden destroyed"));
}

TEST_F(scene_test, a_dead_handle_abandons_its_callback_and_never_finds_a_newer_object) {
    const ref<node> gone = node::create("gone");
    gone->destroy();
    step();
    // Made after the old node is gone, when its storage may be used again; the old handle must
    // still read as empty.
    node& newer = node::create("newer");
    EXPECT_FALSE(gone);

    bool went_on = false;
    newer.after(0, [&] {
        // Using the dead handle throws out of the callback, so the next line is not reached, and
        // the engine logs the fault instead of stopping.
        gone->set_active(false);
        went_on = true;
    });
    step();
    EXPECT_FALSE(went_on);
    EXPECT_THAT(m_errors.take(), ElementsAre(HasSubstr("was destroyed")));
}

TEST_F(scene_test, a_copy_points_into_itself_but_keeps_what_lies_outside) {
    node& root = place(R"(<node><witness name="outside"/>
        <witness name="row" number="7" friend="cell"><witness name="cell" friend="#outside"/></witness></node>)");
    // The friend of row is the cell inside it, and the friend of cell is a node outside. The copy
    // must therefore swap the first for its own cell and keep the second.
    node& copy = root.at("row").clone(root);
    EXPECT_EQ(copy.at<witness>(".").m_number, 7);
    EXPECT_EQ(copy.at<witness>(".").m_friend, &copy.at<witness>("cell"));
    EXPECT_EQ(copy.at<witness>("cell").m_friend, &root.at<witness>("outside"));
}

TEST_F(scene_test, a_node_moved_out_of_a_destroyed_parent_survives) {
    node& root = place(R"(<node><node name="old"><node name="kept"/><node name="lost"/></node></node>)");
    const ref<node> kept = root.at("old/kept");
    const ref<node> lost = root.at("old/lost");
    root.destroy_children();
    // The children leave the count at once but die only in the step, which leaves time to move one
    // of them away.
    EXPECT_EQ(root.child_count(), 0);
    kept->set_parent(root);
    step();
    EXPECT_TRUE(kept);
    EXPECT_FALSE(lost);
}

TEST_F(scene_test, the_world_is_left_handed_and_children_follow_their_parents) {
    node& root =
        place(R"(<node position="1 0 0" rotation="0 90 0" scale="2"><node name="nose" position="0 0 1"/></node>)");
    // A quarter turn about y carries +z to +x: the nose at (0, 0, 1), doubled by the scale, lies 2
    // along x from the parent at 1, so at 3.
    EXPECT_LT(glm::distance(root.at("nose").position(), vec3(3, 0, 0)), 1e-5);
    root.set_position({0, 5, 0});
    EXPECT_LT(glm::distance(root.at("nose").position(), vec3(2, 5, 0)), 1e-5);
    // A positive pitch looks down.
    EXPECT_LT((from_euler({30, 0, 0}) * k_forward).y, 0);
    // The angles come back as given: 250 stays 250 and does not turn into -110.
    EXPECT_LT(glm::distance(to_euler(from_euler({20, 250, 40})), vec3(20, 250, 40)), 1e-3);
}

TEST_F(scene_test, repeating_calls_keep_time_while_hidden_and_die_with_their_owner) {
    node& owner = node::create("clock");
    owner.set_active(false);
    int ticks = 0;
    owner.every("tick", 0, 0.07, [&] { ++ticks; });
    EXPECT_EQ(ticks, 0);
    wait(70);
    // One tick at 0 and 70 / 0.07 = 1000 after it. At 60 frames a second 0.07 s is 4.2 frames;
    // rounding each wait up to 5 would give only 841, so the remainder must be carried over.
    EXPECT_EQ(ticks, 1001);

    set_time_scale(0.01F);
    // Five seconds at a hundredth of the speed are 0.05 s for the clock, short of the next 0.07.
    wait(5);
    EXPECT_EQ(ticks, 1001);
    set_time_scale(1);
    owner.destroy();
    wait(1);
    // Had the call outlived its owner, a second at full speed would add about 14 ticks; one at
    // most is allowed for.
    EXPECT_LE(ticks, 1002);
}

task<int> answer_later() {
    co_await seconds(1);
    co_return 42;
}

TEST_F(scene_test, coroutines_resume_later_pass_on_faults_and_are_cancelled_with_their_owner) {
    node& owner = node::create("owner");
    int answers = 0;
    // A count of its owners shows at the end whether the coroutine and its captures were really
    // freed.
    const auto held = std::make_shared<int>();
    // A coroutine lambda reads its captures from the lambda object, so run has to keep that object
    // for as long as the coroutine lives.
    owner.run([&answers, held]() -> task<> {
        for (;;) answers += co_await answer_later();
    });
    owner.run([]() -> task<> {
        co_await next_frame();
        fail("tripped");
    });
    EXPECT_THAT(m_errors.take(), IsEmpty());
    wait(1.5);
    // The first answer comes after 1 s and the second would come after 2. The fault in the other
    // coroutine did not stop this one.
    EXPECT_EQ(answers, 42);
    EXPECT_THAT(m_errors.take(), ElementsAre(HasSubstr("tripped")));

    owner.destroy();
    wait(2);
    // Left running, the loop would have added two more answers in these 2 s and reached 126.
    EXPECT_EQ(answers, 42);
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(scene_test, a_weighted_pick_skips_weights_below_one_and_sums_without_overflow) {
    // Gathers which items turn up in 200 draws, with 0 standing for no pick at all.
    const auto drawn = [](const std::vector<int>& weights) {
        std::set<int> seen;
        for (int draw = 0; draw < 200; ++draw) seen.insert(pick_weighted({1, 2, 3}, weights).value_or(0));
        return std::vector(seen.begin(), seen.end());
    };
    // Item 3 has one chance in six; missing it in 200 draws has odds of about 1 in 10 to the 16th,
    // so the check is as good as certain.
    EXPECT_THAT(drawn({5, -3, 1}), ElementsAre(1, 3));
    // The sum is 4,294,967,294, too much for an int.
    EXPECT_THAT(drawn({INT_MAX, 0, INT_MAX}), ElementsAre(1, 3));
    EXPECT_THAT(drawn({0, -1, 0}), ElementsAre(0));
}

TEST_F(scene_test, a_scene_load_replaces_all_roots_but_the_kept_ones) {
    const ref<node> kept = node::create("kept");
    const ref<node> passing = node::create("passing");
    kept->keep_alive();
    const auto load = m_engine.load_scene("glimmer");
    // The call only begins the load; the roots are exchanged while the engine steps.
    EXPECT_FALSE(load->m_done);
    wait(0.1);
    EXPECT_EQ(load->m_progress, 1);
    EXPECT_TRUE(kept && !passing && m_engine.root().find("atmosphere"));
}

TEST_F(scene_test, styles_parameters_and_repeats_are_worked_out) {
    node& root = place(R"(<node>
        <style name="base" number="1" tag="base"/>
        <style name="badge" style="base" number="2"><param name="inner" default="x"/><node name="$inner" if="$inner"/></style>
        <repeat from="1" to="2"><witness name="row$i" style="badge" inner="mark$i"/></repeat>
        <witness name="plain" style="badge" inner="" number="3"/>
        <in path="row2/mark2" active="false"/>
    </node>)");
    // A style's own value beats that of the style it builds on, 2 over 1, while the tag it does
    // not set is passed down.
    EXPECT_EQ(root.at<witness>("row1").m_number, 2);
    EXPECT_EQ(root.at("row1").tag(), "base");
    EXPECT_TRUE(root.at("row1/mark1").is_active());
    EXPECT_FALSE(root.at("row2/mark2").is_active());
    // The element's own number beats the style's, and an empty parameter makes the condition
    // false, so no child is built.
    EXPECT_EQ(root.at<witness>("plain").m_number, 3);
    EXPECT_EQ(root.at("plain").child_count(), 0);
}

TEST_F(scene_test, a_malformed_template_names_its_file_and_line) {
    // Each faulty piece stands on the second line of its template, the line the message must name.
    // Among them are a style built on itself, which would never end, and nested repeats that ask
    // for 1000 * 1000 nodes.
    for (const char* second_line : {"<node", "<nonsense/>", R"(<witness number="many"/>)", R"(<witness colour="1"/>)",
                                    R"(<witness friend="nobody"/>)", R"(<node name="a" style="none"/>)",
                                    R"(<include name="a" template="no/such"/>)", R"(<node name="a" layer="99"/>)",
                                    R"(<style name="s" style="s"/><node name="a" style="s"/>)",
                                    R"(<repeat to="1000"><repeat to="1000"><node name="n$i"/></repeat></repeat>)"}) {
        EXPECT_THAT([&] { place(fmt::format("<node>\n{}</node>", second_line)); },
                    testing::ThrowsMessage<fault>(HasSubstr("test.xml:2")))
            << second_line;
    }
}

}  // namespace
}  // namespace dw
