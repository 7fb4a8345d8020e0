/*
 * Checks the CSV tables during a bake and reports faults at the source file and line they come
 * from. The sources are first merged into one table per path; then each declared table has its
 * header compared and its rows read, which fills the shared records. References are followed only
 * after that, because a row may name a text or row from a table that is read later. Checks written
 * for particular tables come last, and those that depend on a header run only where it was found
 * right.
 */
#include "../check.h"
#include "table_sources.h"

#include "core/data/reader/table_registry.h"
#include "platform/assets/assets.h"
#include "platform/formats/files.h"
#include "platform/formats/text.h"

#include <fmt/format.h>

#include <map>
#include <set>

namespace dw {
namespace {

constexpr std::string_view k_update_texts = "update/t_lang_update";

/// The numbers of the "{0}" placeholders in a text.
std::set<char> placeholders(std::string_view text) {
    // A set ignores order and repeats, so "{0} of {1}" and "{1}: {0}, {0}" count as the same. Only
    // the digit straight after the brace is looked at.
    std::set<char> numbers;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '{' && text[i + 1] >= '0' && text[i + 1] <= '9') numbers.insert(text[i + 1]);
    return numbers;
}

/// Reads the table sources with the game's own declarations and follows every reference in them.
class table_check {
public:
    explicit table_check(check_context& context) : m_context(context) {}

    void run() {
        merge_sources();
        for (const table_definition& definition : table_definitions()) {
            // Looking up a path that no source has adds an empty table, which check_header() then
            // reports as missing.
            const merged_table& table = m_tables[definition.path()];
            if (check_header(definition, table)) check_rows(definition, table);
        }
        for (const table_definition& definition : table_definitions()) check_links(definition);
        check_wordings(m_tables[std::string(k_update_texts)]);
        // The guard keeps a table with a missing or wrong header away from checks that look up
        // columns by name.
        if (m_readable.contains("t_main_chapter")) check_stages(m_tables["config/t_main_chapter"]);
        if (m_readable.contains("t_chest_pro")) check_thresholds(m_tables["config/t_chest_pro"]);
        for (const char* tiles : {"t_tile", "t_ore_tile"})
            if (m_readable.contains(tiles)) check_tile_models(m_tables["config/" + std::string(tiles)]);
    }

private:
    void error(const merged_table& table, std::size_t y, std::string_view message) {
        // Origins run parallel to the merged rows, so a row number leads back to the file and line
        // it was written on. Row 0 is the header.
        m_context.error(table.m_origins[y].m_file, table.m_origins[y].m_line, message);
    }

    void merge_sources() {
        // Several files may belong to one table, so they are grouped by table before merging.
        std::map<std::string, std::vector<std::string>> sources;
        for (const std::string& file : list_files(m_context.m_content_folder))
            if (file.ends_with(".csv")) sources[table_of(file)].push_back(file);
        for (const auto& [path, files] : sources) {
            const merged_table& table = m_tables[path] = merge_table(
                files, [&](const std::string& file) { return read_file(m_context.m_content_folder / file).value(); });
            // Ids are gathered before any header is checked, so references to a table still
            // resolve when its header is wrong.
            for (const csv_row& row : table.m_rows) m_ids[path].insert(row.front());
        }
        // Whatever may name a mission may name a daily one.
        m_ids["config/t_mission"].merge(m_ids["config/t_daily_task"]);
    }

    bool check_header(const table_definition& definition, const merged_table& table) {
        if (table.m_rows.empty()) {
            m_context.error(definition.path() + ".csv", 1, "the table is missing");
            return false;
        }
        const csv_row& header = table.m_rows.front();
        for (const column_info& column : definition.columns()) {
            // Each declared column must stand at its own index under its own name; columns beyond
            // the declared ones are allowed. The check stops at the first mismatch, as one
            // inserted column would shift those after it too.
            if (column.m_index < std::ssize(header) && header[column.m_index] == column.m_name) continue;
            error(table, 0, fmt::format("column {} must be '{}'", column.m_index, column.m_name));
            return false;
        }
        // The set holds a view of the name, so the definition's name must outlive this object.
        m_readable.insert(definition.m_name);
        return true;
    }

    void check_rows(const table_definition& definition, const merged_table& table) {
        cvs grid;
        grid.load(definition.path(), table.text());
        // Hands each text key back unchanged, so the rows are read without any translation.
        const translator keep_keys = [](const std::string& key) { return key; };
        // The three language tables are one dictionary.
        auto& first_rows = m_first_rows[definition.m_is_language ? "texts" : definition.m_name];
        for (int y = 1; y < grid.rows(); ++y) {
            // The try block sits inside the loop, so a row that cannot be read is reported and the
            // next rows are still checked.
            try {
                table_row row(grid, y, keep_keys);
                const std::string key = definition.m_read(row, m_records);
                if (key.empty()) continue;
                // try_emplace leaves an existing entry alone, so a third copy of a key is also
                // reported against the first.
                const auto [first, is_new] = first_rows.try_emplace(key, table.m_origins[y]);
                if (!is_new)
                    error(
                        table, y,
                        fmt::format("the key {} is already at {}:{}", key, first->second.m_file, first->second.m_line));
            } catch (const table_error& fault) {
                error(table, y, fmt::format("{}: {}", table.m_rows[0][fault.m_column], fault.m_reason));
            }
        }
        if (definition.m_is_language) check_wordings(table);
    }

    /// Every key is worded in every language, with the same placeholders.
    void check_wordings(const merged_table& table) {
        for (std::size_t y = 1; y < table.m_rows.size(); ++y) {
            const csv_row& row = table.m_rows[y];
            // Column 0 is the key and column 1 sets the placeholders for the others: with "{0}
            // gold" in column 1, a plain "gold" in column 2 is an error.
            for (std::size_t x = 1; x < row.size(); ++x) {
                if (row[x].empty())
                    error(table, y, fmt::format("'{}' has no {} text", row[0], table.m_rows[0][x]));
                else if (placeholders(row[x]) != placeholders(row[1]))
                    error(table, y, fmt::format("the texts of '{}' differ in their placeholders", row[0]));
            }
        }
    }

    // A name that is not in the header yields the header's width, which is no valid column, so
    // callers must ask for one that exists.
    static std::size_t column_of(const merged_table& table, std::string_view name) {
        return std::ranges::find(table.m_rows.front(), name) - table.m_rows.front().begin();
    }

    std::string place(const merged_table& table, std::size_t y) const {
        return fmt::format("{}:{}", table.m_origins[y].m_file, table.m_origins[y].m_line);
    }

    /// The chapter wheel and the camp find a stage by its chapter and stage, so two rows may not share them.
    void check_stages(const merged_table& table) {
        const std::size_t chapter = column_of(table, "chapter_id");
        const std::size_t stage = column_of(table, "chapter_stage");
        std::map<std::pair<std::string, std::string>, std::size_t> first_rows;
        for (std::size_t y = 1; y < table.m_rows.size(); ++y) {
            const csv_row& row = table.m_rows[y];
            // The pair is compared as written, not as numbers. The map keeps the first row for
            // each pair, so later copies are all reported against that one.
            const auto [first, is_new] = first_rows.try_emplace({row[chapter], row[stage]}, y);
            if (is_new) continue;
            error(table, y,
                  fmt::format(
                      "chapter {}, stage {} is also row {} at {}; each map needs a chapter and stage of its own",
                      row[chapter], row[stage], table.m_rows[first->second].front(), place(table, first->second)));
        }
    }

    /// A roll from 0 to 1 goes to the lowest threshold at or above it, so one above 1 or not above 0 never drops, and
    /// the rows of a drop table go from its rarest up, where a reader can see how the chances share out.
    void check_thresholds(const merged_table& table) {
        // Thresholds of 0.1, 0.4 and 1 pass and give chances of 0.1, 0.3 and 0.6: a roll of 0.3
        // goes to the 0.4 row.
        const std::size_t threshold = column_of(table, "pro");
        std::map<std::string, std::size_t> last_rows;
        for (std::size_t y = 1; y < table.m_rows.size(); ++y) {
            const csv_row& row = table.m_rows[y];
            // A cell that is not a number counts as 0, so the next test reports it.
            const float pro = parse_float(row[threshold]).value_or(0);
            if (pro <= 0 || pro > 1) {
                error(table, y,
                      fmt::format("pro: {} is not above 0 and at most 1, so the row never drops", row[threshold]));
                // A row out of range is not remembered, so the next row is compared with the last
                // one in range.
                continue;
            }
            // Each drop table has its own last row, so rows of different tables may be mixed.
            const auto [last, is_new] = last_rows.try_emplace(row.front(), y);
            if (is_new) continue;
            const std::string& before = table.m_rows[last->second][threshold];
            if (pro < parse_float(before).value_or(0)) {
                error(table, y,
                      fmt::format("pro: {} is below the {} of the row before it of drop table {}, at {}; a table's "
                                  "rows go from the rarest up",
                                  row[threshold], before, row.front(), place(table, last->second)));
            }
            // Moves on even after an error, so each row is held against its direct predecessor:
            // 0.5, 0.2, 0.3 gives one error, at 0.2.
            last->second = y;
        }
    }

    /// A tile with `rand` variants is drawn with one of "res_0" up to "res_" and the last of them, else with "res".
    void check_tile_models(const merged_table& table) {
        const std::size_t model = column_of(table, "res");
        const std::size_t variants = column_of(table, "rand");
        for (std::size_t y = 1; y < table.m_rows.size(); ++y) {
            const csv_row& row = table.m_rows[y];
            if (is_blank(row[model])) continue;
            const int count = parse_int(row[variants]).value_or(0);
            // The loop runs at least once. A `rand` of 3 looks for "_0", "_1" and "_2"; a blank,
            // unreadable or zero one looks for the plain name.
            for (int i = 0; i < std::max(count, 1); ++i) {
                const std::string path = count > 0 ? fmt::format("{}_{}", row[model], i) : row[model];
                if (!m_context.m_assets.exists(path)) error(table, y, fmt::format("res: there is no asset '{}'", path));
            }
        }
    }

    void check_links(const table_definition& definition) {
        // Column indexes can be relied on only where the header was right.
        if (!m_readable.contains(definition.m_name)) return;
        const merged_table& table = m_tables[definition.path()];
        for (const column_info& column : definition.columns()) {
            if (column.m_link.m_kind == column_link::kind::none) continue;
            for (std::size_t y = 1; y < table.m_rows.size(); ++y) {
                const std::vector<std::string> pieces = split(table.m_rows[y][column.m_index], '|');
                // Only the first piece of each group is a reference: with a stride of 2,
                // "12|5|13|1" follows 12 and 13. The stride must be at least 1, or the loop would
                // never advance.
                for (std::size_t i = 0; i < pieces.size(); i += column.m_link.m_stride) {
                    // A blank piece refers to nothing and is no error.
                    const std::string problem = is_blank(pieces[i]) ? "" : follow(column.m_link, pieces[i]);
                    if (!problem.empty()) error(table, y, column.m_name + ": " + problem);
                }
            }
        }
    }

    /// What is wrong with a reference; empty when it resolves.
    std::string follow(const column_link& link, const std::string& value) {
        switch (link.m_kind) {
            case column_link::kind::text_key:
                // These keys come from the records that check_rows() filled, so the language
                // tables must have been read by now.
                return m_records.m_languages_s.contains(value) ? "" : "there is no text '" + value + "'";
            case column_link::kind::asset:
                if (m_context.m_assets.exists(std::string(link.m_folder) + value)) return "";
                return fmt::format("there is no asset '{}{}'", link.m_folder, value);
            case column_link::kind::row_id:
                // A table without sources gets an empty set here, so a reference into it is
                // reported as a missing row.
                if (m_ids["config/" + std::string(link.m_table)].contains(value)) return "";
                return fmt::format("{} has no row {}", link.m_table, value);
            // check_links() skips such columns, so this case only completes the switch.
            case column_link::kind::none: break;
        }
        return "";
    }

    check_context& m_context;
    // Keyed by path without extension, as in "config/t_tile". References into the map stay valid
    // when a lookup adds another table.
    std::map<std::string, merged_table> m_tables;
    std::map<std::string, std::set<std::string>> m_ids;  ///< Each table's first column.
    std::set<std::string_view> m_readable;               ///< Those whose header is right.
    // For each table, the place where each key was first seen; the language tables share the entry
    // "texts".
    std::map<std::string_view, std::map<std::string, merged_table::origin>> m_first_rows;
    config_tables m_records;
};

// Each run builds its own table_check, so no tables or keys carry over from an earlier one.
const bake_check k_check(
    "tables", [](check_context& context) { table_check(context).run(); }, bake_check::order::underlying);

}  // namespace
}  // namespace dw
