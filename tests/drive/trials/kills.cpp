// `kills TIMES`: kills a game at random moments while it saves and installs updates. What is left must always load, as
// the last save that was finished or as the one that was under way.

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include "core/data/game_data.h"
#include "core/game.h"
#include "drive/extensions.h"
#include "online/login/content_update.h"
#include "platform/base/random.h"
#include "platform/formats/files.h"
#include "platform/formats/zip.h"
#include "player/player.h"
#include "support/temp_folder.h"

namespace dw {
namespace {

constexpr int k_longest_life_microseconds = 40'000;

/// What the game has told the one who kills it. The save is numbered by its gold.
struct testament {
    std::atomic<int> m_last_saved = -1;
    std::atomic<bool> m_busy = false;
};

/// An update that brings the installed config tables again, under the next patch number.
std::string make_update(const launch_options& options, const std::filesystem::path& scratch) {
    const std::string tables = need(read_file(options.m_content_dir / "packages/res_config"), "the tables' package");
    write_zip(scratch / "version", {{"version.xml", R"(<root><version ver="1.0.1"/></root>)"}});
    write_zip(scratch / "update", {{"res_config", tables}, {"res_version", *read_file(scratch / "version")}});
    return *read_file(scratch / "update");
}

[[noreturn]] void live_until_killed(const launch_options& options, const std::string& update, testament& told) {
    guarded("the game", [&] {
        const std::filesystem::path installed = options.m_content_dir / "packages";
        driver game(options);
        // The upload was cut short too, so the game may ask which save to keep.
        game.wait_until([&] { return game.can_click("select/ok") || game.can_click("notice/frame/close"); }, 30,
                        "the title");
        if (game.can_click("select/ok")) game.play("click select/account1\n click select/ok");
        game.enter_camp();
        game.check_errors();
        int& number = profile().m_res[e_res_slot_gold];
        if (told.m_last_saved >= 0 && number != told.m_last_saved && number != told.m_last_saved + 1) {
            fail("save {} was loaded after save {} had been finished", number, told.m_last_saved.load());
        }
        for (told.m_last_saved = number, told.m_busy = true;; told.m_last_saved = number) {
            if (++number % 4 == 0) install_package(update, options.m_data_dir, {installed, "1.0.1"});
            profile().save();
        }
    });
    std::_Exit(1);
}

const driver_verb k_kills("kills", [](launch_options options, const scenario_line& words) {
    const temp_folder folder;
    const std::string update = make_update(options, folder.m_path);
    options.m_data_dir = folder / "data";
    options.m_dev = false;
    auto* told =
        new (mmap(nullptr, sizeof(testament), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) testament;
    random_source dice(options.m_seed);

    for (int life = 0; life <= words.number(0); ++life) {
        told->m_busy = false;
        const pid_t game = fork();
        if (game == 0) live_until_killed(options, update, *told);
        while (!told->m_busy) {
            if (waitpid(game, nullptr, WNOHANG) == game) fail("the game did not come back after kill {}", life);
            usleep(1000);
        }
        usleep(dice.between(0, k_longest_life_microseconds));
        kill(game, SIGKILL);
        waitpid(game, nullptr, 0);
    }
    fmt::print("{} kills, {} saves, none lost\n", words.word(0), told->m_last_saved.load());
});

}  // namespace
}  // namespace dw
