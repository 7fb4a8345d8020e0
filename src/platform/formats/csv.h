#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/format_error.h"

namespace dw {

using csv_row = std::vector<std::string>;

/// One row for each line, so row i stands on line i + 1; a blank line is a row without cells. A quoted cell may hold
/// commas and doubled quotes. Blanks are kept. Throws format_error "name:line: ..." at a stray or unclosed quote.
std::vector<csv_row> parse_csv(std::string_view text, std::string_view name);

/// A row as one line, with its line end.
std::string csv_line(const csv_row& row);

}  // namespace dw
