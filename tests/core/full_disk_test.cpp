#include <sys/resource.h>

#include <csignal>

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

using full_disk_test = camp_test;

TEST_F(full_disk_test, tells_the_player_and_keeps_the_old_save) {
    // Without a server, whose files are on the same disk.
    m_driver.play("options dev offline\n camp\n save");
    const int gold = profile().get_res(e_res_slot_gold);
    {
        const full_disk squeeze;
        profile().add_res(e_res_slot_gold, 100);
        m_driver.play("save\n wait 0.5\n expect error writing the store");
        EXPECT_THAT(m_driver.describe_screen(), testing::HasSubstr("Your last save is safe"));
        m_driver.quit();
    }
    m_driver.claim_errors("writing the store");
    m_driver.play("restart\n camp");
    EXPECT_EQ(profile().get_res(e_res_slot_gold), gold);
}

}  // namespace
}  // namespace dw
