/*
 * Plays pointer, key and text events into widgets built from short templates, then checks what was
 * clicked, reported or shown. Listeners write the paths of clicked buttons into a list that is
 * emptied when read, so each check covers only the events since the last one. Points are given on
 * a screen whose middle is (640, 360). An event sent with a finger's number is a touch, and one
 * without it is the mouse.
 */
#include <gmock/gmock.h>

#include "platform/widgets/controls/dropdown.h"
#include "platform/widgets/controls/scroll.h"
#include "platform/widgets/controls/slider.h"
#include "platform/widgets/controls/text_input.h"
#include "widget_stage.h"

namespace dw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class controls : public widget_stage {
protected:
    // Every listed button records its own path when clicked; a button left out has no listener,
    // which some cases rely on.
    void listen(std::initializer_list<std::string> paths) {
        for (const std::string& path : paths)
            at<button>(path).m_on_click.add(m_root.get(), [this, path] { m_clicks.push_back(path); });
    }
    std::vector<std::string> clicks() { return std::exchange(m_clicks, {}); }

    std::vector<std::string> m_clicks;
};

TEST_F(controls, a_click_goes_to_the_topmost_listener_and_stops_at_solid_nodes) {
    show(R"(<button name="back">
                <rect name="frame" solid="true" size="400">
                    <button name="row" anchor="top" size="300 80"><button name="icon" anchor="left" size="60"/></button>
                </rect>
                <button name="dim" interactable="false" anchor="left" size="100"/>
            </button>)");
    listen({"back", "back/frame/row", "back/dim"});
    // The solid frame swallows the click, and the disabled button does the same, so neither lets
    // it through to back.
    click("back/frame");
    click("back/dim");
    EXPECT_THAT(clicks(), IsEmpty());
    // The icon has no listener, so the click climbs to the row that holds it.
    click("back/frame/row/icon");
    // A drag that ends where it began is a click, here on bare background beside the frame.
    drag({1200, 20}, {1200, 20});
    EXPECT_THAT(clicks(), ElementsAre("back/frame/row", "back"));
    // Pressed on the row and let go over back: neither of them got both halves of a click.
    drag(centre("back/frame/row"), {1200, 20});
    EXPECT_THAT(clicks(), IsEmpty());
}

TEST_F(controls, a_handler_may_destroy_its_own_button) {
    show(R"(<button name="b" size="100"/>)");
    // Added before the recording listener, which must still be told although the button is already
    // marked for destruction.
    at<button>("b").m_on_click.add(m_root.get(), [this] { at("b").destroy(); });
    listen({"b"});
    click("b");
    step();
    EXPECT_THAT(clicks(), ElementsAre("b"));
}

TEST_F(controls, a_hotkey_presses_only_the_topmost_button_within_reach) {
    show(R"(<button name="hud" hotkey="escape|b" anchor="left" size="50"/>
            <button name="backdrop" plain="true" hotkey="escape"/><rect name="window" solid="true" size="300"/>
            <rect name="mask" solid="true" active="false"/>)");
    listen({"hud", "backdrop"});
    // The backdrop covers hud and does not answer to b, so nothing is heard. Escape goes to the
    // backdrop, which still counts as within reach although the window covers its middle.
    press(e_key::b);
    press(e_key::escape);
    EXPECT_THAT(clicks(), ElementsAre("backdrop"));
    at("backdrop").set_active(false);
    // With the backdrop gone hud answers to b again, until the solid mask covers it and swallows
    // the escape.
    press(e_key::b);
    at("mask").set_active(true);
    press(e_key::escape);
    EXPECT_THAT(clicks(), ElementsAre("hud"));
}

TEST_F(controls, a_drag_scrolls_instead_of_clicking_and_the_list_comes_to_rest_within_its_ends) {
    // Ten buttons of 100 in a view of 200 leave 800 to scroll.
    show(R"(<scroll name="s" size="200"><column name="c" fit="height">
                <repeat from="0" to="9"><button name="$i" size="0 100"/></repeat></column></scroll>)");
    listen({"s/c/1", "s/c/4"});
    scroll& list = at<scroll>("s");
    EXPECT_EQ(list.normalized_position().y, 1);
    // Button 4 lies 400 below the top, outside the view, so the place where it would be must not
    // click it.
    click("s/c/4");
    drag(centre("s/c/1"), centre("s/c/1") + vec2(0, 60));
    EXPECT_THAT(clicks(), IsEmpty());
    const float released = list.normalized_position().y;
    wait(2);
    // The position counts down from 1 at the top, so a lower value means that the list glided on
    // after the release.
    EXPECT_LT(list.normalized_position().y, released);

    for (int notch = 0; notch < 30; ++notch) point(kind::wheel, {0, -1});
    wait(2);
    // Thirty notches are more than the list is long; it must settle with the last button's lower
    // edge on that of the view.
    EXPECT_EQ(box("s/c/9")[1], box("s")[1]);
    list.reveal(at<rect>("s/c/2"));
    // Coming back from the end, the list stops as soon as the button fits: its lower edge is 100
    // above that of the view, so its top is flush.
    EXPECT_EQ(box("s/c/2")[1], box("s")[1] + 100);
}

TEST_F(controls, a_carousel_snaps_to_an_entry_and_reports_it) {
    show(R"(<carousel name="s" size="600 200"><row name="c" fit="width">
                <repeat from="0" to="4"><rect name="$i" size="200"/></repeat></row></carousel>)");
    std::string selected;
    at<carousel>("s").m_on_select.add(m_root.get(), [&](node& entry) { selected = entry.name(); });
    at<carousel>("s").scroll_to(3);
    EXPECT_EQ(selected, "3");
    point(kind::pointer_down, {640, 360});
    point(kind::pointer_move, {780, 360});
    // Holding still before the release leaves the distance to decide and not the speed: 140 of an
    // entry's 200 is more than half, so the carousel goes from entry 3 back to 2.
    wait(0.3);
    point(kind::pointer_up, {780, 360});
    wait(1.5);
    EXPECT_EQ(selected, "2");
    EXPECT_NEAR(centre("s/c/2").x, 640, 0.1);
}

TEST_F(controls, toggles_and_sliders_report_real_changes_only) {
    show(R"(<row name="g" anchor="top" size="200 50"><toggle_group/>
                <toggle name="a" size="50" on="true"><rect name="on"/></toggle><toggle name="b" size="50"/></row>
            <slider name="s" size="200 40" max="10" whole="true"/>)");
    std::vector<std::string> changes;
    for (const std::string name : {"g/a", "g/b"})
        at<toggle>(name).m_on_change.add(m_root.get(),
                                         [&, name](bool on) { changes.push_back(name + (on ? "+" : "-")); });
    at<slider>("s").m_on_change.add(m_root.get(), [&](float value) { changes.push_back(fmt::format("{}", value)); });
    // The first click hits a toggle that is already on, and the group keeps one on, so nothing
    // changes. The second click on b and the second on the slider change nothing either.
    for (const char* path : {"g/a", "g/b", "g/b", "s", "s"}) click(path);
    // Far beyond the right end, so the value stops at the maximum of 10; the click in the middle
    // had given 5.
    drag(centre("s"), {2000, 0});
    EXPECT_THAT(changes, ElementsAre("g/a-", "g/b+", "5", "10"));
    EXPECT_FALSE(at("g/a/on").is_active());
}

TEST_F(controls, one_finger_holds_the_stick_while_another_presses_a_button) {
    show(R"(<joystick name="j" anchor="left" size="200" reach="50"/><button name="b" anchor="right" size="100"/>)");
    listen({"b"});
    point(kind::pointer_down, centre("j"), 0);
    // 300 is six times the reach, and the value is held to a length of 1.
    point(kind::pointer_move, centre("j") + vec2(0, 300), 0);
    point(kind::pointer_down, centre("b"), 1);
    point(kind::pointer_up, centre("b"), 1);
    EXPECT_THAT(clicks(), ElementsAre("b"));
    EXPECT_EQ(at<joystick>("j").value(), vec2(0, 1));
    point(kind::pointer_up, {}, 0);
    EXPECT_EQ(at<joystick>("j").value(), vec2(0));
}

// The release of a press that outlives the window's focus may go to another window.
TEST_F(controls, losing_the_focus_lets_go_of_what_the_mouse_holds) {
    show(R"(<joystick name="j" anchor="left" size="200" reach="50"/>)");
    point(kind::pointer_down, centre("j"));
    point(kind::pointer_move, centre("j") + vec2(0, 300));
    send({kind::focus_lost});
    // The button counts as released although no release was sent.
    EXPECT_TRUE(use<input>().released(e_key::mouse_left));
    EXPECT_EQ(at<joystick>("j").value(), vec2(0));
    // The mouse may go on moving, but without a new press it must not take hold of the stick
    // again.
    point(kind::pointer_move, centre("j") - vec2(300, 0));
    EXPECT_EQ(at<joystick>("j").value(), vec2(0));
    EXPECT_THAT(use<input>().touches(), IsEmpty());

    // The release, should it come after all, starts nothing; a finger keeps its hold.
    point(kind::pointer_up, centre("j") - vec2(300, 0));
    // A finger's hold is not tied to the focus of the window as the mouse's is.
    point(kind::pointer_down, centre("j"), 0);
    point(kind::pointer_move, centre("j") + vec2(300, 0), 0);
    send({kind::focus_lost});
    EXPECT_EQ(at<joystick>("j").value(), vec2(1, 0));
}

TEST_F(controls, a_press_cut_short_by_losing_the_focus_clicks_nothing) {
    show(R"(<button name="b" size="100"/>)");
    listen({"b"});
    point(kind::pointer_down, centre("b"));
    send({kind::focus_lost});
    point(kind::pointer_move, centre("b"));
    EXPECT_THAT(clicks(), IsEmpty());
    // The interrupted press must not leave the button stuck: a whole click works as before.
    click("b");
    EXPECT_THAT(clicks(), ElementsAre("b"));
}

TEST_F(controls, the_stick_shows_what_the_keys_ask_for_until_a_finger_takes_it) {
    show(R"(<joystick name="j" knob="k" size="200" reach="50"><rect name="k" size="20"/></joystick>)");
    at<joystick>("j").follow({1, 1});
    step();
    const vec2 shown = centre("j/k") - centre("j");
    // The direction is brought down to the reach of 50, which on the diagonal is 50 / 1.414, about
    // 35 along each axis.
    EXPECT_NEAR(shown.x, 50 / std::sqrt(2.f), 1);
    EXPECT_NEAR(shown.x, std::abs(shown.y), 1);  // window rows may run downwards
    // Following moves only the knob; the value comes from a finger alone.
    EXPECT_EQ(at<joystick>("j").value(), vec2(0));

    point(kind::pointer_down, centre("j"), 0);
    point(kind::pointer_move, centre("j") - vec2(300, 0), 0);
    at<joystick>("j").follow({1, 0});
    step();
    // While the finger holds the stick to the left, the request to the right must not move the
    // knob.
    EXPECT_LT(centre("j/k").x, centre("j").x);
    point(kind::pointer_up, {}, 0);
    at<joystick>("j").follow({});
    step();
    EXPECT_EQ(centre("j/k"), centre("j"));
}

TEST_F(controls, typing_edits_whole_characters_and_silences_the_keys) {
    show(R"(<text_input name="t" style="field" limit="3"/><button name="b" hotkey="w" anchor="top" size="50"/>)");
    listen({"b"});
    click("t");
    // The letter is also a hotkey, so its press must neither count as held nor click the button
    // while text is being typed.
    send(input_event::key(e_key::w, true));
    EXPECT_FALSE(use<input>().held(e_key::w));
    // Four characters against a limit of three: the last is dropped, and the backspace then
    // removes one whole character, although it takes three bytes in UTF-8.
    send(input_event::typed("w灯火x"));
    press(e_key::backspace);
    EXPECT_EQ(at<text_input>("t").text(), "w灯");
    EXPECT_THAT(clicks(), IsEmpty());
    // A click outside the field ends the typing.
    click("b");
    EXPECT_FALSE(use<input>().is_typing());
}

TEST_F(controls, ctrl_a_selects_the_whole_text_for_the_next_letter_or_backspace_to_replace) {
    show(R"(<text_input name="t" style="field"/>)");
    click("t");
    // Control goes down before the letter and up after it, so that later letters are plain ones.
    const auto select_all = [&] {
        send(input_event::key(e_key::control, true));
        press(e_key::a);
        send(input_event::key(e_key::control, false));
    };
    send(input_event::typed("Tinwick"));
    select_all();
    EXPECT_TRUE(at("t/text/selection").is_active());
    press(e_key::w);  // a letter's own key comes before its text, and keeps the selection
    send(input_event::typed("W"));
    EXPECT_EQ(at<text_input>("t").text(), "W");
    EXPECT_FALSE(at("t/text/selection").is_active());

    press(e_key::a);  // without Ctrl, only a letter
    send(input_event::typed("a"));
    select_all();
    press(e_key::backspace);
    EXPECT_EQ(at<text_input>("t").text(), "");

    send(input_event::typed("ab"));
    select_all();
    // The arrow drops the selection without deleting anything, and the next letter goes in after
    // the text that is there.
    press(e_key::left);
    send(input_event::typed("c"));
    EXPECT_EQ(at<text_input>("t").text(), "abc");
}

TEST_F(controls, a_dropdown_opens_over_everything_and_stays_on_the_screen) {
    show(
        R"(<dropdown name="d" style="dropdown" anchor="bottom" options="one|two|three"/><rect name="cover" solid="true" at="0 100" size="0 -110"/>)");
    click("d");
    // The dropdown sits at the lower edge of the screen, so a list that simply hung down would end
    // below 0.
    EXPECT_GE(box("menu/list")[1], 0);
    // The solid cover lies over the place where the list opens; the click gets through only if the
    // menu is above it.
    click("menu/list/view/options/1");
    EXPECT_EQ(at<dropdown>("d").value(), 1);
    EXPECT_EQ(at<label>("d/text").text(), "two");
    // The menu has left the tree as soon as the choice is made, without a step.
    EXPECT_FALSE(m_root->find("menu"));
}

}  // namespace
}  // namespace dw
