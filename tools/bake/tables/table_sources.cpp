/*
 * Joins the CSV sources of one table into a single CSV as a bake step. The same path rule groups
 * the sources and names the output, so both change together. The merge gets its reader as a
 * parameter and throws at the first mismatch, before anything is written.
 */
#include "table_sources.h"

#include "../step.h"

#include <fmt/format.h>

namespace dw {
namespace {

void bake_table(bake_job& job) {
    const merged_table table = merge_table(job.sources(), [&](const std::string& source) { return job.read(source); });
    job.write(table_of(job.source()) + ".csv", table.text());
}

const bake_step_registration k_step({.m_extension = "csv", .m_version = 1, .m_run = bake_table, .m_group = table_of});

}  // namespace

std::string table_of(const std::string& source) {
    const std::filesystem::path file(source);
    // Only the nearest folder counts: "config/t_item/ore/a.csv" belongs to "config/t_item/ore/a".
    const bool is_topic = file.parent_path().filename().string().starts_with("t_");
    return (is_topic ? file.parent_path() : file.parent_path() / file.stem()).generic_string();
}

std::string merged_table::text() const {
    std::string text;
    for (const csv_row& row : m_rows) text += csv_line(row);
    return text;
}

merged_table merge_table(const std::vector<std::string>& sources,
                         const std::function<std::string(const std::string& source)>& read) {
    merged_table table;
    for (const std::string& source : sources) {
        int line = 0;
        for (csv_row& row : parse_csv(read(source), source)) {
            // Counted before blank rows are skipped, so they still take up a number.
            ++line;
            if (row.empty()) continue;
            if (!table.m_rows.empty()) {
                // This reference must not outlive the block, as the push_back below may move the
                // rows.
                const csv_row& header = table.m_rows.front();
                if (line == 1 && row == header) continue;
                if (line == 1)
                    throw format_error(
                        fmt::format("{}:1: the header differs from that of {}", source, table.m_origins[0].m_file));
                if (row.size() != header.size())
                    throw format_error(
                        fmt::format("{}:{}: {} cells, but the header has {}", source, line, row.size(), header.size()));
            }
            table.m_rows.push_back(std::move(row));
            // Grows in step with m_rows, so index 0 is the origin of the header, which the error
            // above names.
            table.m_origins.push_back({source, line});
        }
    }
    return table;
}

}  // namespace dw
