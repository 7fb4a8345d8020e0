// The first opening of each of the camp's pages, from the call to the end of its first drawn frame.

#include "core/game.h"
#include "drive/bench/bench.h"
#include "platform/render/display.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"

namespace dw {
namespace {

/// With the number of their tabs.
constexpr std::pair<const char*, int> k_panels[] = {
    {"ui_player_bag", 5}, {"ui_blacksmith", 6}, {"ui_recharge", 4}, {"ui_warehouse", 0},   {"ui_sale", 0},
    {"ui_skill_book", 0}, {"ui_stone", 0},      {"ui_shop", 0},     {"ui_shop_re", 0},     {"ui_mission", 0},
    {"ui_passpack", 0},   {"ui_sign_month", 0}, {"ui_signin", 0},   {"ui_open_box", 0},    {"ui_hangup", 0},
    {"ui_dispatch", 0},   {"ui_collection", 0}, {"ui_entrance", 0}, {"ui_chapter_gui", 0}, {"ui_main_chapter_gui", 0}};
constexpr int k_last_chapter = 7;

/// Each has a game of its own, so that none finds its letters and icons loaded by another.
double first_opening_ms(const launch_options& options, const std::function<void()>& open) {
    driver game(options);
    game.enter_camp();
    profile().m_main_chapter_id = k_last_chapter;
    fill_bag_and_warehouse();
    game.wait(1);
    use<display>().draw();
    const double time = median_ms(1, [&] {
        open();
        game.step();
        use<display>().draw();
    });
    game.check_errors();
    return time;
}

const benchmark k_openings("panels", [](const launch_options& options) {
    double slowest = 0;
    for (const auto& [name, tabs] : k_panels) {
        double slowest_tab = tabs > 0 ? 0 : first_opening_ms(options, [&] { ui().show(name); });
        for (int tab = 0; tab < tabs; ++tab)
            slowest_tab = std::max(slowest_tab, first_opening_ms(options, [&] { ui().show(name, tab); }));
        report(fmt::format("{}_ms", name), slowest_tab);
        slowest = std::max(slowest, slowest_tab);
    }
    report("panel_open_ms", slowest);
});

}  // namespace
}  // namespace dw
