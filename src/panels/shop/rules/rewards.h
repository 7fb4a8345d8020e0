#pragma once

#include "player/items/item_fwd.h"

// What the reward panels give and when, apart from how they show it. Nothing here grants or saves.

namespace dw {

struct s_t_collection;
struct s_t_first_charge;
struct s_t_gift;
struct s_t_main_chapter;
struct s_t_mission;
struct s_t_shop;
enum class e_mission;

/// The row of the chapter that the player has reached, by which incomes and offers grow.
const s_t_main_chapter& main_chapter();

/// New items from a flat list: id, count, id, count...
item_list items_from_pairs(const std::vector<int>& pairs);

namespace vip {

bool has_get(int level);
void mark_claimed(int level);
/// The highest level whose reward waits; 0 when none does.
int highest_claimable();

}  // namespace vip

namespace packs {

/// Purchases left in this period.
int get_count(const s_t_gift& pack);
bool is_sold_out(const s_t_gift& pack);
/// It is had for watching an ad.
bool is_free(const s_t_gift& pack);
item_list first_purchase_rewards(const s_t_first_charge& offer);

}  // namespace packs

namespace season {

/// Whole days until the season ends.
int days_left();
/// Every reward that is reached and not yet claimed: the free track, then the paid one.
item_list unclaimed();
void mark_claimed();

}  // namespace season

namespace sign_in {

int days_in_this_month();
/// The reward of the month's n-th sign-in.
item_ptr reward_of(int n);

}  // namespace sign_in

namespace missions {

/// The missions that a tab lists, in its order.
std::vector<const s_t_mission*> listed(e_mission kind);
bool has_reward_waiting(e_mission kind);
item_list rewards_of(const s_t_mission& mission);

}  // namespace missions

/// The units in one batch of an offer; gold and iron may grow with the main chapter.
int batch_size(const s_t_shop& offer);

/// One sweep of a chapter.
item_list clean_rewards(const s_t_main_chapter& chapter);

namespace collection {

/// A prize by weight; null when the table has no weight.
const s_t_collection* get_reward();
/// Null when the prize comes to nothing.
item_ptr create_prize(const s_t_collection& prize);
/// The experience, then the iron, that a game adds when its last block breaks.
item_list end_bonus();

}  // namespace collection
}  // namespace dw
