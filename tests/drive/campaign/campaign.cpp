// `campaign [until MAP] [PICTURE_FOLDER]`: plays the whole game from a new profile, through the pointer and the keys
// alone; with `until`, it stops in the camp, its rounds done, before it sets out for that map the first time, and saves
// on the real clock.

#include "core/data/game_data.h"
#include "core/game.h"
#include "drive/campaign/delver.h"
#include "drive/campaign/housekeeper.h"
#include "drive/extensions.h"
#include "player/player.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

constexpr int k_most_visits = 8;

/// The chapters in their order, each challenge as soon as it opens.
std::vector<const s_t_map*> itinerary() {
    std::vector<const s_t_map*> maps;
    for (const s_t_main_chapter& chapter : config().m_main_chapter) {
        if (chapter.m_boss.empty() || chapter.m_boss.front() == 0) continue;
        maps.push_back(&chapter);
        for (const s_t_chapter& challenge : config().m_chapter) {
            if (challenge.m_unlock_parm == chapter.m_id) maps.push_back(&challenge);
        }
    }
    return maps;
}

/// False when it stopped in the camp before setting out for `map`, as `stop_before` asks.
bool clear(driver& game, const s_t_map& map, const std::string& pictures, bool stop_before) {
    housekeeper camp(game);
    for (int defeats = 0; defeats < k_most_visits; ++defeats) {
        if (profile().m_at_home) {
            camp.do_the_rounds();
            if (stop_before) {
                // The save is for a real start, which would otherwise pay for the time between the driver's clock
                // and the real one.
                game.move_to_real_clock();
                profile().save();
                fmt::print("stopped before {} after {:.0f} s of game time\n", map.m_map_id, game.seconds_played());
                return false;
            }
            camp.set_out(map);
        }
        camp.fill_belt();
        profile().hero().update_ce();
        const std::string hero = fmt::format("level {:2}  power {:5}", profile().level(), profile().hero().m_ce);

        const double begun = game.seconds_played();
        delver visit(game);
        if (!pictures.empty()) visit.m_picture_prefix = fmt::format("{}/{}_", pictures, map.m_map_id);
        const bool won = visit.play() == delver::outcome::won;
        fmt::print("{:16} {:4} {:4.0f} s  boss {:3.0f} s  {}  deaths {}  lowest health {:3.0f}%  ward {:3.0f}%\n",
                   map.m_map_id, won ? "won" : "lost", game.seconds_played() - begun, visit.m_boss_seconds, hero,
                   defeats + !won, 100 * visit.m_lowest_health, 100 * visit.m_lowest_ward_health);
        std::fflush(stdout);
        camp.go_home();
        if (won) return true;
    }
    fail("{} was not cleared in {} visits", map.m_map_id, k_most_visits);
}

const driver_verb k_campaign("campaign", [](const launch_options& options, const scenario_line& words) {
    const bool until = !words.m_words.empty() && words.m_words.front() == "until";
    const std::string last = until ? words.word(1) : std::string();
    driver game(options);
    game.log_in();
    housekeeper(game).settle();
    for (const s_t_map* map : itinerary()) {
        if (!clear(game, *map, words.rest(until ? 2 : 0), map->m_map_id == last)) {
            game.check_errors();
            return;
        }
    }
    if (until) fail("no map {} on the way", last);
    game.check_errors();
    fmt::print("finished in {:.0f} minutes of game time\n", game.seconds_played() / 60);
});

/// `delve won` or `delve lost`: the bot plays the map that the hero is in, with that result.
const scenario_command k_delve("delve", [](driver& game, const scenario_line& words) {
    const delver::outcome expected = words.word(0) == "won" ? delver::outcome::won : delver::outcome::lost;
    if (delver(game).play() != expected) fail("it went otherwise");
});

}  // namespace
}  // namespace dw
