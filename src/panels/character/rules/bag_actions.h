#pragma once

#include "player/items/item_fwd.h"

// What using the bag's items does, apart from the panel. A refusal shows its tip and changes nothing.

namespace dw {

/// True, with a tip unless the hero is dead, when nothing can be used right now.
bool is_prohibit_use();

/// Spends one and casts its skill. An unknown potion is identified when the cast says so.
void cast_usable(const item_ptr& citem);

/// Spends one chest and answers what was in it, still to be granted; null when it gives nothing or nothing that fits.
item_ptr open_one_chest(const item_ptr& chest);

/// Spends one pack and answers its contents, still to be granted; empty when it is refused.
item_list open_one_pack(const item_ptr& pack);

/// Spends a full stack of fragments and answers the piece, already given; null when there are too few.
item_ptr compose_fragments(const item_ptr& fragments);

/// Spends one idle-income pack and answers the income, still to be granted; null when there would be none.
item_ptr cash_idle_pack(const item_ptr& pack);

}  // namespace dw
