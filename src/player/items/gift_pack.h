#pragma once

#include "player/items/item_fwd.h"

// A gift pack's values are the kind of its gate, what the gate asks for, and then pairs of item id and count.

namespace dw {

bool may_open_pack(const item& pack);

/// Whether the item is a pack that waited for a hero level which is now reached.
bool is_ripe_level_pack(const item& citem);

item_list pack_contents(const item& pack);

}  // namespace dw
