/*
 * Turns the command line into game options, a verb and its words, then runs the verb registered
 * under that name. A verb reports failure by throwing, which prints the message and gives exit
 * code 1.
 */
#include <CLI/CLI.hpp>

#include "drive/extensions.h"

int main(int argc, char** argv) {
    using namespace dw;
    try {
        launch_options options;
        std::string verb;
        scenario_line words;
        bool verbose = false;

        CLI::App command_line("Plays Deepwick without a display (see docs/development.md).");
        add_game_options(command_line, options);
        command_line.add_option("--seed", options.m_seed, "The seed of the game's random numbers");
        command_line.add_flag("--verbose", verbose, "Show the whole log");
        command_line.add_option("verb", verb)->required()->check(CLI::IsMember(driver_verb::all()));
        command_line.add_option("words", words.m_words, "What the verb takes");
        // The macro returns from main itself on a bad command line or a request for help.
        CLI11_PARSE(command_line, argc, argv);

        set_console_log_level(verbose ? log_level::info : log_level::warning);
        driver_verb::all().at(verb)(options, words);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
