/*
 * Runs single interface widgets inside a live game and checks what the player would see of them. A
 * test either opens one of the game's own windows or has the fixture instantiate a small XML
 * template under the interface root. Time then moves on through the driver, and the test reads
 * node state back by path or by component. Input goes through the driver as well, so clicks and
 * drags take the route that a player's would.
 */
#include "ui/widgets/small_widgets.h"

#include "platform/formats/text.h"
#include "platform/render/camera.h"
#include "platform/scene/node_template.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/scroll.h"
#include "platform/widgets/image.h"
#include "platform/widgets/widget_system.h"
#include "ui_test.h"

namespace dw {
namespace {

class small_widgets : public ui_test {
protected:
    /// Puts a template of the test's own over the whole interface.
    node& place(const std::string& xml) {
        node& made = node_template::load({"test", "xml", xml})->instantiate(ui().m_root);
        // The new widgets get one frame before the caller reads them; the fill and viewport checks
        // further down read straight after this returns.
        m_driver.step();
        return made;
    }
};

TEST_F(small_widgets, an_arrow_points_to_more_rewards_until_the_list_is_scrolled_down) {
    const auto show_rewards = [&](int count) {
        item_list rewards;
        for (int i = 0; i < count; ++i) rewards.push_back(create_item(Constants::GoldId));
        game().show_add_reward(rewards, false);
        m_driver.wait(0.3);
    };
    show_rewards(3);
    EXPECT_FALSE(shown("ui_add_reward/frame/more"));
    show_rewards(16);
    EXPECT_TRUE(shown("ui_add_reward/frame/more"));
    // The arrow must already be gone at a vertical position of 0.1, not just at exactly 0.
    ui().overlay<scroll>("ui_add_reward/frame/view").set_normalized_position({0, 0.1F});
    m_driver.step();
    EXPECT_FALSE(shown("ui_add_reward/frame/more"));
}

TEST_F(small_widgets, the_ration_counter_and_its_countdown_take_turns_without_lying_over_each_other) {
    profile().sub_res(e_res_slot_food, 5);
    m_driver.step();
    const node& counter = *m_driver.find_shown("res_show_add_home/food");
    const node &amount = counter.at("num"), &countdown = counter.at("count_down");
    const auto alpha = [](const node& text) { return text.get<rect>()->m_alpha; };
    int turns = 0;
    bool amount_was_up = true;
    for (int frame = 0; frame < 60 * 13; ++frame) {
        m_driver.step();
        // The smaller alpha has to stay near zero: 1 and 0 pass, 0.6 and 0.3 fail. An assertion
        // that stops the test keeps one overlap from being reported again for hundreds of frames.
        ASSERT_LT(std::min(alpha(amount), alpha(countdown)), 0.01F) << "frame " << frame;
        const bool amount_up = alpha(amount) > 0.99F, countdown_up = alpha(countdown) > 0.99F;
        // A turn counts once the other text is fully up. During a fade neither flag is true, so
        // those frames change nothing.
        if ((amount_up && !amount_was_up) || (countdown_up && amount_was_up)) {
            ++turns;
            amount_was_up = amount_up;
        }
    }
    // Each shows whole for a while, four times in the thirteen seconds.
    EXPECT_GE(turns, 4);
}

TEST_F(small_widgets, the_settings_count_the_frames) {
    click("right_top/setup");
    // Before half a second is counted, the last frame's rate stands in, never a zero.
    EXPECT_NEAR(to_int(text("title/fps").substr(4)), 60, 2);
    m_driver.wait(1.2);
    EXPECT_NEAR(to_int(text("title/fps").substr(4)), 60, 2);
}

TEST_F(small_widgets, a_message_goes_when_its_time_is_up) {
    // The label starts inactive, so finding it active later proves that set_info switched it on.
    node& panel = place(R"(<message_panel><label name="Text" active="false"/></message_panel>)");
    panel.get<message_panel>()->set_info("Mind the gap", 1.5F);
    m_driver.wait(1.4);
    EXPECT_TRUE(panel.at("Text").is_active());
    // 1.4 + 0.2 = 1.6 seconds, so the two checks close in on the limit of 1.5 from both sides.
    m_driver.wait(0.2);
    EXPECT_FALSE(panel.at("Text").is_active());
}

TEST_F(small_widgets, named_values_drive_a_graphic) {
    // The suffix 2 in both attributes is the index that m_float_values uses below.
    node& bar = place(R"(<image><ui_sprite_shader float_name_2="fill" float_value_2="0.25"/></image>)");
    EXPECT_FLOAT_EQ(bar.get<image>()->m_fill, 0.25F);
    // A value changed after loading must reach the image on the next frame, so copying it once at
    // load would not be enough.
    bar.get<ui_sprite_shader>()->m_float_values[2] = 0.5F;
    m_driver.step();
    EXPECT_FLOAT_EQ(bar.get<image>()->m_fill, 0.5F);
}

TEST_F(small_widgets, a_camera_is_fitted_between_two_markers) {
    node& frame = place(R"(<rect anchor="top_right" size="320 360">
        <SetCameraRect camera="eye" top_left="first" bottom_right="second"/>
        <camera name="eye" active="false"/>
        <rect name="first" anchor="top_left" size="1"/>
        <rect name="second" anchor="bottom_right" size="1"/>
    </rect>)");
    // The expected numbers fit an interface of 1280 by 720: the frame starts at 960 / 1280 = 0.75,
    // is 320 / 1280 = 0.25 wide, and its lower edge lies at 360 / 720 = 0.5, measured from the
    // bottom.
    EXPECT_LT(glm::distance(vec4(frame.at<camera>("eye").m_viewport), vec4(0.75F, 0.5F, 0.25F, 0.5F)), 0.01F);
}

TEST_F(small_widgets, a_slot_takes_in_what_is_let_go_over_it) {
    node& slot = place(R"(<drop_slot name="slot" size="400">
        <rect name="tray"><pointer_events name="token" at="-150 0" size="40"/></rect>
    </drop_slot>)");
    node& token = slot.at("tray/token");
    token.get<pointer_events>()->m_on_drag.add(&token, [&](const pointer_event& happening) {
        token.set_position(use<widget_system>().to_world(happening.m_position));
    });
    // The token is let go 30 to the right of the centre, yet must end within 1 of it and under a
    // new parent, so the slot has to both adopt it and centre it.
    m_driver.drag(m_driver.centre_of("token"), m_driver.centre_of("slot") + vec2(30, 0));
    EXPECT_EQ(token.parent()->name(), "slot");
    EXPECT_LT(glm::distance(token.position(), slot.position()), 1);
}

TEST_F(small_widgets, the_task_banner_and_the_tutorial_picture_hold_play_while_they_show) {
    place(R"(<button name="banner"><ui_task_complete/></button>)");
    EXPECT_TRUE(game().m_game_pause);
    click("banner");
    EXPECT_FALSE(game().m_game_pause);

    // A missing picture has to fail without leaving play paused, or the game would stand still
    // with no picture to dismiss.
    EXPECT_THROW(ui().show_guide_image("no_such_picture"), fault);
    m_driver.claim_errors("no_such_picture");
    EXPECT_FALSE(game().m_game_pause);
    ui().show_guide_image("seal");
    EXPECT_TRUE(game().m_game_pause && game().m_time_event_pause);
    ui().hide_guide_image();
    EXPECT_FALSE(game().m_game_pause || game().m_time_event_pause);
}

}  // namespace
}  // namespace dw
