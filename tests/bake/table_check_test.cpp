#include <fmt/format.h>
#include <gmock/gmock.h>

#include "bake/check.h"
#include "platform/formats/files.h"
#include "support/temp_folder.h"

namespace dw {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

const std::filesystem::path k_sources = std::filesystem::path(DEEPWICK_SOURCE_DIR) / "content";

/// The findings of the checks on a copy of the table sources with `edit` made to one file's text, among those that
/// name that file; the other checks find the rest of the content missing, which is not what is asked here.
std::vector<std::string> table_faults(const std::string& file, const std::function<std::string(std::string)>& edit) {
    const std::filesystem::path built = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content";
    temp_folder content;
    for (const char* folder : {"config", "update"})
        std::filesystem::copy(k_sources / folder, content / folder, std::filesystem::copy_options::recursive);
    write_file(content / file, edit(read_file(content / file).value()));
    std::vector<std::string> faults;
    for (std::string& each : run_checks(content.m_path, built))
        if (each.starts_with(file)) faults.push_back(std::move(each));
    return faults;
}

std::vector<std::string> chapter_faults(const std::function<std::string(std::string)>& edit) {
    return table_faults("config/t_main_chapter/chapters.csv", edit);
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

/// The table with the idle chests of the stage `id` set to `tables`.
std::string with_idle_chests(std::string table, std::string_view id, std::string_view tables) {
    size_t at = table.find(fmt::format("\n{},", id)) + 1;
    for (int column = 0; column < 18; ++column) at = table.find(',', at) + 1;
    return table.replace(at, table.find(',', at) - at, tables);
}

TEST(table_check, names_the_row_of_idle_chests_that_are_no_drop_table) {
    EXPECT_THAT(chapter_faults([](std::string table) { return table; }), IsEmpty());

    // Item ids where drop tables belong: gold and a key are items, and 1040500 is a table.
    const auto faults = chapter_faults(
        [](std::string table) { return with_idle_chests(std::move(table), "3", "1000100|1040500|8010001"); });
    EXPECT_THAT(faults, ElementsAre(AllOf(StartsWith("config/t_main_chapter/chapters.csv:4:"),
                                          HasSubstr("item: t_chest_pro has no row 1000100")),
                                    HasSubstr("no row 8010001")));
}

// Copying the first chapter's row for a new map made a second chapter 1, stage 1: the camp's chapter wheel then opened
// on a locked chapter.
TEST(table_check, refuses_two_stages_of_one_chapter_and_stage_naming_both_rows) {
    const auto faults = chapter_faults([](std::string table) {
        const size_t row = table.find("\n2,1,1,") + 1;
        return table + "9,1,1,proving_ground" + table.substr(row + 21, table.find('\n', row) - row - 21) + "\n";
    });
    EXPECT_THAT(faults, ElementsAre(AllOf(StartsWith("config/t_main_chapter/chapters.csv:9:"),
                                          HasSubstr("chapter 1, stage 1 is also row 2 at "
                                                    "config/t_main_chapter/chapters.csv:3"))));
}

// A number where a map's name belongs passed, and the game found no "map/8" only when the chapter was entered.
TEST(table_check, follows_a_map_name_to_its_map) {
    const auto faults =
        chapter_faults([](std::string table) { return replaced(table, "\n3,2,1,wardens_hold,", "\n3,2,1,8,"); });
    EXPECT_THAT(faults, ElementsAre(AllOf(StartsWith("config/t_main_chapter/chapters.csv:4:"),
                                          HasSubstr("map_id: there is no asset 'map/8'"))));
}

// A vein of two variants is drawn with "tile/ore/gold_0" or "tile/ore/gold_1"; the name alone is no model.
TEST(table_check, follows_a_tile_model_to_each_of_its_variants) {
    const auto faults = table_faults("config/t_ore_tile/veins.csv", [](std::string table) {
        return replaced(table, "\n1001,gold,0,1,0,tile/ore/gold,2", "\n1001,gold,0,1,0,tile/ore/gol,2");
    });
    EXPECT_THAT(faults, ElementsAre(HasSubstr(":2: res: there is no asset 'tile/ore/gol_0'"),
                                    HasSubstr(":2: res: there is no asset 'tile/ore/gol_1'")));
}

// A roll goes to the lowest threshold at or above it, from 0 to 1: a row beyond 1 never drops, nor does one at 0.
TEST(table_check, names_a_drop_threshold_outside_its_range_or_below_the_row_before_it) {
    const std::string file = "config/t_chest_pro/chests.csv";
    EXPECT_THAT(table_faults(file, [](std::string table) { return table; }), IsEmpty());
    const struct {
        const char* m_from;
        const char* m_to;
        const char* m_finding;
    } k_cases[] = {
        {"1040100,0.35,", "1040100,1.08,", ":4: pro: 1.08 is not above 0 and at most 1"},
        {"1040100,0.08,3000800", "1040100,0,3000800", ":2: pro: 0 is not above 0 and at most 1"},
        {"1040100,0.35,", "1040100,0.05,",
         ":4: pro: 0.05 is below the 0.08 of the row before it of drop table 1040100"},
    };
    for (const auto& each : k_cases) {
        EXPECT_THAT(table_faults(file, [&](std::string table) { return replaced(table, each.m_from, each.m_to); }),
                    ElementsAre(HasSubstr(each.m_finding)))
            << each.m_to;
    }
}

// A word in a number column of one item broke the item table for every check that read it, and 1,500 of their
// complaints buried the one that named the cell.
TEST(table_check, a_fault_in_a_table_is_told_alone_at_its_source) {
    const std::filesystem::path built = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content";
    temp_folder content;
    temp_folder baked;
    for (const char* folder : {"config", "update"})
        std::filesystem::copy(k_sources / folder, content / folder, std::filesystem::copy_options::recursive);
    std::filesystem::copy(built / "loose", baked / "loose", std::filesystem::copy_options::recursive);
    const auto spoil = [](const std::filesystem::path& file) {
        write_file(file, replaced(read_file(file).value(), "icon/item_bone,,,,4,,,2,,,,,99,",
                                  "icon/item_bone,,,,4,,,2,,,,,many,"));
    };
    spoil(content / "config/t_item/materials.csv");
    spoil(baked / "loose/config/t_item.csv");
    EXPECT_THAT(run_checks(content.m_path, baked.m_path),
                ElementsAre(StartsWith("config/t_item/materials.csv:12: stack: 'many' is not an integer")));
}

}  // namespace
}  // namespace dw
