/*
 * Feeds events into the input by hand and steps the engine to see what a frame makes of them.
 * Injected events are looked at after the next step.
 */
#include "platform/input/input.h"

#include "support/stage.h"

namespace dw {
namespace {

using controls_input = stage;

TEST_F(controls_input, a_tap_within_one_frame_is_not_lost_and_digits_count_as_pad_buttons) {
    input& keys = use<input>();
    EXPECT_EQ(key_named("2"), e_key::digit_2);
    keys.inject(input_event::key(e_key::digit_2, true));
    // Press and release arrive before the same step, yet the key must count as held for that one
    // frame.
    keys.inject(input_event::key(e_key::digit_2, false));
    m_engine.step(0.1);
    EXPECT_TRUE(keys.pressed(e_key::pad_2));
    EXPECT_TRUE(keys.held(e_key::pad_2));
    EXPECT_FALSE(keys.held(e_key::pad_1));
    m_engine.step(0.1);
    EXPECT_FALSE(keys.held(e_key::pad_2));
    EXPECT_EQ(key_named("pad_start"), e_key::pad_start);
}

TEST_F(controls_input, a_resting_stick_leaves_the_axes_to_the_arrow_keys) {
    input& keys = use<input>();
    keys.inject(input_event::pointer(input_event::kind::stick, {0.8F, 0.1F}));
    keys.inject(input_event::key(e_key::up, true));
    m_engine.step(0.1);
    EXPECT_EQ(keys.axis("JoyStickLX"), 0.8F);
    // The stick's 0.1 is too small to count, so the up key decides this axis, and up is negative.
    EXPECT_EQ(keys.axis("JoyStickLY"), -1);
}

}  // namespace
}  // namespace dw
