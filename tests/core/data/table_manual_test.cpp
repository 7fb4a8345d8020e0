/*
 * Compares the column listing in the content manual with one built from the table definitions.
 * With DEEPWICK_UPDATE_DOCS set, the test rewrites the listing instead and compares nothing.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/data/reader/table_registry.h"
#include "platform/formats/files.h"
#include "platform/formats/text.h"

namespace dw {
namespace {

// Notes only what differs from a plain integer: column 0 named id without a link gives just its
// number and name, while a link to rows adds an arrow and the table.
std::string describe(const column_info& column) {
    std::vector<std::string> notes;
    if (column.m_link.m_kind == column_link::kind::asset) {
        notes.emplace_back(column.m_kind == "text" ? "asset" : "assets");
        if (!column.m_link.m_folder.empty()) notes.push_back(fmt::format("in {}", column.m_link.m_folder));
    } else if (column.m_kind != "integer") {
        notes.emplace_back(column.m_kind);
    }
    if (column.m_link.m_kind == column_link::kind::row_id) notes.push_back(fmt::format("→ {}", column.m_link.m_table));
    return fmt::format("{} `{}`{}", column.m_index, column.m_name, notes.empty() ? "" : " (" + join(notes, " ") + ")");
}

std::string column_listing() {
    std::string text = "| table | columns |\n|---|---|\n";
    for (const table_definition& table : table_definitions()) {
        std::vector<std::string> columns;
        for (const column_info& column : table.columns()) columns.push_back(describe(column));
        text += fmt::format("| `{}` | {} |\n", table.m_name, join(columns, ", "));
    }
    return text;
}

TEST(table_manual, lists_the_columns_that_are_read) {
    const std::string file = DEEPWICK_SOURCE_DIR "/docs/content.md";
    const std::string marker = "<!-- columns -->\n";
    const std::string manual = read_file(file).value();
    // Everything before the marker is kept. Without a marker, find answers npos, the whole manual
    // is kept and the listing is added at its end, so the comparison fails.
    const std::string current = manual.substr(0, manual.find(marker)) + marker + column_listing();
    if (std::getenv("DEEPWICK_UPDATE_DOCS")) return write_file(file, current);
    EXPECT_EQ(manual, current);
}

}  // namespace
}  // namespace dw
