// The content check follows the references within the content. These follow the ones that the code makes.

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/formats/files.h"
#include "platform/formats/text.h"

namespace dw {
namespace {

const std::filesystem::path k_root = DEEPWICK_SOURCE_DIR;

/// The first cell of each row in the table sources whose paths start with one of these.
std::set<std::string> keys_of(std::initializer_list<std::string_view> tables) {
    std::set<std::string> keys;
    for (const std::string& file : list_files(k_root / "content")) {
        const auto starts_it = [&](std::string_view table) { return file.starts_with(table); };
        if (!file.ends_with(".csv") || std::ranges::none_of(tables, starts_it)) continue;
        for (const std::string& row : split(read_file(k_root / "content" / file).value(), '\n'))
            keys.insert(row.substr(0, row.find(',')));
    }
    return keys;
}

/// Expects a key for whatever the pattern's last group catches in the game's code. Only lines with the hint are tried.
void expect_rows(const std::set<std::string>& keys, std::string_view hint, const std::string& pattern) {
    const std::regex naming(pattern);
    int found = 0;
    for (const std::string& file : list_files(k_root / "src")) {
        if (file.starts_with("platform/") || file.starts_with("local_server/")) continue;
        for (const std::string& line : split(read_file(k_root / "src" / file).value(), '\n')) {
            if (line.find(hint) == std::string::npos || trim(line).starts_with("//")) continue;
            for (std::sregex_iterator match(line.begin(), line.end(), naming), end; match != end; ++match, ++found)
                EXPECT_TRUE(keys.contains((*match)[match->size() - 1])) << file << ": " << match->str();
        }
    }
    EXPECT_GT(found, 0) << "nothing is written like " << pattern << " any more";
}

TEST(rows_that_the_code_names, texts) {
    const auto texts = keys_of({"config/t_lang", "config/t_localization", "update/t_lang_update"});
    expect_rows(texts, "(\"", R"-(\b(tr|tr_with|refuse(<\w+>)?|get_t_language\w*)\("([^"]+)"[,)])-");
    expect_rows(texts, "\"100", R"-("(100\d{3})")-");
    expect_rows(texts, "\"t_", R"-("(t_\w+_\d+)")-");
}

TEST(rows_that_the_code_names, sounds) {
    const auto sounds = keys_of({"config/t_sound"});
    expect_rows(sounds, "sound", R"((k_sound_\w+ = |_sound = |play_sound\()(\d+))");
}

TEST(rows_that_the_code_names, constants) {
    expect_rows(keys_of({"config/t_const"}), "get_const", R"-(get_const\w*\("(\w+)")-");
}

/// Which table is meant cannot be told from the code, but an id that none of them has is wrong in any case.
TEST(rows_that_the_code_names, items_gifts_units_and_the_like) {
    std::set<std::string> ids = keys_of({"config/"});
    ids.insert("180000");  // eighteen years, as the difference of two dates written yyyyMMdd
    expect_rows(ids, "constexpr int", R"(constexpr int \w+ = (\d{6,});)");
}

}  // namespace
}  // namespace dw
