/*
 * Assembles the services a game runs on, loads the boot scene into the engine, drives the frames
 * and winds the game down again. The constructor provides the services in order of need: run
 * options, display, store and assets first, then the game data, which is built from the settings
 * that the outside world returns. The loop in run steps the engine, handles the full-screen key,
 * draws and waits until the engine wants to quit. The destructor quits the engine and then gives
 * pending network requests a short time to finish.
 */
#include "app/application.h"

#include "app/outside_world.h"
#include "core/data/game_data.h"
#include "core/run_options.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio_mixer.h"
#include "platform/base/memory.h"
#include "platform/host/device_clock.h"
#include "platform/input/input.h"
#include "platform/input/window_events.h"
#include "platform/net/http.h"
#include "platform/render/display.h"
#include "platform/store/store.h"

namespace dw {
namespace {

/// How long quitting waits for an upload, which would otherwise make the next start ask which save to keep.
constexpr double k_upload_patience_seconds = 3;

void provide_run_options(const launch_options& options) {
    run_options& run = use<run_options>();
    run.m_platform = options.m_platform;
    run.m_language = options.m_language;
    run.m_data_dir = options.m_data_dir;
    run.m_content_dir = options.m_content_dir;
    // Naming a map to edit makes this a development run even without --dev.
    run.m_dev = options.m_dev || !options.m_edit_map.empty();
    run.m_offline = options.m_offline;
    run.m_edit_map = options.m_edit_map;
}

}  // namespace

application::application(const launch_options& options) : m_engine(options.m_seed) {
    give_large_blocks_back();
    provide_run_options(options);
    provide<display>(std::make_unique<display>(
        display_options{.m_size = options.m_window_size, .m_offscreen = !options.m_windowed}));
    provide<store>(std::make_unique<store>(options.m_data_dir));
    provide<assets>(std::make_unique<assets>(options.m_content_dir));
    // Tested before anything else is built on the content, so that a wrong folder ends in this
    // sentence and not in a failed scene.
    if (!use<assets>().exists("scene/boot")) fail("There is no content in {}.", options.m_content_dir.string());
    // Comes before the game data and the first scene, so that they already start under the fixed
    // time.
    if (options.m_fixed_time) provide<device_clock>(std::make_unique<fixed_clock>(*options.m_fixed_time));
    provide<game_data>(std::make_unique<game_data>(
        provide_outside_world(options.m_data_dir, options.m_content_dir, options.m_config_file, options.m_windowed)));
    if (options.m_windowed) {
        use<window_events>();
        use<audio_mixer>().open_device();
    }
    m_engine.load_scene("boot");
}

application::~application() {
    guarded("quitting", [this] {
        m_engine.quit();
        // An upload may be waiting for the one before it, so frames go on meanwhile.
        constexpr double k_slice = 0.05;
        http_client& network = use<http_client>();
        // The sum counts slices and not measured time: 3 seconds in slices of 0.05 allow about 60
        // rounds. With nothing pending the loop does not run at all.
        for (double waited = 0; network.pending() > 0 && waited < k_upload_patience_seconds; waited += k_slice) {
            network.wait(k_slice);
            m_engine.step(0);
        }
    });
}

void application::run() {
    using clock = std::chrono::steady_clock;
    display& screen = use<display>();
    for (auto last = clock::now(); !wants_quit();) {
        const auto now = clock::now();
        // The exchange stores the new time and hands back the old one, so the step gets the
        // seconds since the previous round, and close to zero in the first.
        step(std::chrono::duration<double>(now - std::exchange(last, now)).count());
        if (use<input>().pressed(e_key::f11)) screen.set_fullscreen(!screen.is_fullscreen());
        screen.draw();
        screen.wait_for_next_frame();
    }
}

}  // namespace dw
