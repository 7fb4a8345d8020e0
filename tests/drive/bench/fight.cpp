// A brawl in the proving ground, drawn and undrawn.

#include "drive/arena.h"
#include "drive/bench/bench.h"
#include "platform/render/display.h"

namespace dw {
namespace {

constexpr int k_frames_to_full_swing = 300;
constexpr int k_frames = 1200;

/// The times of the frames of a brawl in full swing, sorted.
std::vector<double> time_brawl(const launch_options& options, int size, bool drawn) {
    driver game(options);
    game.enter_camp();
    enter_arena(game);
    brawl fight(game, size);
    const auto frame = [&] {
        fight.step();
        if (drawn) use<display>().draw();
    };
    for (int i = 0; i < k_frames_to_full_swing; ++i) frame();
    std::vector<double> times = time_calls(k_frames, frame);
    game.check_errors();
    return times;
}

const benchmark k_simulation("sim", [](const launch_options& options) {
    for (const int size : {60, 240})
        report(fmt::format("sim_{}_ms", size), time_brawl(options, size, false).at(k_frames / 2));
});

const benchmark k_frame("frame", [](const launch_options& options) {
    const std::vector<double> times = time_brawl(options, 60, true);
    report("frame_ms", times.at(k_frames / 2));
    report("frame_p99_ms", times.at(k_frames * 99 / 100));
    report("peak_rss_mib", peak_rss_mib());
});

}  // namespace
}  // namespace dw
