/*
 * Checks what a store still holds after crashes, damage and reopening. Most cases write through
 * one store, let it close, change the files behind its back and open a second store on the same
 * folder. What cannot be read must be found again in a file of its own, byte for byte, while
 * whatever is still readable stays in use. The closing in between matters, because a folder takes
 * only one open store at a time.
 */
#include "platform/store/store.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>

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
    // An empty value is still an entry: has must answer true for it.
    running.set("flag", "");
    running.flush();
    running.set("late", "1");
    // The copy is taken while the store is open, so it holds what a crash at this moment would
    // leave. The whole folder is copied, since the state may be spread over more than one file.
    fs::copy(folder / "data", folder / "crashed");

    const store recovered(folder / "crashed");
    EXPECT_TRUE(recovered.has("flag"));
    EXPECT_FALSE(recovered.has("gone"));
    EXPECT_FALSE(recovered.has("late"));
}

TEST(store, secrets_are_unreadable_without_the_private_key) {
    const temp_folder folder;
    // The store is a temporary and closes at the end of this line, so the files are complete when
    // they are searched.
    store(folder.m_path).set_secret("password", "open sesame");
    for (const std::string& file : list_files(folder.m_path)) {
        EXPECT_THAT(read_file(folder / file).value_or(""), testing::Not(testing::HasSubstr("sesame"))) << file;
    }
    // Only the owner may read or write the key.
    EXPECT_EQ(fs::status(folder / "store.key").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(store(folder.m_path).get("password"), "open sesame");

    // Without its key the secret counts as absent; it is not handed out in its sealed form.
    fs::remove(folder / "store.key");
    EXPECT_FALSE(store(folder.m_path).has("password"));
}

// Goes by the names that list_files gives, which are relative to the folder.
std::vector<std::string> files_starting(const fs::path& folder, std::string_view start) {
    std::vector<std::string> found;
    for (const std::string& file : list_files(folder))
        if (file.starts_with(start)) found.push_back(file);
    return found;
}

/// An entry that cannot be had is kept in a file of its own before anything can overwrite it, and the rest is read.
TEST(store, an_entry_that_cannot_be_read_is_kept_aside) {
    struct damage {
        const char* m_name;
        const char* m_sql;
        const char* m_why;
    };
    // The first case marks a plain value as sealed, the second puts text that is no sealed value
    // in a secret's place, and the third grows a value to 8,388,609 characters, one more than 8
    // MiB.
    const damage cases[] = {
        {"sealed flag flipped", "UPDATE entry SET sealed = 1 WHERE key = 'save1'", "encrypted under another key"},
        {"sealed value changed", "UPDATE entry SET value = 'not*base64' WHERE key = 'token'", "encrypted"},
        {"larger than any save", "UPDATE entry SET value = printf('%.*c', 8388609, 'x') WHERE key = 'save1'",
         "larger than any entry"},
    };
    for (const damage& each : cases) {
        SCOPED_TRACE(each.m_name);
        const temp_folder folder;
        {
            // The inner block closes the store before the database is opened directly below.
            store running(folder.m_path);
            running.set_secret("token", "abc");
            running.set("save1", "<root level=\"30\"/>");
            running.set("name", "Wick");
        }
        std::string original;
        {
            database file(folder / "store.db");
            file.query(each.m_sql);
            // The statement itself tells which entry it damages, so that the right one is read
            // back.
            const bool on_save = std::string_view(each.m_sql).find("'save1'") != std::string_view::npos;
            // Read after the damage and before any store has seen it: this is the text that must
            // be kept.
            original = file.query("SELECT value FROM entry WHERE key = ?", {on_save ? "save1" : "token"})[0][0];
        }
        {
            store reopened(folder.m_path);
            // One bad entry must not cost the others.
            EXPECT_EQ(reopened.get("name"), "Wick");
            const auto kept = reopened.take_set_aside();
            ASSERT_EQ(kept.size(), 1u);
            // Taking the list empties it, so a caller hears of each kept file once.
            EXPECT_TRUE(reopened.take_set_aside().empty());
            EXPECT_EQ(read_file(kept[0]).value_or(""), original);
            // What is kept may have been a secret, so the file is closed to everyone but its
            // owner.
            EXPECT_EQ(fs::status(kept[0]).permissions(), fs::perms::owner_read | fs::perms::owner_write);
            // Both names are written anew, whichever was damaged, to show that the kept file does
            // not depend on the entry.
            reopened.set("save1", "<root level=\"1\"/>");
            reopened.set_secret("token", "new");
        }
        // The new values took the place of the old without touching what was kept.
        store again(folder.m_path);
        EXPECT_TRUE(again.take_set_aside().empty());
        EXPECT_EQ(again.get("save1"), "<root level=\"1\"/>");
        const auto entries = files_starting(folder.m_path, "entry-");
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(read_file(folder / entries[0]).value_or(""), original);
    }
}

TEST(store, a_damaged_store_file_is_kept_and_a_new_one_begun) {
    // Tells whether the entry hero can still be recovered after the damage.
    enum class e_keeps { nothing, the_name };
    struct damage {
        const char* m_name;
        std::function<void(std::string&)> m_apply;
        e_keeps m_keeps;
    };
    // The replacement for the header is 16 bytes long, so the file keeps its length and only its
    // signature is lost. The other two leave the beginning intact, where the recovery can still
    // find the earliest entries.
    const damage cases[] = {
        {"garbage in the header", [](std::string& bytes) { bytes.replace(0, 16, "not a store file"); },
         e_keeps::nothing},
        {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }, e_keeps::the_name},
        {"a page trampled",
         [](std::string& bytes) {
             constexpr std::size_t k_page = 4096;
             // Dividing and multiplying by the page size rounds the middle of the file down to the
             // start of a page: for 100,000 bytes, 50,000 becomes 49,152. The 64 bytes there are
             // overwritten in place.
             bytes.replace(bytes.size() / 2 / k_page * k_page, 64, 64, '\xff');
         },
         e_keeps::the_name},
    };
    for (const damage& each : cases) {
        SCOPED_TRACE(each.m_name);
        const temp_folder folder;
        {
            store running(folder.m_path);
            running.set("hero", "Wick");
            running.set_secret("key", "open sesame");
            // Enough to fill pages after the first few, as a map's state does.
            for (int map = 0; map < 40; ++map) running.set(fmt::format("map{}", map), std::string(2000, 'm'));
        }
        // Read once the store has closed. The same bytes, with the damage applied, are compared
        // with the kept file later.
        std::string bytes = read_file(folder / "store.db").value();
        each.m_apply(bytes);
        write_file(folder / "store.db", bytes);

        {
            store reopened(folder.m_path);
            // True even where entries were recovered, as these now live in a new file.
            EXPECT_TRUE(reopened.began_anew());
            const auto kept = reopened.take_set_aside();
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_THAT(kept[0].filename().string(), testing::StartsWith("store-damaged-"));
            EXPECT_EQ(read_file(kept[0]).value_or(""), bytes);
            EXPECT_EQ(reopened.has("hero"), each.m_keeps == e_keeps::the_name);
            if (each.m_keeps == e_keeps::the_name) {
                // The key lies in a file of its own, so a recovered secret can still be opened.
                EXPECT_EQ(reopened.get("key"), "open sesame");
            }
            reopened.set("after", "1");
        }
        const store again(folder.m_path);
        // The new file is sound, so a second opening neither starts over nor sets another copy
        // aside, and no working file of the recovery is left behind.
        EXPECT_FALSE(again.began_anew());
        EXPECT_TRUE(again.has("after"));
        EXPECT_EQ(again.has("hero"), each.m_keeps == e_keeps::the_name);
        EXPECT_EQ(files_starting(folder.m_path, "store-damaged-").size(), 1u);
        EXPECT_TRUE(files_starting(folder.m_path, "store-salvage").empty());
    }
}

TEST(store, one_game_to_a_folder) {
    const temp_folder folder;
    // Held by pointer so that it can be let go in the middle of the case; the folder is free again
    // as soon as the store is gone.
    auto first = std::make_unique<store>(folder.m_path);
    EXPECT_THROW(store{folder.m_path}, fault);
    first = nullptr;
    EXPECT_NO_THROW(store{folder.m_path});
}

}  // namespace
}  // namespace dw
