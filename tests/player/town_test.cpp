/*
 * Plays arrivals in town and checks what is put before the player, in which order and how often.
 * The watch helper steps the game and records stories and newly set flags, closing whatever opened
 * so that the next can follow. The weakness tests then click through notice, offer and cure,
 * comparing gold and the hero's state.
 */
#include "core/sys.h"
#include "platform/assets/package.h"
#include "platform/store/store.h"
#include "platform/story/story_player.h"
#include "player/local_flags.h"
#include "support/belongings.h"
#include "support/camp_test.h"
#include "ui/framework/ui_manager.h"
#include "units/combat/buffer.h"
#include "world/story/story_manager.h"

namespace dw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Lets the game run for a while, closing every story and offer as soon as it opens. Answers, in their order, the
/// stories that were shown and those of `flags` that were set meanwhile.
std::vector<std::string> watch(driver& run, double seconds, std::vector<std::string> flags = {}) {
    // Flags that are already set would be reported at once, so only those still unset are watched.
    std::erase_if(flags, has_flag);
    std::vector<std::string> seen;
    for (const double end = run.seconds_played() + seconds; run.seconds_played() < end;) {
        run.step();
        // Copying before erasing with the same test reports a flag once. Flags are looked at
        // before the story, so one set in the same frame as its story comes first in the result.
        std::ranges::copy_if(flags, std::back_inserter(seen), has_flag);
        if (std::erase_if(flags, has_flag) > 0) {
            // Clearing takes the main screen away too, so it has to be shown again.
            ui().clear_all();
            ui().show_main_gui();
        }
        if (const story_script* story = story_manager::_instance->player().script()) {
            seen.emplace_back(file_name_of(story->m_path));
            story_manager::_instance->SwitchToAdventureMode();
        }
    }
    return seen;
}

TEST(first_arrival, the_opening_leads_to_a_second_arrival_with_the_naming_and_the_guide) {
    set_console_log_level(log_level::warning);
    // There is no fixture here, because the first login is itself under test; the driver's errors
    // are therefore checked at the end by hand.
    driver run;
    run.log_in();
    config().m_guidestory = {};
    EXPECT_THAT(watch(run, 10), ElementsAre("main_story", "inputname", "guide_begin"));
    EXPECT_EQ(profile().m_signin_count, 1);
    run.check_errors();
}

using town = camp_test;

TEST_F(town, stories_come_before_offers_each_once_and_a_missing_one_holds_nothing_up) {
    player& me = profile();
    s_t_main_chapter cave;
    cave.m_map_id = "cave";
    config().m_guidestory = {};
    for (const s_t_guidestory& row : {s_t_guidestory{1, e_story_type::Level, "trial", "4"},
                                      {2, e_story_type::Level, "trial", "2"},
                                      {3, e_story_type::ClearDungeon, "no_such_story", "cave"},
                                      {4, e_story_type::Unlock, "trial", "7"}}) {
        config().m_guidestory.set(row.m_id, row);
    }
    // At level 3 the row for level 2 applies and the one for level 4 does not, so
    // first_level_guide_4 must stay out of the result.
    me.hero().m_level = 3;
    me.m_last_unlock_id = 7;
    me.m_last_dungeon = {&cave, true};
    // The larger of the two thresholds lets both offers appear on the same visit.
    me.m_main_chapter_id = std::max(config().m_t_first_charge.m_chapter, config().get_const_int("unlock_tips") + 1);
    for (const char* offer : {"first_charge", "advise"}) use<store>().erase(config().m_save_id() + offer);
    m_driver.m_mute_stories = false;

    const std::vector<std::string> flags{
        "advise", "first_charge", "first_level_guide_4", "first_level_guide_2", "first_clear_cave", "first_unlock_7"};
    me.enter_town();
    // The order is unlock, dungeon, level, then offers. The missing story sets its flag but adds
    // no name, and the next one still follows.
    EXPECT_THAT(watch(m_driver, 2, flags), ElementsAre("first_unlock_7", "trial", "first_clear_cave",
                                                       "first_level_guide_2", "trial", "first_charge", "advise"));
    EXPECT_TRUE(m_driver.claim_errors("no_such_story"));

    me.enter_town();
    EXPECT_THAT(watch(m_driver, 1, flags), IsEmpty());
    // The flags are set by now and watch leaves them out, so a repeated offer would show only on
    // the screen.
    EXPECT_FALSE(m_driver.find_shown("ui_first_charge"));
}

class weakness : public camp_test {
protected:
    void SetUp() override {
        camp_test::SetUp();
        player& me = profile();
        me.hero().m_level = 10;
        me.m_die_times = 12;
        // Weakness exists twice, as the profile's state and as a buff on the hero. Both are set up
        // here because a cure has to remove both.
        me.set_weak(true);
        me.hero().add_buffer(me.m_unit, Constants::WeakBuffId, me.m_weak_level());
        // The rows must match the hero's level of 10 set above, or the price would differ from the
        // one on offer.
        m_price = config().get_t_exp(10)->m_put_gold * config().get_t_price(10)->m_weak_price;
    }

    int m_price = 0;
};

TEST_F(weakness, the_notice_after_a_defeat_leads_to_a_cure_for_gold) {
    // One gold short: the offer still opens and names the price, but confirming it leaves the hero
    // weak. With 5 more than the price, those 5 remain.
    profile().m_res[e_res_slot_gold] = m_price - 1;
    profile().m_defeated = true;
    profile().show_after_story();
    m_driver.play("until frame/ok\n click frame/ok\n wait 0.5");
    EXPECT_THAT(m_driver.describe_screen(), testing::HasSubstr(std::to_string(m_price)));
    m_driver.play("click frame/ok\n expect tip 100196");
    EXPECT_TRUE(profile().m_weak());

    profile().m_res[e_res_slot_gold] = m_price + 5;
    m_driver.play("click icon_root/weak\n click frame/ok\n expect tip 100197");
    EXPECT_FALSE(profile().m_weak() || profile().hero().m_weak_buff());
    EXPECT_EQ(profile().get_res(e_res_slot_gold), 5);
}

TEST_F(weakness, a_cure_costs_nothing_when_the_weakness_ends_while_it_is_on_offer) {
    profile().m_res[e_res_slot_gold] = m_price;
    profile().show_weak_tip2();
    // The buff ends after the offer has opened, so confirming must look at the state again instead
    // of taking the gold.
    profile().hero().m_weak_buff()->end();
    m_driver.play("click frame/ok\n expect tip 100198");
    EXPECT_EQ(profile().get_res(e_res_slot_gold), m_price);
}

}  // namespace
}  // namespace dw
