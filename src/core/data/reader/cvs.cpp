/*
 * Holds a parsed table and turns its cells into text, numbers and lists on request. Every read
 * goes through cell(), which checks the position, and a cell of the wrong kind ends in fail(),
 * which adds the table's name to the position and throws.
 */
#include "core/data/reader/cvs.h"

#include "platform/base/log.h"
#include "platform/formats/text.h"

#include <fmt/format.h>

namespace dw {

// The base class is initialised before the members, so the message is formatted while table and
// reason still hold their text.
table_error::table_error(std::string table, int row, int column, std::string reason)
    : format_error(fmt::format("{}: row {}, column {}: {}", table, row, column, reason)),
      m_table(std::move(table)),
      m_row(row),
      m_column(column),
      m_reason(std::move(reason)) {}

void cvs::load(std::string file, std::string_view text) {
    m_file = std::move(file);
    // Parsing names the table through m_file, since file has been moved from by now.
    m_grid = parse_csv(text, m_file);
}

void cvs::fail(int y, int x, std::string reason) const { throw table_error(m_file, y, x, std::move(reason)); }

const std::string& cvs::cell(int y, int x) const {
    if (y >= rows()) fail(y, x, "the table has no such row");
    if (x >= std::ssize(m_grid[y])) fail(y, x, fmt::format("the row has only {} cells", m_grid[y].size()));
    return m_grid[y][x];
}

const std::string& cvs::get(int y, int x) const {
    // Static, because get() returns a reference that must outlive the call.
    static const std::string k_zero = "0";
    const std::string& text = cell(y, x);
    return text.empty() ? k_zero : text;
}

int cvs::int_in(int y, int x, std::string_view piece) const {
    const auto value = parse_int(piece);
    if (!value) fail(y, x, fmt::format("{} is not an integer", excerpt(piece)));
    return *value;
}

float cvs::float_in(int y, int x, std::string_view piece) const {
    const auto value = parse_float(piece);
    if (!value) fail(y, x, fmt::format("{} is not a number", excerpt(piece)));
    return *value;
}

int cvs::get_int(int y, int x) const { return int_in(y, x, get(y, x)); }

double cvs::get_number(int y, int x) const {
    const auto value = parse_double(get(y, x));
    if (!value) fail(y, x, fmt::format("{} is not a number", excerpt(get(y, x))));
    return *value;
}

std::vector<std::string> cvs::gets(int y, int x) const {
    // Uses cell() and not get(), which would turn an empty cell into the list "0".
    const std::string& text = cell(y, x);
    return text.empty() ? std::vector<std::string>() : split(text, '|');
}

std::vector<int> cvs::get_ints(int y, int x) const {
    std::vector<int> values;
    for (const std::string& piece : gets(y, x)) {
        // Logs the position first, because int_in() throws on the same piece.
        if (!parse_int(piece)) log_error("第{}行第{}列", y, x);
        values.push_back(int_in(y, x, piece));
    }
    return values;
}

std::vector<float> cvs::get_floats(int y, int x) const {
    std::vector<float> values;
    for (const std::string& piece : gets(y, x)) values.push_back(float_in(y, x, piece));
    return values;
}

}  // namespace dw
