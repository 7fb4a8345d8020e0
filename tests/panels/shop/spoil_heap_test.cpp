/*
 * Plays the block heap in the camp to check who gets its prizes and what it pays at the end. One
 * case compares the item count in the profile before and after a restart; the other works out the
 * end bonus from the configuration and looks for it in the rules text and in the reward list.
 */
#include <fmt/format.h>

#include "core/data/game_data.h"
#include "core/game.h"
#include "panels/shop/rules/rewards.h"
#include "platform/base/math.h"
#include "platform/widgets/label.h"
#include "player/items/item.h"
#include "player/player.h"
#include "support/camp_test.h"
#include "ui/widgets/icons.h"

namespace dw {
namespace {

using spoil_heap = camp_test;

/// The counts on the icons of the reward list on show, in its order.
std::vector<std::string> reward_counts(driver& game) {
    std::vector<std::string> counts;
    for (node* icon : game.find_shown("ui_add_reward/frame/view/grid")->children())
        counts.push_back(icon->get_below<label>()->text());
    return counts;
}

/// What a block showed, and how much of it the player held then.
struct find {
    // m_held is read while the prize is still on show, so it does not include m_num.
    int m_id, m_num, m_held;
};

/// Starts a game and knocks on the first block until it opens.
find open_first_block(driver& game) {
    game.play(
        "click ui_camp/trails\nclick frame/2/unlock/go\nwait 0.4\nclick frame/root/0\nclick ui_double_select/frame/ok");
    const std::string block = "ui_collection/frame/root/0";
    // A block may need several knocks; its child "3" appears once it is open, and that ends the
    // loop early.
    for (int knock = 0; knock < 3 && !game.find_shown(block + "/3"); ++knock)
        game.play("click " + block + "\nwait 0.5");
    const item& prize = *game.find_shown(block + "/3")->get_below<ui_item_icon>()->m_item;
    return {prize.id(), prize.m_num, profile().get_item_num(prize.id())};
}

TEST_F(spoil_heap, a_quit_keeps_the_prizes_on_show_but_leaving_by_the_close_gives_them_up) {
    m_driver.play("post test_add_main,4");
    const find kept = open_first_block(m_driver);
    m_driver.play("restart\ncamp");
    // Holding 5 with a prize of 2 on show must give 7 after the restart. When the panel is closed
    // and the question confirmed, it stays at 5.
    EXPECT_EQ(profile().get_item_num(kept.m_id), kept.m_held + kept.m_num);

    const find lost = open_first_block(m_driver);
    // The restart shows that the loss was saved too, and does not come back as a prize still owed.
    m_driver.play("click ui_collection/close\nclick ui_double_select/frame/ok\nrestart\ncamp");
    EXPECT_EQ(profile().get_item_num(lost.m_id), lost.m_held);
}

TEST_F(spoil_heap, the_rules_name_the_end_bonus_that_the_last_block_pays) {
    m_driver.play("post test_add_main,4\nclick ui_camp/trails\nclick frame/2/unlock/go\nwait 0.4");
    const s_t_main_chapter& chapter = main_chapter();
    const int experience = to_int(config().get_const_float("Collect_exp") * static_cast<float>(chapter.m_exp));
    const int iron = to_int(config().get_const_float("Collect_iron") * static_cast<float>(chapter.m_iron));
    ASSERT_GT(experience, 0);
    ASSERT_GT(iron, 0);
    std::string rules = m_driver.find_shown("ui_collection/frame/des")->get_below<label>()->text();
    // The label holds no-break spaces, each two bytes long in UTF-8, hence the 2. Every round
    // removes one, so the loop ends.
    for (size_t at; (at = rules.find("\u00a0")) != std::string::npos;) rules.replace(at, 2, " ");
    EXPECT_THAT(rules, testing::HasSubstr(fmt::format("when 3 have broken, and the heap adds {} experience and {} iron",
                                                      experience, iron)));

    m_driver.play("click frame/root/0\nclick ui_double_select/frame/ok\nwait 0.5");
    // Three blocks is the number that the rules text names, so the last of them brings up the
    // reward list.
    for (const char* block : {"0", "4", "8"}) {
        const std::string path = fmt::format("ui_collection/frame/root/{}", block);
        for (int knock = 0; knock < 3 && !m_driver.find_shown(path + "/3"); ++knock)
            m_driver.play("click " + path + "\nwait 0.5");
    }
    m_driver.wait(0.5);
    const std::vector<std::string> counts = reward_counts(m_driver);
    ASSERT_GE(counts.size(), 3U);
    // The bonus comes after the blocks' own prizes, so only the last two counts are compared,
    // experience before iron.
    EXPECT_THAT(std::vector(counts.end() - 2, counts.end()),
                testing::ElementsAre(std::to_string(experience), std::to_string(iron)));
}

}  // namespace
}  // namespace dw
