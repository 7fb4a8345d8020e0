/*
 * Tests three shop rules without any panel: the pity counts of the draw boxes, the restart of the
 * idle clock and the filter for chests. Boxes with a fixed roll take chance out of the draws.
 */
#include <gtest/gtest.h>

#include "panels/shop/rules/gacha.h"
#include "panels/shop/rules/idle_rewards.h"
#include "panels/shop/rules/key_chests.h"
#include "platform/scene/engine.h"
#include "player/profile_state.h"

namespace dw {
namespace {

using enum e_draw_type;

// Puts the whole weight on one tier, so the roll is certain and only pity can alter the result.
s_t_equip_draw box_that_rolls(int id, e_draw_type tier) {
    s_t_equip_draw box{.m_id = id, .m_pro = {{Blue, 0}, {Purple, 0}, {Gold, 0}}};
    box.m_pro[tier] = 1;
    return box;
}

TEST(gacha, the_unluckiest_player_gets_exactly_what_pity_promises) {
    const engine game;
    profile_state counters;
    for (int draw = 1; draw <= 120; ++draw) {
        // Draws 10, 20 and so on promise Purple. At 50 and 100 the gold box owes both, and Gold
        // wins.
        const e_draw_type promised = draw % 10 == 0 ? Purple : Blue;
        EXPECT_EQ(gacha::next_tier(box_that_rolls(gacha::k_blue_box, Blue), counters), Blue);
        EXPECT_EQ(gacha::next_tier(box_that_rolls(gacha::k_purple_box, Blue), counters), promised) << draw;
        EXPECT_EQ(gacha::next_tier(box_that_rolls(gacha::k_gold_box, Blue), counters), draw % 50 == 0 ? Gold : promised)
            << draw;
    }
}

TEST(gacha, luck_restarts_only_the_counts_that_it_satisfies) {
    const engine game;
    profile_state counters;
    counters.m_box2_count2 = counters.m_box3_count2 = counters.m_box3_count3 = 5;
    gacha::next_tier(box_that_rolls(gacha::k_gold_box, Purple), counters);
    // Purple clears the gold box's purple count, while its gold count goes from 5 to 6. The purple
    // box keeps its own count.
    EXPECT_EQ(std::tuple(counters.m_box2_count2, counters.m_box3_count2, counters.m_box3_count3), std::tuple(5, 0, 6));
    gacha::next_tier(box_that_rolls(gacha::k_purple_box, Gold), counters);
    EXPECT_EQ(std::tuple(counters.m_box2_count2, counters.m_box3_count2, counters.m_box3_count3), std::tuple(0, 0, 6));
}

TEST(idle_clock, carries_a_part_of_a_step_over_and_loses_what_is_beyond_the_cap) {
    const date_time start(2026, 1, 1);
    const auto minutes_consumed = [&](double waited, double step) {
        const time_span cap = time_span::from_minutes(720);
        return (idle::restart_clock(start, start.add_minutes(waited), time_span::from_minutes(step), cap) - start)
            .total_minutes();
    };
    // The remainder stays on the clock: 25 minutes in steps of 10 consume 20 and leave 5. Past the
    // cap of 720 the clock moves up to the present, and a negative wait leaves it at the start.
    EXPECT_EQ(minutes_consumed(500.5, 1), 500);
    EXPECT_EQ(minutes_consumed(25, 10), 20);
    EXPECT_EQ(minutes_consumed(1000.5, 60), 1000.5);
    EXPECT_EQ(minutes_consumed(-90, 60), 0);
}

TEST(chest_filter, wants_the_quality_and_any_one_requirement) {
    attribute_rolls blocking;
    blocking.m_ex_att = {e_block};
    blocking.m_ex_value = {0.1F};
    const attribute_rolls plain;

    key_chests::filter filter{.m_select_quality = 3};
    EXPECT_TRUE(filter.keeps(3, plain));
    EXPECT_FALSE(filter.keeps(2, blocking));

    // Both attributes of one requirement must be present, and this piece only has e_block. In the
    // next requirement the 0 asks for nothing, and meeting either requirement is enough.
    filter.m_requirements[0] = {true, {e_critica_pe, e_block}};
    EXPECT_FALSE(filter.keeps(5, blocking));
    filter.m_requirements[1] = {true, {0, e_block}};
    EXPECT_TRUE(filter.keeps(3, blocking));
    EXPECT_FALSE(filter.keeps(5, plain));
}

}  // namespace
}  // namespace dw
