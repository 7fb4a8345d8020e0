#pragma once

#include <string>

#include "drive/driver.h"

namespace dw {

/// Reads the names on the cards at `ROW/0`, `ROW/1`... + `suffix`, and gives their paths, the most wanted first.
std::vector<std::string> cards_by_taste(const driver& game, std::string_view row, std::string_view suffix,
                                        bool wants_towers);

}  // namespace dw
