#include <gmock/gmock.h>

#include "bake/check.h"
#include "platform/formats/files.h"
#include "platform/formats/text.h"
#include "support/temp_folder.h"

namespace dw {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

/// `table` with the third field of the row that starts with `start` set to `value`.
std::string with_value(std::string table, std::string_view start, std::string_view value) {
    const size_t row = table.find(start);
    const size_t at = table.find(',', row + start.size()) + 1;
    return table.replace(at, table.find(',', at) - at, value);
}

/// The smithing check's findings on the built content, with one of its tables edited.
std::vector<std::string> smithing_faults(const std::string& table,
                                         const std::function<std::string(std::string)>& edit) {
    const std::filesystem::path built = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content";
    temp_folder baked;
    std::filesystem::copy(built / "loose", baked / "loose", std::filesystem::copy_options::recursive);
    const std::filesystem::path edited = baked / "loose/config" / (table + ".csv");
    write_file(edited, edit(read_file(edited).value()));
    std::vector<std::string> faults;
    for (std::string& each : run_checks(std::filesystem::path(DEEPWICK_SOURCE_DIR) / "content", baked.m_path))
        if (each.find("raises no shown attribute") != std::string::npos) faults.push_back(std::move(each));
    return faults;
}

TEST(smithing_check, names_the_row_of_a_piece_whose_enhance_level_shows_no_rise) {
    EXPECT_THAT(smithing_faults("t_enhance", [](std::string table) { return table; }), IsEmpty());

    // Level 3 worth no more than level 2: every piece's +1 to +2 shows the same numbers on both sides.
    const auto flat =
        smithing_faults("t_enhance", [](std::string table) { return with_value(table, "\n3,", "1.125"); });
    EXPECT_THAT(flat, Contains(AllOf(StartsWith("config/t_item/equipment.csv:"), HasSubstr("(4010013)"),
                                     HasSubstr("+1 to +2"))));
    EXPECT_THAT(flat, Not(Contains(HasSubstr("slot"))));  // slots grow by another column
}

TEST(smithing_check, names_a_star_and_a_slot_level_that_show_no_rise) {
    // A second star worth no more than the first.
    const auto flat_star =
        smithing_faults("t_star", [](std::string table) { return with_value(table, "\n2,", "1.15"); });
    EXPECT_THAT(flat_star, Contains(AllOf(StartsWith("config/t_item/equipment.csv:"), HasSubstr("1 to 2 stars"))));
    EXPECT_THAT(flat_star, Not(Contains(HasSubstr("+1 to +2"))));

    // A slot's third level no higher than its second: the parts level is the row's last column.
    const auto flat_slot = smithing_faults("t_enhance", [](std::string table) {
        const size_t row = table.find("\n4,");
        const size_t last = table.find('\n', row + 1) - 1;
        return table.replace(last, 1, "2");
    });
    EXPECT_THAT(flat_slot, Contains(AllOf(StartsWith("config/t_enhance.csv:"), HasSubstr("slot 4 +2 to +3"))));
}

}  // namespace
}  // namespace dw
