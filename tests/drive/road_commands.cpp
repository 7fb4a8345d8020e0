// Scenario commands that play with keys and clicks alone, for as long as it takes.

#include "drive/campaign/delver.h"
#include "drive/extensions.h"

namespace dw {
namespace {

using line = const scenario_line&;

constexpr double k_patience = 300;
constexpr double k_tick = 0.05;

/// Answers whatever pops up, and does `meanwhile`, until the node at `path` can be clicked.
void answer_until(driver& game, const std::string& path, const callback& meanwhile) {
    for (const double end = game.seconds_played() + k_patience; !game.can_click(path); game.wait(k_tick)) {
        if (game.seconds_played() > end) fail("it did not come; the screen shows:\n{}", game.describe_screen());
        if (!answer_pop_up(game) && meanwhile) meanwhile();
    }
}

/// Keeps the hero turning on the spot, so that no blow is struck.
void dither(driver& game, line words) {
    pilot hands(game);
    answer_until(game, words.word(0), [&, yaw = 0.F]() mutable { hands.steer(from_yaw(yaw += 90) * k_forward); });
}

/// Digs, fights and gathers as the campaign's player does.
void explore(driver& game, line words) {
    delver(game).play(words.word(0));
    need(game.find_shown(words.word(0)), "at the end of the visit, it");
}

const scenario_command k_commands[] = {
    {"answer until", [](driver& game, line words) { answer_until(game, words.word(0), nullptr); }},
    {"dither until", dither},
    {"explore until", explore},
};

}  // namespace
}  // namespace dw
