/*
 * Registers the "interface" benchmark, which enters a chapter and times the layout, painting and
 * drawing with the HUD, the bag, the shop and no interface. All four cases run in one game, so
 * each starts from what the one before left on screen.
 */
#include "drive/extensions.h"
#include "platform/render/display.h"
#include "platform/widgets/paint/painter.h"
#include "platform/widgets/widget_system.h"
#include "ui/framework/ui_manager.h"

namespace dw {
namespace {

constexpr int k_frames = 100;
constexpr int k_first_chapter = 2;

void measure(driver& game, const std::string& name) {
    // A second of play comes first, so that a window just opened is not timed mid-opening.
    game.wait(1);
    widget_system& widgets = use<widget_system>();
    painter out(use<font_library>());
    report(name + "_layout_ms", median_ms(k_frames, [&] { widgets.lay_out(); }));
    report(name + "_paint_ms", median_ms(k_frames, [&] { widgets.paint(out); }));
    report(name + "_batches", static_cast<double>(out.batches().size()));
    report(name + "_draw_ms", median_ms(k_frames, [] { use<display>().draw(); }));
}

const benchmark k_interface("interface", [](const launch_options& options) {
    driver game(options);
    game.enter_camp();
    game.enter_map(k_first_chapter);
    measure(game, "hud");
    ui().show("ui_player_bag", 0);
    measure(game, "bag");
    ui().show("ui_shop", 0);
    measure(game, "shop");
    ui().hide_ui();
    measure(game, "no_interface");
});

}  // namespace
}  // namespace dw
