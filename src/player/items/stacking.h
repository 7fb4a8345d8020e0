#pragma once

#include "player/items/item_fwd.h"

namespace dw {

/// How many of an item the stacks in `list` still have room for; 0 for an item that never stacks. An entry that holds
/// more than a stack counts against the room.
int stack_room(const item_list& list, const item& citem);

/// Whether the item would need an entry of its own in `list`.
bool needs_entry(const item_list& list, const item& citem);

/// Fills the stacks in `list` from the front, lowering the count of `citem` by what they take.
void fill_stacks(const item_list& list, item& citem);

}  // namespace dw
