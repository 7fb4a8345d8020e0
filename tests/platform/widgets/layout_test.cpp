/*
 * Builds small widget trees from XML and checks the window boxes, line breaks, tints and triangles
 * that come out. Cases that place widgets show a canvas first and read boxes back as left, bottom,
 * width and height; at the starting window size one canvas unit is one pixel. Later changes are
 * laid out by the next step, or at once by a rebuild. Two free functions reduce text and painted
 * output to plain numbers.
 */
#include <gmock/gmock.h>

#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/widgets/floating_text.h"
#include "platform/widgets/label.h"
#include "platform/widgets/paint/painter.h"
#include "platform/widgets/text/text_layout.h"
#include "widget_stage.h"

namespace dw {
namespace {

using testing::ElementsAre;
using layout = widget_stage;

// The corner's left is 1280 - 10 - 100 = 1170. The strip's width of -80 means 80 less than the
// canvas, 1200, although a plain node without a size stands between them.
TEST_F(layout, anchors_follow_the_window_and_a_size_of_zero_or_less_stretches) {
    show(R"(<rect name="corner" anchor="top_right" at="-10 -20" size="100 50"/>
            <node name="plain"><rect name="strip" anchor="bottom" size="-80 30"/></node>)");
    EXPECT_THAT(box("corner"), ElementsAre(1170, 650, 100, 50));
    EXPECT_THAT(box("plain/strip"), ElementsAre(40, 0, 1200, 30));

    // The window is 2.625 times as wide but only twice as high, and the scale becomes 2: the strip
    // takes (3360 / 2 - 80) * 2 = 3200 pixels.
    use<display>().resize({3360, 1440});
    step();
    EXPECT_THAT(box("corner"), ElementsAre(3140, 1300, 200, 100));
    EXPECT_THAT(box("plain/strip"), ElementsAre(80, 0, 3200, 60));
}

TEST_F(layout, a_node_stays_where_code_moves_it_and_so_does_its_copy) {
    show(R"(<rect name="a" anchor="top_left" at="5 -5" size="10"/>)");
    at("a").set_position({100, 60, 0});
    const node& copy = at("a").clone(m_root);
    step();
    EXPECT_EQ(at("a").position(), vec3(100, 60, 0));
    EXPECT_EQ(copy.position(), vec3(100, 60, 0));
}

TEST_F(layout, rows_share_spare_room_and_pass_over_hidden_and_loose_children) {
    // Of the 400 units, the padding takes 20, two gaps 10 and the fixed child 70, which leaves 300
    // to split as 100 and 200. The hidden child costs neither width nor a gap. The loose one is
    // centred on its own, at (400 - 8) / 2 = 196.
    show(R"(<row name="r" anchor="bottom_left" size="400 60" pad="10" gap="5">
                <rect name="fixed" size="70 20"/><rect name="hidden" size="50" active="false"/>
                <rect name="one" grow="1"/><rect name="two" grow="2"/><rect name="loose" loose="true" size="8"/>
            </row>)");
    EXPECT_THAT(box("r/fixed"), ElementsAre(10, 20, 70, 20));
    EXPECT_THAT(box("r/one"), ElementsAre(85, 10, 100, 40));
    EXPECT_THAT(box("r/two"), ElementsAre(190, 10, 200, 40));
    EXPECT_THAT(box("r/loose"), ElementsAre(196, 26, 8, 8));
}

TEST_F(layout, a_grid_wraps_centres_its_last_row_and_grows_at_once_on_rebuild) {
    // Two cells and a gap need 90 of the 100 units, so a third cell wraps: the height becomes 40 +
    // 10 + 40, and the lone cell is centred at (100 - 40) / 2 = 30.
    show(R"(<grid name="g" anchor="top_left" size="100 0" fit="height" cell="40" gap="10" justify="center">
                <rect name="0"/><rect name="1"/></grid>)");
    EXPECT_EQ(at<rect>("g").size().y, 40);
    at("g/0").clone(at("g")).set_name("2");
    // Rebuilding the child has to resize the grid above it without a step, as the next line reads
    // the size straight away.
    at<rect>("g/2").rebuild();
    EXPECT_EQ(at<rect>("g").size().y, 90);
    EXPECT_THAT(box("g/2"), ElementsAre(30, 630, 40, 40));
}

TEST_F(layout, a_column_grows_with_its_wrapped_text_while_a_fixed_label_shrinks) {
    show(R"(<column name="c" size="200 0" fit="height"><label name="free" text="lamp"/></column>
            <label name="tight" size="150 24" text="a rather long caption"/>
            <label name="hopeless" size="40 24" text="a rather long caption"/>)");
    const float one_line = at<rect>("c").size().y;
    at<label>("c/free").set_text("the lamp burns low and the dark creeps in");
    step();
    EXPECT_GE(at<rect>("c").size().y, 2 * one_line);
    EXPECT_FALSE(at<label>("c/free").overflows());
    EXPECT_FALSE(at<label>("tight").overflows());
    EXPECT_TRUE(at<label>("hopeless").overflows());
}

std::vector<size_t> line_lengths(const std::string& text, float ems) {
    text_layout laid;
    laid.set_text(use<font_library>(), text, e_font::body, true);
    laid.break_lines(ems);
    std::vector<size_t> lengths;
    for (const text_line& line : laid.lines()) lengths.push_back(line.end - line.first);
    return lengths;
}

TEST_F(layout, lines_break_at_any_blank_and_between_chinese_characters_but_not_before_a_stop) {
    // The blank at which a line breaks, no-break space included, is counted in neither line.
    EXPECT_THAT(line_lengths("deep\u00a0wick mine", 3), ElementsAre(4, 4, 4));
    EXPECT_THAT(line_lengths("a\n\nb", 9), ElementsAre(1, 0, 1));
    // Four characters would fit, but the stop would then open the second line, so the fourth goes
    // down with it.
    EXPECT_THAT(line_lengths("灯火熄灭。再来", 4.2F), ElementsAre(3, 4));
    // A glyph wider than the line still gets a line to itself.
    EXPECT_THAT(line_lengths("WW", 0.1F), ElementsAre(1, 1));
}

TEST_F(layout, colour_tags_tint_and_anything_malformed_is_shown_as_it_is) {
    text_layout laid;
    // Quotes are optional and a fourth pair of digits is the alpha. Closing the inner tag returns
    // to the outer red. The byte 0xff is not valid UTF-8 and becomes U+FFFD.
    laid.set_text(use<font_library>(), "a<color=\"#ff0000\">b<color=#00ff0000>c</color>d</color>e<color=red>\xff",
                  e_font::body, true);
    EXPECT_EQ(laid.plain(), "abcde<color=red>\ufffd");
    const auto& glyphs = laid.glyphs();
    EXPECT_EQ(glyphs[1].tint, color(1, 0, 0, 1));
    EXPECT_EQ(glyphs[2].tint, color(0, 1, 0, 0));
    EXPECT_EQ(glyphs[3].tint, color(1, 0, 0, 1));
    EXPECT_FALSE(glyphs[4].tint);
}

TEST_F(layout, numbers_that_leave_one_thing_together_do_not_cover_each_other) {
    place(R"(<camera position="0 10 -10" rotation="45 0 0"/>)");
    show(R"(<floating_text name="f"><label name="white" size="40 30" active="false"/></floating_text>)");
    const node& struck = place(R"(<node name="struck"/>)");
    for (const char* number : {"12", "12", "12"}) at<floating_text>("f").add(number, struck, "white");
    wait(0.3);

    std::vector<area> boxes;
    for (const node* each : at("f").children()) {
        if (each->is_active()) boxes.push_back(use<widget_system>().window_box(*each));
    }
    ASSERT_EQ(boxes.size(), 3U);
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            // Being separated on one axis is enough, and edges that touch count as apart.
            const bool apart = boxes[i].max.x <= boxes[j].min.x || boxes[j].max.x <= boxes[i].min.x ||
                               boxes[i].max.y <= boxes[j].min.y || boxes[j].max.y <= boxes[i].min.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

// Sums half the cross product of two sides per triangle. The absolute value makes the winding
// irrelevant; overlapping triangles are counted twice.
float painted_area(const painter& out) {
    float total = 0;
    for (size_t i = 0; i < out.indices().size(); i += 3) {
        const auto corner = [&](size_t n) { return out.vertices()[out.indices()[i + n]].position; };
        const vec2 a = corner(1) - corner(0), b = corner(2) - corner(0);
        total += std::abs(a.x * b.y - a.y * b.x) / 2;
    }
    return total;
}

TEST_F(layout, fills_and_clips_cut_what_is_painted) {
    const std::pair<const char*, float> cases[] = {
        {R"(<image name="i" back="#ffffff" size="100"/>)", 10000},
        {R"(<image name="i" back="#ffffff" size="100" fill="0.3" fill_from="top"/>)", 3000},
        {R"(<image name="i" back="#ffffff" size="100" fill="0.75" fill_from="clockwise"/>)", 7500},
        {R"(<rect name="c" size="40 10" clip="box"><image name="i" back="#ffffff" size="100"/></rect>)", 400},
        {R"(<rect name="c" alpha="0"><image name="i" back="#ffffff"/></rect>)", 0},
    };
    painter out(use<font_library>());
    for (const auto& [xml, expected] : cases) {
        show(xml);
        // The cases share one painter, so paint has to start from nothing: leftovers of the first
        // would turn 3000 into 13000.
        use<widget_system>().paint(out);
        EXPECT_NEAR(painted_area(out), expected, 1) << xml;
        m_root->destroy();
    }
}

TEST_F(layout, an_absurd_border_is_drawn_at_the_largest_size_and_later_shapes_still_fit) {
    painter out(use<font_library>());
    out.begin({1280, 720}, 1);
    out.rounded({{0, 0}, {100, 100}}, 8, color(1), 1e30F);
    const atlas_cell later = out.shapes().corner(12, 0);
    EXPECT_TRUE(later.x > 0 && later.width == 13 && later.x + later.width <= atlas::k_size);
}

}  // namespace
}  // namespace dw
