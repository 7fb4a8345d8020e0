/*
 * Reads CSV text through libcsv and writes rows back as lines. Parsing each line on its own keeps
 * a quoted cell from running into the next line, and makes the row count the line number for
 * errors.
 */
#include "platform/formats/csv.h"

#include <csv.h>
#include <fmt/format.h>

#include <memory>

#include "platform/formats/text.h"
#include "platform/formats/utf8.h"

namespace dw {
namespace {

void add_cell(void* bytes, std::size_t size, void* row) {
    static_cast<csv_row*>(row)->emplace_back(std::string_view(static_cast<const char*>(bytes), size));
}

}  // namespace

std::vector<csv_row> parse_csv(std::string_view text, std::string_view name) {
    csv_parser parser;
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    const std::unique_ptr<csv_parser, decltype(&csv_free)> cleanup(&parser, csv_free);
    // libcsv would otherwise trim spaces and tabs around unquoted cells.
    csv_set_space_func(&parser, [](unsigned char) { return 0; });

    auto lines = split(strip_byte_order_mark(text), '\n');
    // A line end that closes the text starts no further row.
    if (lines.back().empty()) lines.pop_back();
    std::vector<csv_row> rows;
    for (std::string& line : lines) {
        if (line.ends_with('\r')) line.pop_back();
        csv_row& row = rows.emplace_back();
        // csv_parse stops short at a stray quote. csv_fini hands over the last cell, fails on an
        // open quote and resets the parser for the next line.
        if (csv_parse(&parser, line.data(), line.size(), add_cell, nullptr, &row) != line.size() ||
            csv_fini(&parser, add_cell, nullptr, &row) != 0) {
            throw format_error(
                fmt::format("{}:{}: stray or unclosed quote (quote the whole cell and double the "
                            "quotes inside it)",
                            name, rows.size()));
        }
    }
    return rows;
}

std::string csv_line(const csv_row& row) {
    csv_row cells = row;
    for (std::string& cell : cells) {
        // The cell a"b is written as "a""b".
        if (cell.find_first_of(",\"") != std::string::npos) cell = '"' + replace_all(cell, "\"", "\"\"") + '"';
    }
    return join(cells, ",") + '\n';
}

}  // namespace dw
