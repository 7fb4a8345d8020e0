#pragma once

#include "drive/extensions.h"

// `deepwick-drive panels DIR [WORD]` pictures every registered panel (whose name holds WORD) at 16:9 and 21:9, in the
// language of `--lang`, and fails on any text that is cut off, off the screen or a raw key. Register from any file
// here:
//
//     const camp_picture k_shop("shop", [](driver& game) { ui().show("ui_shop", 0); });

namespace dw {

/// Each opens one panel or page, starting from the bare HUD of a well-stocked profile.
using camp_picture = extension<void(driver&), struct camp_picture_kind>;
using dungeon_picture = extension<void(driver&), struct dungeon_picture_kind>;

/// What is wrong with the texts on screen, a line for each.
std::vector<std::string> find_bad_texts();

}  // namespace dw
