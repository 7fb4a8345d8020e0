/*
 * Walks a TapTap launch to the identity form and checks that each character typed into its name
 * field starts one more sound.
 */
#include <gtest/gtest.h>

#include "core/sys.h"
#include "drive/driver.h"
#include "platform/audio/audio_source.h"

namespace dw {
namespace {

size_t sounds_playing() { return game().owner().get_all<audio_source>().size(); }

TEST(login, identity_form_ticks_as_the_player_types) {
    launch_options options;
    options.m_platform = e_platform::TapTap;
    driver road(options);
    road.play(
        "until condition/button2\nclick condition/button2\nuntil identity_tip/ok\nclick identity_tip/ok\n"
        "click name/InputField\nwait 2");
    // Counted after the clicks, so that only sounds started by the typing add to it.
    const size_t before = sounds_playing();
    road.type("a");
    road.step();
    road.type("b");
    EXPECT_EQ(sounds_playing(), before + 2);
    road.check_errors();
}

}  // namespace
}  // namespace dw
