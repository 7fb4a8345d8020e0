/*
 * Clicks through the camp, the idle panel and the chapter list, and checks at each stop whether
 * the hero still digs by himself.
 */
#include "core/sys.h"
#include "player/player.h"
#include "support/camp_test.h"
#include "ui/framework/ui_manager.h"
#include "units/hero/unit_player.h"
#include "units/hero/unit_work.h"
#include "world/hero_lookup.h"

namespace dw {
namespace {

using idle_panel = camp_test;

// Looks the hero up at every call, so it also holds after a map has loaded.
bool digs_by_itself() { return hero_controller()->m_unit_work->m_auto_dig; }

TEST_F(idle_panel, the_hero_digs_on_behind_a_chapter_list_and_stops_when_the_panel_closes_or_a_map_is_entered) {
    m_driver.play("click ui_camp/entrance\n wait 2.5");
    EXPECT_TRUE(digs_by_itself());
    m_driver.play("click ways/entrance");
    ASSERT_TRUE(ui().is_open("ui_main_chapter"));
    EXPECT_TRUE(digs_by_itself());
    ui().hide();
    m_driver.play("click ui_hangup/close");
    EXPECT_FALSE(digs_by_itself());

    // This time no close is clicked: entering the map itself has to end the digging.
    m_driver.play(
        "click ui_camp/entrance\n wait 2.5\n click ways/entrance\n click ui_main_chapter/go\n click "
        "ui_challenge/frame/button\n until loaded");
    EXPECT_FALSE(profile().m_at_home);
    EXPECT_FALSE(digs_by_itself());
}

}  // namespace
}  // namespace dw
