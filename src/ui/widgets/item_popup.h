#pragma once

#include "ui/framework/view.h"

// What the pop-ups that show one item have in common.

namespace dw {

class button;

/// Shows a button with a caption and without listeners, for the panel that opened the pop-up to listen to.
button& offer_button(view target, const std::string& caption);

/// Writes the item's name, in its quality's colour once it is identified.
void show_item_name(view target, const item& citem);

/// Shows the item's icon without its count.
void show_single_icon(view holder, const item_ptr& citem);

/// Takes the item from the hero or the warehouse and puts it on the ground beside the hero.
void drop_on_ground(const item_ptr& citem);

}  // namespace dw
