#pragma once

#include "core/data/game_data.h"
#include "core/game.h"
#include "player/items/item.h"
#include "player/items/item_manager.h"
#include "player/player.h"
#include "units/combat/unit_data.h"

// For tests that arrange what the hero owns.

namespace dw {

inline constexpr int k_cloth = 5001100;  ///< Stacks to 99.
inline constexpr int k_sword = 4030014;
inline constexpr int k_helm = 4030011;  ///< Carries the same two-piece talent as the sword.

inline void empty_bag() { profile().hero().m_items.resize(k_bag_start); }

/// Puts an entry into the bag as it is, without stacking.
inline item_ptr put_in_bag(int id, int num = 1) {
    item_ptr entry = profile().hero().m_items.emplace_back(create_item(id, num));
    entry->m_pos = k_bag_start;
    return entry;
}

inline void fill_bag(int free_cells = 0) {
    while (!profile().is_bag_full(free_cells + 1)) put_in_bag(k_helm);
}

inline std::vector<int> counts_of(int id, const item_list& items = profile().hero().m_items) {
    std::vector<int> counts;
    for (const item_ptr& each : items) {
        if (each && each->id() == id) counts.push_back(each->m_num);
    }
    return counts;
}

}  // namespace dw
