#include "platform/store/store.h"

#include <gmock/gmock.h>

#include "platform/formats/files.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

TEST(store, a_crash_keeps_exactly_what_was_flushed) {
    const temp_folder folder;
    store running(folder / "data");
    running.set("gone", "1");
    running.flush();
    running.erase_all();
    running.set("flag", "");
    running.flush();
    running.set("late", "1");
    fs::copy(folder / "data", folder / "crashed");

    const store recovered(folder / "crashed");
    EXPECT_TRUE(recovered.has("flag"));
    EXPECT_FALSE(recovered.has("gone"));
    EXPECT_FALSE(recovered.has("late"));
}

TEST(store, secrets_are_unreadable_without_the_private_key) {
    const temp_folder folder;
    store(folder.m_path).set_secret("password", "open sesame");
    for (const std::string& file : list_files(folder.m_path)) {
        EXPECT_THAT(*read_file(folder / file), testing::Not(testing::HasSubstr("sesame"))) << file;
    }
    EXPECT_EQ(fs::status(folder / "store.key").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(store(folder.m_path).get("password"), "open sesame");

    fs::remove(folder / "store.key");
    EXPECT_FALSE(store(folder.m_path).has("password"));
}

TEST(store, a_damaged_secret_is_ignored_and_the_rest_is_read) {
    const temp_folder folder;
    {
        store running(folder.m_path);
        running.set_secret("token", "abc");
        running.set("name", "Wick");
    }
    database(folder / "store.db").query("UPDATE entry SET value = 'not*base64' WHERE key = 'token'");
    const store reopened(folder.m_path);
    EXPECT_FALSE(reopened.has("token"));
    EXPECT_EQ(reopened.get("name"), "Wick");
}

TEST(store, one_game_to_a_folder) {
    const temp_folder folder;
    auto first = std::make_unique<store>(folder.m_path);
    EXPECT_THROW(store{folder.m_path}, fault);
    first = nullptr;
    EXPECT_NO_THROW(store{folder.m_path});
}

}  // namespace
}  // namespace dw
