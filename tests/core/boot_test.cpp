/*
 * Starts the game once to store a frame rate, then restarts it and follows it from the loading
 * screen to the title. Both the packaged and the loose-file run take the same path and must end
 * with the tables loaded.
 */
#include <gmock/gmock.h>

#include "core/data/game_data.h"
#include "core/sys.h"
#include "drive/driver.h"
#include "platform/assets/assets.h"
#include "platform/render/display.h"

namespace dw {
namespace {

/// The parameter is whether the run is a development run, which reads loose files instead of packages.
using boot = testing::TestWithParam<bool>;

TEST_P(boot, goes_through_the_loading_screen_to_the_title_with_the_stored_settings) {
    set_console_log_level(log_level::warning);
    launch_options options;
    options.m_dev = GetParam();
    driver run(options);
    run.play("until ui_login");
    game().set_fps(60);
    game().save_setup();

    run.restart();
    // Stops as soon as the instance and a version exist, while the loading text is still on
    // screen; waiting for the login screen here would miss it.
    run.wait_until([] { return sys::_instance && !config().version.empty(); }, 5, "the main scene");
    EXPECT_THAT(run.describe_screen(), testing::HasSubstr("Loading..."));
    EXPECT_FALSE(run.find_shown("ui_login"));
    EXPECT_EQ(use<display>().frame_rate(), 60);

    run.play("until ui_login\n until loaded");
    EXPECT_THAT(run.describe_screen(), testing::Not(testing::HasSubstr("Loading...")));
    EXPECT_TRUE(config().tables_loaded());
    EXPECT_EQ(use<assets>().uses_packages(), !GetParam());
}

INSTANTIATE_TEST_SUITE_P(mode, boot, testing::Bool(),
                         [](const auto& run) { return run.param ? "direct" : "packages"; });

}  // namespace
}  // namespace dw
