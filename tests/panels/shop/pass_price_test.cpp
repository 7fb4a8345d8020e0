/*
 * Opens the season pass and its payment sheet, compares both texts with the configured price, then
 * cancels and checks that nothing was bought.
 */
#include "core/data/game_data.h"
#include "core/game.h"
#include "platform/widgets/label.h"
#include "player/player.h"
#include "support/camp_test.h"

namespace dw {
namespace {

using season_pass = camp_test;

std::string text_of(driver& game, std::string_view path) {
    // A node that is not shown gives an empty text, so the comparison fails instead of crashing.
    const auto shown = game.find_shown(path);
    return shown ? shown->get_below<label>()->text() : "";
}

TEST_F(season_pass, its_price_shows_on_the_unlock_button_and_on_the_payment_sheet) {
    const std::string& price = need(config().get_t_gift(200001)).m_price_lang;
    // Every text ends with an empty one, so an empty price would prove nothing.
    ASSERT_FALSE(price.empty());
    m_driver.play("click button_root/gamepass\nwait 0.5");
    EXPECT_THAT(text_of(m_driver, "ui_passpack/buy"), testing::EndsWith(price));
    m_driver.play("click ui_passpack/buy\nwait 0.5");
    EXPECT_THAT(text_of(m_driver, "sheet/product"), testing::EndsWith(price));
    m_driver.play("click sheet/buttons/cancel\nwait 0.3");
    EXPECT_FALSE(profile().m_gamepass);
}

}  // namespace
}  // namespace dw
