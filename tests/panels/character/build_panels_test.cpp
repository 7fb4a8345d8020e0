#include "core/data/game_data.h"
#include "platform/widgets/rect.h"
#include "player/player.h"
#include "support/camp_test.h"
#include "ui/framework/ui_manager.h"
#include "units/actor/unit.h"
#include "units/hero/unit_player.h"
#include "units/hero/unit_survival_mode.h"

namespace dw {
namespace {

using build_panels = camp_test;

/// The traps panel's frame as it is laid out once opened.
vec2 traps_frame(driver& game) {
    ui().show("ui_build_trap");
    game.wait(0.3);
    const ref<node> frame = game.find_shown("ui_build_trap/frame");
    EXPECT_TRUE(frame);
    const vec2 size = frame ? rect::of(*frame)->size() : vec2(0);
    ui().hide();
    game.wait(0.3);
    return size;
}

TEST_F(build_panels, the_traps_panel_closes_around_its_note_when_the_run_has_no_trap_and_widens_for_cards) {
    m_driver.enter_map(2);
    const vec2 empty = traps_frame(m_driver);

    unit_survival_mode& run = *profile().m_unit->m_unit_player->m_survival;
    for (const s_t_shop_card& card : config().m_shop_card)
        if (card.m_type == e_card_type::Trap && card.m_quality == 1) run.add_shop_card(card);
    const vec2 offered = traps_frame(m_driver);

    // A row of cards is 300 high; the note alone needs far less, and no more width than the build menu.
    EXPECT_GT(offered.y, 300);
    EXPECT_LT(empty.y, 260);
    EXPECT_LT(empty.x, offered.x);
    EXPECT_LE(empty.x, 700);
}

}  // namespace
}  // namespace dw
