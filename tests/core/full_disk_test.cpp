#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "core/game.h"
#include "player/player.h"
#include "support/camp_test.h"

namespace dw {
namespace {

/// While this lives, no file takes another byte.
struct full_disk {
    full_disk() {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_normal);
        const rlimit none{0, m_normal.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~full_disk() { setrlimit(RLIMIT_FSIZE, &m_normal); }

    rlimit m_normal{};
};

/// While this lives, nothing in the folder can change, not even for the superuser, where the file system lets it.
class frozen_folder {
public:
    explicit frozen_folder(const std::filesystem::path& folder) {
        // Some file systems take the flag but still let a file that is open be written.
        const int probe = open((folder / "frozen.probe").c_str(), O_WRONLY | O_CREAT, 0600);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) freeze(entry.path());
        freeze(folder);
        m_holds = probe >= 0 && !m_frozen.empty() && write(probe, "x", 1) < 0;
        if (probe >= 0) close(probe);
    }
    ~frozen_folder() {
        for (const std::filesystem::path& each : m_frozen | std::views::reverse) set_immutable(each, false);
    }
    bool holds() const { return m_holds; }

private:
    void freeze(const std::filesystem::path& path) {
        if (set_immutable(path, true)) m_frozen.push_back(path);
    }
    static bool set_immutable(const std::filesystem::path& path, bool immutable) {
        const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        int flags = 0;
        bool done = file >= 0 && ioctl(file, FS_IOC_GETFLAGS, &flags) == 0;
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
        if (file >= 0) close(file);
        return done;
    }

    std::vector<std::filesystem::path> m_frozen;
    bool m_holds = false;
};

class full_disk_test : public camp_test {
protected:
    /// While what `break_disk` answers lives, a save tells the player; a restart then finds the save before it. Skips
    /// when `break_disk` answers nothing, as it cannot break this disk.
    void expect_the_old_save_while(const std::function<std::shared_ptr<const void>()>& break_disk) {
        // Without a server, whose files are on the same disk.
        m_driver.play("options dev offline\n camp\n save");
        const int gold = profile().get_res(e_res_slot_gold);
        {
            const std::shared_ptr<const void> broken = break_disk();
            if (!broken) GTEST_SKIP() << "this file system cannot be broken that way";
            profile().add_res(e_res_slot_gold, 100);
            m_driver.play("save\n wait 0.5\n expect error writing the store");
            EXPECT_THAT(m_driver.describe_screen(), testing::HasSubstr("Your last save is safe"));
            m_driver.quit();
        }
        m_driver.claim_errors("writing the store");
        m_driver.play("restart\n camp");
        EXPECT_EQ(profile().get_res(e_res_slot_gold), gold);
    }
};

TEST_F(full_disk_test, tells_the_player_and_keeps_the_old_save) {
    expect_the_old_save_while([] { return std::make_shared<const full_disk>(); });
}

TEST_F(full_disk_test, a_disk_that_turns_read_only_is_told_of_and_keeps_the_old_save) {
    expect_the_old_save_while([this]() -> std::shared_ptr<const void> {
        auto frozen = std::make_shared<const frozen_folder>(m_driver.options().m_data_dir);
        return frozen->holds() ? frozen : nullptr;
    });
}

}  // namespace
}  // namespace dw
