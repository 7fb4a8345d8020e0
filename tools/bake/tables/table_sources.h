#pragma once

#include "platform/formats/csv.h"

#include <functional>
#include <string>
#include <vector>

namespace dw {

/// The asset that a CSV source belongs to: "config/t_item" for "config/t_item.csv" and for "config/t_item/ores.csv".
std::string table_of(const std::string& source);

/// A table put together from its source files, each row remembering where it was written.
struct merged_table {
    struct origin {
        std::string m_file;
        int m_line = 0;
    };

    std::vector<csv_row> m_rows;  ///< The header, then every file's rows.
    std::vector<origin> m_origins;

    std::string text() const;
};

/// Joins the files in name order, leaving out blank lines. Throws `format_error`, naming file and line, when a header
/// differs from the first or a row is not as wide as its header.
merged_table merge_table(const std::vector<std::string>& sources,
                         const std::function<std::string(const std::string& source)>& read);

}  // namespace dw
