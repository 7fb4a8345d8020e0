// Whether memory stays flat: the heap's growth over 100 map changes and 1,000 panel openings, once all is warm.

#include <malloc.h>

#include "core/game.h"
#include "drive/bench/bench.h"
#include "ui/framework/ui_manager.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr std::array k_panels{"ui_player_bag", "ui_blacksmith", "ui_skill_book", "ui_mission",  "ui_shop",
                              "ui_shop_re",    "ui_recharge",   "ui_warehouse",  "ui_open_box", "ui_passpack"};

// Counts bytes in use, both in the arena and in blocks that malloc maps on their own, so that
// large buffers show too.
double heap_kib() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1024;
}

// The warm-up runs the same rounds, numbered from 0 again, so that what is loaded once and kept
// doesn't count as growth.
double growth_kib(int warm_up, int rounds, const std::function<void(int)>& round) {
    for (int i = 0; i < warm_up; ++i) round(i);
    const double before = heap_kib();
    for (int i = 0; i < rounds; ++i) round(i);
    return heap_kib() - before;
}

const benchmark k_memory("memory", [](const launch_options& options) {
    driver game(options);
    game.play("camp\n post test_add_main,7");
    // A round is two map changes, in and home, so 50 rounds make the 100. The maps are 2 to 6 in
    // turn, and 15 warm-ups visit each three times.
    report("growth_100_maps_kib", growth_kib(15, 50, [&](int round) {
               game.enter_map(2 + round % 5);
               world().go_home();
               game.wait_for_loading();
           }));
    report("growth_1000_panels_kib", growth_kib(50, 1000, [&](int round) {
               ui().show(k_panels.at(round % k_panels.size()));
               game.wait(0.1);
               ui().clear_all();
               ui().show_main_gui();
           }));
    game.check_errors();
});

}  // namespace
}  // namespace dw
