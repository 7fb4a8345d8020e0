#pragma once

#include "player/items/item_fwd.h"
#include "ui/framework/view.h"

// The left side of the enhance and star-up pages: one piece, and what its next step would make of it.

namespace dw {

/// Shows the piece's picture, name and stars on the glow of its quality; null shows the empty bench.
void show_on_bench(view bench, const item_ptr& piece);

/// Fills the rows "attr/1" to "attr/6" with the piece's values now and at that level and star, or "Max".
void show_next_step(view bench, const item_ptr& piece, int level, int star, bool at_max);

/// Lights the first `lit` stars of a row, and shows no more than `most`.
void show_stars(view row, int lit, int most);

/// The ring of the anvil, and a jolt of the piece and its figures.
void celebrate(view bench);

}  // namespace dw
