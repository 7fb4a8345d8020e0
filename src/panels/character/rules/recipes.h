#pragma once

#include "core/data/progress_records.h"
#include "player/items/item.h"

// The rules of forging and crafting. A list of materials holds items whose counts are the amounts needed.

namespace dw {

enum class e_recipe_type { trap = 1, food };

/// The items first, then the resources.
item_list materials_of(const s_t_equip_forge& recipe);
item_list materials_of(const s_t_create& recipe);

/// Whether the player owns them all; `unenough_items` receives those that are short.
bool can_forge(const item_list& materials, item_list& unenough_items);

/// Swaps the materials for the product; false, changing nothing, when some are short.
bool craft(const item_list& materials, const item_ptr& product);

/// Crafts a piece at the level of the player's key chests, reports it and saves.
bool forge_piece(const s_t_equip_forge& recipe, const item_ptr& piece);

/// The forge recipes by set, each set and the sets themselves in the order of their ids.
std::vector<std::vector<const s_t_equip_forge*>> forge_sets();

/// The unlocked trap recipes by id, or every food recipe with the unlocked ones first.
std::vector<const s_t_create*> listed_recipes(e_recipe_type type);

/// Puts the item into the first empty place of the quick bar, unless it is there already.
void add_quick_bar(const item& citem);

}  // namespace dw
