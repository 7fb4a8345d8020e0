/*
 * Starts the game from the command line, runs it until the player quits, and turns a standard
 * exception into one line on the error stream and exit code 1. The system's defaults are filled in
 * before parsing, so that given options replace them.
 */
#include <CLI/CLI.hpp>
#include <random>

#include "app/application.h"

int main(int argc, char** argv) {
    using namespace dw;
    try {
        launch_options options;
        options.m_language = launch_options::system_language();
        options.m_data_dir = launch_options::users_data_folder();
        options.m_seed = std::random_device()();
        options.m_windowed = true;

        CLI::App command_line("Deepwick: dig, fight, and bring the light home.");
        add_game_options(command_line, options);
        // This macro returns from main by itself on a parse error or a request for help, so no
        // game is built then.
        CLI11_PARSE(command_line, argc, argv);

        set_console_log_level(options.m_dev ? log_level::info : log_level::warning);
        application game(options);
        log_to_file(options.m_data_dir / "deepwick.log");
        game.run();
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
