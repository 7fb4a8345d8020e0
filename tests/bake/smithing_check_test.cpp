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

/// The smithing check's findings on the built tables, with `t_enhance` as given; the other checks find the rest of
/// the content missing, which is not what is asked here.
std::vector<std::string> smithing_faults(const std::function<std::string(std::string)>& edit_enhance) {
    const std::filesystem::path built = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content";
    temp_folder baked;
    std::filesystem::create_directories(baked / "loose");
    for (const char* folder : {"loose/config", "loose/update", "loose/version"})
        std::filesystem::copy(built / folder, baked / folder, std::filesystem::copy_options::recursive);
    const std::filesystem::path enhance = baked / "loose/config/t_enhance.csv";
    write_file(enhance, edit_enhance(read_file(enhance).value()));
    std::vector<std::string> faults;
    for (std::string& each : run_checks(std::filesystem::path(DEEPWICK_SOURCE_DIR) / "content", baked.m_path))
        if (each.find("raises no shown attribute") != std::string::npos) faults.push_back(std::move(each));
    return faults;
}

TEST(smithing_check, names_the_row_of_a_piece_whose_enhance_level_shows_no_rise) {
    EXPECT_THAT(smithing_faults([](std::string table) { return table; }), IsEmpty());

    // Level 3 worth no more than level 2: every piece's +1 to +2 shows the same numbers on both sides.
    const auto flat = smithing_faults([](std::string table) {
        const size_t row = table.find("\n3,2,");
        const size_t value = row + std::string_view("\n3,2,").size();
        return table.replace(value, table.find(',', value) - value, "1.125");
    });
    EXPECT_THAT(flat, Contains(AllOf(StartsWith("config/t_item/equipment.csv:"), HasSubstr("(4010013)"),
                                     HasSubstr("+1 to +2"))));
    EXPECT_THAT(flat, Not(Contains(HasSubstr("slot"))));  // slots grow by another column
}

}  // namespace
}  // namespace dw
