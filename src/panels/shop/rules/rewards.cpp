/*
 * Works out the contents and the state of rewards from config rows and the player's profile. Most
 * functions only read and return new items or rows; the two mark_claimed functions write to the
 * profile, without checking that a reward was due. The current chapter's row is the common scale
 * for shop batches, collection prizes and the end bonus.
 */
#include "panels/shop/rules/rewards.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "online/recharge_manager.h"
#include "platform/base/weighted.h"
#include "player/items/item.h"
#include "player/items/item_manager.h"
#include "player/player.h"

namespace dw {
namespace {

constexpr double k_season_days = 40;
constexpr int k_offer_scaled_by_chapter = 1;

// Gathers both mission tables and then drops the other kinds. The pointers lead into the config's
// own tables, so they last only as long as those rows stay in place.
std::vector<const s_t_mission*> missions_of(e_mission kind) {
    std::vector<const s_t_mission*> rows;
    for (const s_t_mission& row : config().m_mission) rows.push_back(&row);
    for (const s_t_mission& row : config().m_mission_daily) rows.push_back(&row);
    std::erase_if(rows, [&](const s_t_mission* row) { return row->m_type != kind; });
    return rows;
}

}  // namespace

const s_t_main_chapter& main_chapter() {
    return need(config().get_t_main_chapter(profile().m_main_chapter_id), "the main chapter");
}

item_list items_from_pairs(const std::vector<int>& pairs) {
    item_list items;
    // The bound skips an odd value at the end: {7, 5, 8} makes one item, five of id 7.
    for (std::size_t index = 0; index + 1 < pairs.size(); index += 2)
        items.push_back(create_item(pairs[index], pairs[index + 1]));
    return items;
}

// Each level has its own bit. A stored 10, binary 1010, means that levels 1 and 3 are claimed and
// level 2 is not.
bool vip::has_get(int level) { return (profile().m_vip_get_reward >> level & 1) != 0; }
// The 1 is widened to 64 bits before the shift, since a plain int has no room for levels above 31.
void vip::mark_claimed(int level) { profile().m_vip_get_reward |= std::int64_t{1} << level; }

// Walks down from the player's level past the claimed ones: at level 5 with 5 and 4 claimed it
// gives 3, even if 1 and 2 wait as well.
int vip::highest_claimable() {
    int level = profile().m_vip;
    while (level > 0 && has_get(level)) --level;
    return level;
}

int packs::get_count(const s_t_gift& pack) { return pack.m_limit - recharge_manager::bought_count(pack); }
// A pack with a limit of 0 or less never sells out, whatever get_count gives for it.
bool packs::is_sold_out(const s_t_gift& pack) { return pack.m_limit > 0 && get_count(pack) <= 0; }
bool packs::is_free(const s_t_gift& pack) { return pack.m_price() <= 0; }

item_list packs::first_purchase_rewards(const s_t_first_charge& offer) {
    item_list items = create_items(offer.m_reward_id, offer.m_reward_num);
    for (const item_ptr& each : items) {
        if (!each->m_equip) continue;
        each->m_equip->m_real_level = offer.get_value_int(0);
        // Equipment comes as a single piece, whatever number the offer's row states.
        each->m_num = 1;
    }
    return items;
}

int season::days_left() {
    double days = 0;
    profile().is_start_gamepass(days);
    // Seasons follow one another without a gap: after 95 days, 15 of the current 40 have passed
    // and 25 are left. At exactly 80 days a new season begins, with 40 left.
    return to_int(k_season_days - std::fmod(days, k_season_days));
}

item_list season::unclaimed() {
    item_list items;
    // Starts one above the last claimed level: with 3 claimed and 5 reached, it adds levels 4 and
    // 5.
    const auto add_track = [&](int claimed, std::vector<int> s_t_gamepass::*track) {
        for (int level = claimed + 1; level <= profile().m_gamepass_level; ++level) {
            std::ranges::move(items_from_pairs(need(config().get_t_gamepass(level)).*track), std::back_inserter(items));
        }
    };
    add_track(profile().m_gamepass_get, &s_t_gamepass::m_item_free);
    // The paid track has its own mark, which stands still without the pass. A pass bought late
    // therefore still brings the paid rewards of the levels already reached.
    if (profile().m_gamepass) add_track(profile().m_gamepass_get_vip, &s_t_gamepass::m_item_vip);
    return items;
}

// Call this after unclaimed(), which finds nothing on the marked tracks once the marks have moved.
void season::mark_claimed() {
    profile().m_gamepass_get = profile().m_gamepass_level;
    if (profile().m_gamepass) profile().m_gamepass_get_vip = profile().m_gamepass_level;
}

int sign_in::days_in_this_month() {
    // The 1st plus 31 days always falls in the next month, and going back by that date's day
    // number lands on this month's last day. From 1 April it reaches 2 May, then 30 April, so 30.
    const date_time in_next_month = date_time(game().now().year(), game().now().month(), 1).add_days(31);
    return in_next_month.add_days(-in_next_month.day()).day();
}

item_ptr sign_in::reward_of(int n) {
    const s_t_sign& row = need(config().get_t_sign(n), "a sign-in's row");
    // The row holds one entry per month, with January at index 0.
    const int month = game().now().month() - 1;
    return create_item(row.m_item_id.at(month), row.m_item_num.at(month));
}

std::vector<const s_t_mission*> missions::listed(e_mission kind) {
    auto rows = missions_of(kind);
    // Locked missions are left out, and so are claimed ones, except on the daily tab.
    std::erase_if(
        rows, [&](const s_t_mission* row) { return !row->is_unlock() || (row->has_get() && kind != e_mission::day); });
    std::ranges::sort(
        rows, {}, [](const s_t_mission* row) { return std::tuple(!row->has_complete(), row->has_get(), row->m_id); });
    return rows;
}

bool missions::has_reward_waiting(e_mission kind) {
    return std::ranges::any_of(missions_of(kind), &s_t_mission::has_complete);
}

item_list missions::rewards_of(const s_t_mission& mission) {
    item_list items = create_items(mission.m_reward_id, mission.m_reward_num);
    if (game().m_platform == e_platform::TapTap) {
        std::erase_if(items, [](const item_ptr& each) { return each->id() == Constants::GamePassId; });
    }
    for (const item_ptr& each : items) each->set_identify();
    return items;
}

// An offer of 2 scaled by a chapter with 500 gold gives 1000. Goblin bonuses play no part, as the
// chapter's plain figure is used.
int batch_size(const s_t_shop& offer) {
    int unit = 1;
    if (offer.type == k_offer_scaled_by_chapter && offer.item == Constants::GoldId) unit = main_chapter().m_gold;
    if (offer.type == k_offer_scaled_by_chapter && offer.item == Constants::IronId) unit = main_chapter().m_iron;
    return to_int(offer.num * static_cast<float>(unit));
}

item_list clean_rewards(const s_t_main_chapter& chapter) {
    item_list items;
    for (int round = config().get_const_int("Explore_pro_num"); round > 0; --round) {
        for (const int table : chapter.m_explore_pro) {
            if (const item_ptr found = item_manager::create_random_item(table)) item_manager::AddItem(items, found);
        }
    }
    return items;
}

const s_t_collection* collection::get_reward() {
    std::vector<int> pairs;
    // Each weight is paired with its row's index, so weights 5 and 15 become {0, 5, 1, 15} and the
    // pick leads straight back to a row.
    for (int index = 0; const s_t_collection& prize : config().m_collection)
        pairs.insert(pairs.end(), {index++, prize.m_weight});
    const auto picked = pick_from_pairs(pairs);
    return picked ? &config().m_collection[*picked] : nullptr;
}

// The values' meaning depends on the type: a random table's id, an item's id and count, or a
// resource slot and a factor of the chapter's income.
item_ptr collection::create_prize(const s_t_collection& prize) {
    if (prize.m_type == e_collection_drop) return item_manager::create_random_item(prize.get_value_int(0));
    if (prize.m_type == e_collection_item) return create_item(prize.get_value_int(0), prize.get_value_int(1));
    if (prize.m_type != e_collection_res) return nullptr;

    // The factor is a decimal: 0.29 of 100 is 29, though the product of doubles falls just short of it.
    const auto amount = [&](int unit) { return to_int(prize.get_value_decimal(1) * unit + 1e-7); };
    switch (prize.get_value_int(0)) {
        case e_res_slot_gold: return create_item(Constants::GoldId, amount(main_chapter().m_gold));
        case e_res_slot_iron: return create_item(Constants::IronId, amount(main_chapter().m_iron));
        default: return nullptr;
    }
}

item_list collection::end_bonus() {
    const auto scaled = [](const char* factor, int unit) {
        return to_int(config().get_const_float(factor) * static_cast<float>(unit));
    };
    return {create_item(Constants::ExpId, scaled("Collect_exp", main_chapter().m_exp)),
            create_item(Constants::IronId, scaled("Collect_iron", main_chapter().m_iron))};
}

}  // namespace dw
