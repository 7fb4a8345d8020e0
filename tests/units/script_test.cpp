/*
 * Feeds small XML scripts to units and checks what they do through a string log: an entry made by
 * mark() appends its letter when it runs, so the order and moment of the letters show how the
 * script ran. Most of the work follows one path: build a unit from script text, start a set by
 * name with action(), let game time pass, then read and empty the log. The remaining checks look
 * at the length that action() returns, at the mounted parts and at the text of a load error.
 */
#include "platform/assets/asset_file.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/node_template.h"
#include "support/stage.h"
#include "units/actor/unit.h"

namespace dw {
namespace {

/// A bare actor whose script writes into a log with `mark("a", 0.5)`.
class script_test : public stage {
protected:
    static std::shared_ptr<actor_script> parse(const std::string& body) {
        return actor_script::load({"test", "xml", "<unit>" + body + "</unit>"});
    }
    static std::string mark(const char* key, float time) {
        return fmt::format(R"(<atcion type="event_action" v0="{}" time="{}"/>)", key, time);
    }
    static std::string set(const char* name, const std::string& entries, const char* attributes = "") {
        return fmt::format(R"(<actions name="{}" {}>{}</actions>)", name, attributes, entries);
    }

    // The asset has to be in place before load_xml(). `key` points to a literal, so the callbacks
    // can still use it once the loop is over.
    unit& actor(const std::string& script) {
        unit& made = instantiate("unit/crate").at<unit>(".");
        made.m_xml_asset = parse(script);
        made.load_xml();
        for (const char* key : {"a", "b", "c"}) made.set_event_action(key, [this, key] { m_log += key; });
        return made;
    }

    // Reading empties the log, so each check covers only what ran since the one before.
    std::string log_after(double seconds) {
        wait(seconds);
        return std::exchange(m_log, {});
    }

    std::string m_log;
};

TEST_F(script_test, a_timeline_keeps_its_written_order_adds_its_waits_and_obeys_its_speed) {
    unit& u = actor(
        set("go", mark("a", 0) + R"(<atcion type="action_wait" v0="1" time="0"/>)" + mark("b", 1) + mark("c", 0.5F)));
    EXPECT_FLOAT_EQ(u.action("go", nullptr, 2), 1.5F);
    EXPECT_EQ(m_log, "") << "nothing runs inside the call";
    EXPECT_EQ(log_after(0.9), "a");
    // With its wait, c is due at (0.5 + 1) / 2 = 0.75, yet it stays behind b, which is due at (1 +
    // 1) / 2 = 1.
    EXPECT_EQ(log_after(0.2), "bc");
}

TEST_F(script_test, a_main_action_replaces_the_last_while_a_parallel_one_runs_beside_it) {
    unit& u = actor(set("loop", mark("a", 0.4F) + R"(<atcion type="restart" time="0.5"/>)") + set("stop", "") +
                    set("glow_ex", mark("b", 0.6F)) + set("glow_ex_sound", mark("c", 0.7F)));
    u.action("loop");
    u.action("glow_ex");
    // The loop logs a at 0.4, restarts at 0.5 and logs a again at 0.9. Starting glow_ex also
    // starts glow_ex_sound, hence b at 0.6 and c at 0.7.
    EXPECT_EQ(log_after(1.1), "abca");
    EXPECT_EQ(u.m_action_name, "loop");
    EXPECT_TRUE(u.m_action_ex_sets.empty());

    EXPECT_EQ(u.action("missing"), 0);
    EXPECT_EQ(m_errors.take().size(), 1U);
    EXPECT_EQ(log_after(0.5), "a") << "an unknown action leaves the running one alone";
    // An empty set is enough to stop the loop, since it takes the place of the main action.
    u.action("stop");
    EXPECT_EQ(log_after(1), "");
}

TEST_F(script_test, sets_are_drawn_by_weight_and_own_ones_hide_the_common_ones) {
    unit& u = actor(set("x", mark("a", 1), "probability='3'") + set("x", mark("a", 2)) +
                    set("x", mark("a", 4), "probability='0'"));
    u.load_action(parse(set("x", mark("a", 8)) + set("y", mark("a", 8))), true);
    std::map<float, int> draws;
    // The sets differ in length, so the returned length tells which one was drawn. Weights 3, 1
    // (the default) and 0 give 3 / 4 of 1000 draws, or 750, to the first.
    for (int i = 0; i < 1000; ++i) ++draws[u.action("x")];
    EXPECT_EQ(draws.size(), 2U);
    EXPECT_NEAR(draws[1], 750, 50);
    EXPECT_EQ(u.action("y"), 8);
}

TEST_F(script_test, a_stepping_set_acts_on_its_first_target_or_skips_to_its_end) {
    unit& u = actor(set(
        "combo",
        mark("a", 0) + R"(<atcion type="target_action" name="ouch" time="0.1"/><atcion type="skill_end" time="5"/>)" +
            mark("b", 5.1F),
        "step='1'"));
    u.action("combo");
    // Without a target the entries before skill_end are skipped, a included, and b follows 5.1 - 5
    // = 0.1 later.
    EXPECT_EQ(log_after(0.3), "b");

    u.m_target_unit = {actor(set("ouch", mark("c", 0))).owner(), actor(set("ouch", mark("b", 0))).owner()};
    u.action("combo");
    // Only the first target answers with c; the second would have logged b.
    EXPECT_EQ(log_after(0.3), "ac");
}

TEST_F(script_test, clips_run_event_entries_and_state_hooks) {
    unit& u = instantiate("unit/snag").at<unit>(".");
    u.m_xml_asset = parse(
        set("swing",
            R"(<atcion type="anim" name="attack" time="0"/><atcion type="event_action" v0="b" event_id="hit"/>)") +
        R"(<animator_actions name="attack"><enters><atcion value="event_action,a"/></enters>
           <times><atcion value="0.7|event_action,a"/></times><exits><atcion value="event_action,c"/></exits></animator_actions>)");
    u.load_xml();
    for (const char* key : {"a", "b", "c"}) u.set_event_action(key, [this, key] { m_log += key; });
    u.action("swing");
    // In order: a on entering the state, b at the clip's hit event, a at the 0.7 mark, c on
    // leaving.
    EXPECT_EQ(log_after(1.5), "abac");
}

TEST_F(script_test, a_part_replaces_its_type_and_a_bone_without_a_match_is_bound_to_the_root) {
    unit& u = actor(R"(<part name="a"><mesh type="part_hat" bone="head" pack="gear/helmet_1"/></part>
                       <part name="b"><mesh type="part_hat" bone="chest" pack="gear/helmet_2"/>
                           <mesh type="part_coat" bone="" part="model" pack="unit/snag"/></part>)");
    u.set_layer(13);
    u.change_part("a");
    u.change_part("b");
    // The second hat took the place of the first, so the two parts are that hat and the coat.
    ASSERT_EQ(u.m_parts.size(), 2U);
    EXPECT_EQ(u.get_bone("part_hat")->parent(), u.get_bone("chest"));
    EXPECT_EQ(u.get_bone("part_hat")->layer(), 13);

    // The coat keeps one bone entry for each bone of its source model; those that the crate lacks
    // point to m_show_obj.
    const auto& bones = u.m_parts[1].obj->get<mesh_renderer>()->m_bones;
    EXPECT_EQ(bones.size(),
              node_template::require("unit/snag")->prototype().find<mesh_renderer>("model")->m_bones.size());
    EXPECT_GT(std::ranges::count(bones, u.m_show_obj), 1) << "a crate has no arms";
    EXPECT_EQ(std::ranges::count(bones, u.get_bone("chest")), 1);

    u.remove_part_name("b");
    EXPECT_FALSE(u.get_bone("part_hat") || u.get_bone("part_coat"));
}

TEST_F(script_test, a_malformed_script_names_its_line) {
    try {
        parse("\n\n" + set("x", R"(<atcion type="shake_cam" time="0"/>)"));
        FAIL();
    } catch (const std::exception& error) {
        EXPECT_TRUE(std::string_view(error.what()).starts_with("test.xml:3")) << error.what();
    }
}

}  // namespace
}  // namespace dw
