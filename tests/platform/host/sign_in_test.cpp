#include <fmt/format.h>
#include <unistd.h>

#include "core/data/game_data.h"
#include "core/game.h"
#include "platform/formats/files.h"
#include "platform/store/secrets.h"
#include "platform/store/store.h"
#include "player/player.h"
#include "support/camp_test.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

using sign_in = camp_test;

/// What the sign-in used to be made of: facts that every user of the machine can read.
std::string derived_from_the_machine(std::string_view purpose) {
    return hash_token(fmt::format("deepwick {} {} {}", purpose, read_file("/etc/machine-id").value_or(""), getuid()));
}

TEST_F(sign_in, is_a_sealed_secret_of_the_data_folder_that_outlasts_a_damaged_store) {
    const std::string address = profile().m_uid;
    const std::string token = profile().m_password;
    EXPECT_THAT(address, testing::MatchesRegex("player-[0-9a-f]{16}@localhost"));
    EXPECT_THAT(token, testing::MatchesRegex("[0-9a-f]{64}"));
    EXPECT_NE(token, derived_from_the_machine("token"));
    EXPECT_THAT(address, testing::Not(testing::HasSubstr(derived_from_the_machine("address").substr(0, 8))));

    // The game's own files; the local server beside them is another machine's.
    const fs::path folder = m_driver.options().m_data_dir;
    for (const std::string& file : list_files(folder)) {
        if (file.starts_with("server/")) continue;
        const std::string bytes = read_file(folder / file).value_or("");
        EXPECT_EQ(bytes.find(token), std::string::npos) << file;
        EXPECT_EQ(bytes.find(address), std::string::npos) << file;
    }

    // With the store's entries lost, the same sign-in still finds the cloud save.
    m_driver.play("post test_levelup,7\nsave");
    const int level = profile().hero().m_level;
    m_driver.quit();
    write_file(folder / "store.db", "not a store at all, only a damaged file");
    m_driver.restart();
    m_driver.claim_errors("The store cannot be read");
    m_driver.log_in();
    EXPECT_EQ(profile().m_uid, address);
    EXPECT_EQ(profile().m_password, token);
    EXPECT_EQ(profile().hero().m_level, level);
}

}  // namespace
}  // namespace dw
