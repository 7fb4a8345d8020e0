#pragma once

#include "platform/formats/csv.h"

#include <string>
#include <vector>

namespace dw {

/// A malformed table. Rows and columns count from 0, and the header is row 0.
class table_error : public format_error {
public:
    table_error(std::string table, int row, int column, std::string reason);

    std::string m_table;
    int m_row;
    int m_column;
    std::string m_reason;
};

/// One table as a grid of cells, addressed by row `y` and column `x`. It knows nothing of what the cells mean.
/// Every getter throws `table_error` for a cell that is missing or is not of its kind.
class cvs {
public:
    /// Replaces the grid with the table `text`; `file` names it in errors.
    void load(std::string file, std::string_view text);

    int rows() const { return static_cast<int>(m_grid.size()); }

    /// "0" for an empty cell.
    const std::string& get(int y, int x) const;
    int get_int(int y, int x) const;
    double get_number(int y, int x) const;

    /// The cell split at '|'; an empty cell is an empty list.
    std::vector<std::string> gets(int y, int x) const;
    std::vector<int> get_ints(int y, int x) const;
    std::vector<float> get_floats(int y, int x) const;

    /// A piece of the cell at (y, x) as a number.
    int int_in(int y, int x, std::string_view piece) const;
    float float_in(int y, int x, std::string_view piece) const;

    [[noreturn]] void fail(int y, int x, std::string reason) const;

    std::vector<csv_row> m_grid;

private:
    const std::string& cell(int y, int x) const;

    std::string m_file;
};

}  // namespace dw
