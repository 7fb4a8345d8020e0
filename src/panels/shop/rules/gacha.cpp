/*
 * Draws items in two steps: a tier is settled first, then an item comes from the box's drop table
 * for it. The tier is the one owed by the pity counters or, failing that, a weighted roll. The
 * counters live in the profile, so they carry over from one call to the next.
 */
#include "panels/shop/rules/gacha.h"

#include "core/data/game_data.h"
#include "core/game.h"
#include "platform/base/weighted.h"
#include "player/items/item_manager.h"
#include "player/player.h"

namespace dw::gacha {
namespace {

// Adding 1 counts the draw about to be made: after 49 misses the 50th is gold. Gold is tested
// first, so it wins when both are due.
std::optional<e_draw_type> tier_owed(int box_id, const profile_state& counters) {
    if (box_id == k_gold_box && counters.m_box3_count3 + 1 >= k_gold_pity) return e_draw_type::Gold;
    if (box_id == k_gold_box && counters.m_box3_count2 + 1 >= k_purple_pity) return e_draw_type::Purple;
    if (box_id == k_purple_box && counters.m_box2_count2 + 1 >= k_purple_pity) return e_draw_type::Purple;
    return std::nullopt;
}

e_draw_type roll_tier(const s_t_equip_draw& box) {
    std::vector<int> pairs;
    for (const auto& [tier, weight] : box.m_pro) pairs.insert(pairs.end(), {static_cast<int>(tier), weight});
    return static_cast<e_draw_type>(need(pick_from_pairs(pairs), "a weight above 0 in the box's row"));
}

}  // namespace

e_draw_type next_tier(const s_t_equip_draw& box, profile_state& counters) {
    const auto owed = tier_owed(box.m_id, counters);
    const e_draw_type tier = owed ? *owed : roll_tier(box);
    // Relies on e_draw_type rising with quality. A gold result resets both counters of the gold
    // box, a purple one only the first.
    const auto count = [&](int& misses, e_draw_type wanted) { misses = tier >= wanted ? 0 : misses + 1; };
    if (box.m_id == k_purple_box) count(counters.m_box2_count2, e_draw_type::Purple);
    if (box.m_id == k_gold_box) {
        count(counters.m_box3_count2, e_draw_type::Purple);
        count(counters.m_box3_count3, e_draw_type::Gold);
    }
    return tier;
}

item_list draw(int box_id, int times) {
    const s_t_equip_draw& box = need(config().get_t_equip_draw(box_id), "the box's row");
    item_list items;
    for (int done = 0; done < times; ++done) {
        // The counters move on before the item is created, so a draw that yields nothing still
        // counts towards pity.
        if (item_ptr drawn = item_manager::create_random_item(box.m_drop_id.at(next_tier(box, profile())))) {
            items.push_back(std::move(drawn));
        } else {
            log_error("没有该道具");
        }
    }
    return items;
}

}  // namespace dw::gacha
