#include <bit>
#include <cmath>

#include "core/data/game_data.h"
#include "panels/shop/rules/idle_rewards.h"
#include "panels/shop/shop_panel.h"
#include "player/player.h"
#include "support/camp_test.h"

namespace dw {
namespace {

using goblin_income = camp_test;

int most_goblins_at_work() {
    int most = 0;
    for (const s_t_vip& row : config().m_vip) most = std::max(most, row.m_goblins);
    return most;
}

/// The goblins of a bit mask over the table, and the percents that their details show, summed.
struct crew {
    std::vector<int> m_ids;
    float m_gold = 0;
    float m_iron = 0;
    std::string m_names;
};

crew crew_of(unsigned mask) {
    crew chosen;
    int bit = 0;
    for (const s_t_goblins& goblin : config().m_goblins) {
        if ((mask >> bit++ & 1U) == 0) continue;
        chosen.m_ids.push_back(goblin.m_id);
        chosen.m_gold += goblin.m_gold;
        chosen.m_iron += goblin.m_iron;
        chosen.m_names += tr(goblin.m_name) + " ";
    }
    return chosen;
}

/// A per-minute income is whole, so a percent that it cannot pay in full is a promise that the claim breaks.
TEST_F(goblin_income, every_percent_that_a_goblin_shows_is_paid_in_full_at_every_chapter_where_goblins_work) {
    const int goblins = static_cast<int>(std::ssize(config().m_goblins));
    ASSERT_LT(goblins, 16) << "the check tries every crew, and would take too long";
    int chapters = 0;
    for (const s_t_main_chapter& chapter : config().m_main_chapter) {
        profile().m_main_chapter_id = chapter.m_id;
        if (!is_open(e_feature::dispatch)) continue;
        ++chapters;
        EXPECT_GT(std::min(chapter.m_gold, chapter.m_iron), 0) << "a percent of nothing pays nothing";
        for (unsigned mask = 0; mask < 1U << goblins; ++mask) {
            if (std::popcount(mask) > most_goblins_at_work()) continue;
            const crew chosen = crew_of(mask);
            profile().m_goblins_use = chosen.m_ids;
            const std::string where = fmt::format("chapter row {} with {}", chapter.m_id, chosen.m_names);
            EXPECT_DOUBLE_EQ(idle::res_per(idle::restype::Gold), chapter.m_gold * (100.0 + chosen.m_gold) / 100)
                << where;
            EXPECT_DOUBLE_EQ(idle::res_per(idle::restype::Iron), chapter.m_iron * (100.0 + chosen.m_iron) / 100)
                << where;
            // The panels show whole minutes between keys, so the claim must count in whole minutes too.
            const double minutes = profile().get_goblin_key_time() / 60'000;
            EXPECT_DOUBLE_EQ(minutes, std::round(minutes)) << where << "fetch a key every " << minutes << " minutes";
        }
    }
    EXPECT_GT(chapters, 0) << "no chapter lets goblins work";
}

}  // namespace
}  // namespace dw
