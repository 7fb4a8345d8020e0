// Playing scenario files, and their everyday commands (docs/development.md).

#include <cstdio>
#include <iostream>

#include "core/data/game_data.h"
#include "core/sys.h"
#include "drive/extensions.h"
#include "platform/formats/files.h"
#include "platform/formats/xml.h"
#include "platform/render/display.h"
#include "platform/store/store.h"
#include "platform/widgets/widget_system.h"
#include "player/player.h"

namespace dw {
namespace {

using line = const scenario_line&;

constexpr double k_default_patience = 15;

/// A window may still be springing open, or a message on its way.
constexpr double k_settling_seconds = 2;

// The time limit that an "until" line may end with: "until shop/ok 30" waits up to 30 seconds,
// "until shop/ok" up to 15.
double patience(line words, size_t index) {
    return index < words.m_words.size() ? words.number(index) : k_default_patience;
}

// Tries the longer name first. "until hidden shop/ok 5" is found as "until hidden" with the words
// "shop/ok" and "5"; with the order reversed, "until" would match and take "hidden" for its path.
// "click shop/ok" is no two-word name, so the second pass finds "click".
void run_line(driver& game, const std::vector<std::string>& words) {
    for (const size_t length : {2, 1}) {
        if (words.size() < length) continue;
        const auto found = scenario_command::all().find(join(std::span(words).first(length), " "));
        if (found == scenario_command::all().end()) continue;
        // The command sees only the words after its name, so its first argument is word 0.
        return found->second(game, {{words.begin() + static_cast<ptrdiff_t>(length), words.end()}});
    }
    fail("there is no such command");
}

void click(driver& game, line words) {
    const std::string& path = words.word(0);
    // Gives a path up to two seconds of game time, about 120 steps, to become clickable. The click
    // is then made regardless, which leaves a path that never came to the driver's own click.
    for (double waited = 0; waited < k_settling_seconds && !game.can_click(path); waited += driver::k_step) game.step();
    game.click(path);
}

void expect_text(driver& game, line words) {
    const ref<node> target = game.find_shown(words.word(0));
    if (!target) fail("it is not shown");
    // The shown text is split and joined just as the scenario's line was, so line breaks and runs
    // of blanks do not count as differences. A node without text reads as "", which a line with
    // nothing after the path expects.
    const std::string text = join(split_words(use<widget_system>().shown_text(*target).value_or("")), " ");
    if (text != words.rest(1)) fail("it reads \"{}\"", text);
}

/// Looks at the save as it is stored on the device.
void expect_save(driver&, line words) {
    const xml_file save(use<store>().get(config().m_save_id()), "the save");
    // The path is an XPath expression without blanks, since it must be a single word. One that
    // matches nothing gives an empty string.
    const std::string value = pugi::xpath_query(words.word(0).c_str()).evaluate_string(save.document());
    if (value != words.rest(1)) fail("the save has \"{}\"", value);
}

void expect_tip(driver& game, line words) {
    const std::string text = replace_all(tr(words.word(0)), "\u00a0", " ");
    // A tip's placeholders are filled in by the time it shows, so only the text before the first
    // one is sought: for "Need {0} gold" that is "Need ". Without a placeholder, find gives npos
    // and the whole text is sought.
    const std::string wanted = text.substr(0, text.find('{'));
    game.wait_until([&] { return game.describe_screen().find(wanted) != std::string::npos; }, 1, text);
}

void hold(driver& game, line words) {
    game.hold(need(key_named(words.word(0)), "such a key"), words.m_words.size() > 1 ? words.number(1) : 0);
}

void resize(driver& game, line words) {
    // The size is kept in the options too, so that a later restart uses it.
    game.options().m_window_size = {to_int(words.word(0)), to_int(words.word(1))};
    use<display>().resize(game.options().m_window_size);
    game.step();
}

/// Takes effect by starting over.
void choose(driver& game, line words) {
    // These are the driver's own options, so a choice lasts through later restarts. "dev" and
    // "offline" can only be switched on here.
    launch_options& options = game.options();
    for (const std::string& word : words.m_words) {
        if (word == "taptap" || word == "google") {
            options.m_platform = word == "taptap" ? e_platform::TapTap : e_platform::Google;
        } else if (word == "zh-Hans" || word == "zh-Hant") {
            options.m_language = word == "zh-Hans" ? e_language::Simplified : e_language::Tranditional;
        } else if (word == "dev" || word == "offline") {
            (word == "dev" ? options.m_dev : options.m_offline) = true;
        } else {
            // An unknown word ends the line before the restart.
            fail("there is no option \"{}\"", word);
        }
    }
    game.restart();
}

// Each entry enters itself into the shared map as it is constructed, before main runs. A name can
// have two words at most, as run_line looks for no longer ones, and a name that is already taken
// keeps its first function.
const scenario_command k_commands[] = {
    {"wait", [](driver& game, line words) { game.wait(words.number(0)); }},
    {"until",
     [](driver& game, line words) {
         game.wait_until([&] { return !!game.find_shown(words.word(0)); }, patience(words, 1), "it");
     }},
    {"until hidden",
     [](driver& game, line words) {
         game.wait_until([&] { return !game.find_shown(words.word(0)); }, patience(words, 1), "it to go");
     }},
    {"until loaded", [](driver& game, line) { game.wait_for_loading(); }},
    {"click", click},
    {"drag", [](driver& game, line words) { game.drag(game.centre_of(words.word(0)), game.centre_of(words.word(1))); }},
    {"hold", hold},
    {"type", [](driver& game, line words) { game.type(words.rest(0)); }},
    {"post",
     [](driver& game, line words) {
         // The steps after the message let the game act on it before the next line is played.
         bus().add_message(words.rest(0));
         game.wait(3 * driver::k_step);
     }},
    {"clock", [](driver& game, line words) { game.advance_clock(words.number(0)); }},
    {"expect shown", [](driver& game, line words) { need(game.find_shown(words.word(0)), "it"); }},
    {"expect hidden",
     [](driver& game, line words) {
         if (game.find_shown(words.word(0))) fail("it is shown");
     }},
    {"expect text", expect_text},
    {"expect tip", expect_tip},
    {"expect save", expect_save},
    {"expect error",
     [](driver& game, line words) {
         // Claiming matters beyond this line: an error left unclaimed fails the check at the end
         // of the scenario.
         if (!game.claim_errors(words.rest(0))) fail("no such error was logged");
     }},
    {"restart", [](driver& game, line) { game.restart(); }},
    {"options", choose},
    {"resize", resize},
    {"login", [](driver& game, line) { game.log_in(); }},
    {"camp", [](driver& game, line) { game.enter_camp(); }},
    {"map", [](driver& game, line words) { game.enter_map(to_int(words.word(0))); }},
    {"stories", [](driver& game, line words) { game.m_mute_stories = words.word(0) == "off"; }},
    {"save", [](driver&, line) { profile().save(); }},
    {"shot", [](driver&, line words) { use<display>().save_screenshot(words.word(0)); }},
    {"tree", [](driver& game, line) { fmt::print("{}", game.describe_screen()); }},
    {"played",
     [](driver& game, line) {
         fmt::print("played {:.1f} s\n", game.seconds_played());
         // Output to a pipe is buffered, so without the flush a reader waiting there would not see
         // the line yet.
         std::fflush(stdout);
     }},
};

/// Standard input is played a line at a time as it comes, so that a player at a pipe can decide each step from the
/// picture of the last one.
const driver_verb k_run("run", [](const launch_options& options, line words) {
    const std::string& file = words.word(0);
    driver game(options);
    // A file that cannot be read is a fault that names it. The check for logged errors is part of
    // play, whereas lines from standard input go straight to play_line and need the check below.
    if (file != "-") return game.play(need(read_file(file), file), file);
    int number = 0;
    for (std::string text; std::getline(std::cin, text);) game.play_line(text, file, ++number);
    game.check_errors();
});

}  // namespace

void driver::play(std::string_view scenario, const std::string& name) {
    int number = 0;
    // Blank lines and remarks are counted as well, so the numbers in errors agree with the file.
    // The final check lies outside play_line, so its fault carries no line number.
    for (const std::string& text : split(scenario, '\n')) play_line(text, name, ++number);
    check_errors();
}

void driver::play_line(const std::string& text, const std::string& name, int number) {
    const std::vector<std::string> words = split_words(text);
    // The first word decides, so a remark may be indented.
    if (words.empty() || words.front().starts_with('#')) return;
    try {
        run_line(*this, words);
    } catch (const std::exception& error) {
        // Commands may play scenarios of their own, and the places then add up: a failure in the
        // second line of the one inside "camp taptap" reads like "a.txt:4: camp taptap:
        // scenario:2: options taptap: ...".
        fail("{}:{}: {}: {}", name, number, trim(text), error.what());
    }
}

}  // namespace dw
