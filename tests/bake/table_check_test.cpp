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

/// The table check's findings on the chapters' table, with `edit` made to the table's text; the other checks find the
/// rest of the content missing, which is not what is asked here.
std::vector<std::string> chapter_faults(const std::function<std::string(std::string)>& edit) {
    const std::filesystem::path built = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content";
    temp_folder content;
    for (const char* folder : {"config", "update"})
        std::filesystem::copy(k_sources / folder, content / folder, std::filesystem::copy_options::recursive);
    const std::filesystem::path chapters = content / "config/t_main_chapter/chapters.csv";
    write_file(chapters, edit(read_file(chapters).value()));
    std::vector<std::string> faults;
    for (std::string& each : run_checks(content.m_path, built))
        if (each.starts_with("config/t_main_chapter/")) faults.push_back(std::move(each));
    return faults;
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

}  // namespace
}  // namespace dw
