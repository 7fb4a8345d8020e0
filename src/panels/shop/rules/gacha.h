#pragma once

#include "core/data/item_records.h"
#include "player/items/item_fwd.h"

namespace dw {

struct profile_state;

namespace gacha {

/// The ids of the three boxes in `t_equip_draw`.
inline constexpr int k_blue_box = 1;
inline constexpr int k_purple_box = 2;
inline constexpr int k_gold_box = 3;

/// The draw on which a result of that tier or better is certain.
inline constexpr int k_purple_pity = 10;
inline constexpr int k_gold_pity = 50;

/// The tier of the next draw, by pity or else by weight. It moves the pity counters on.
e_draw_type next_tier(const s_t_equip_draw& box, profile_state& counters);

/// What so many draws give; one whose table is empty is logged and gives nothing. It neither pays nor grants.
item_list draw(int box_id, int times);

}  // namespace gacha
}  // namespace dw
