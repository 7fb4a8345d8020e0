#pragma once

#include "core/data/config_tables.h"
#include "core/data/reader/table_row.h"

#include <span>

namespace dw {

/// One config table: its name, and where its rows go.
struct table_definition {
    std::string_view m_name;
    /// Reads one row into the tables and answers its key, which is empty in a table without keys.
    std::string (*m_read)(table_row& row, config_tables& tables);
    /// The language tables are read from their header row on.
    bool m_is_language = false;

    std::string path() const { return "config/" + std::string(m_name); }
    /// The columns that are read, from left to right.
    std::vector<column_info> columns() const;
};

/// Every table, in loading order: the language tables come first because the others are translated as they load.
std::span<const table_definition> table_definitions();

/// Answers the text of the table at an asset path, or throws.
using table_source = std::function<std::string(const std::string& path)>;

/// Reads every table, with the texts of column `language`. Throws `format_error` at the first malformed one.
config_tables read_tables(const table_source& source, int language);

/// Adds every row of a language table, its header included.
void read_language_table(const cvs& table, keyed_table<std::string, s_t_language>& texts);

/// The wording of a key, its spaces made unbreakable; a missing key comes back as it is.
std::string translate(const keyed_table<std::string, s_t_language>& texts, int language, const std::string& key);

}  // namespace dw
