/*
 * Works out starting values from the environment and ties the command line to a launch_options.
 * The static functions read the program's own path and the environment variables to find folders
 * and the language. add_game_options binds each option to a field of the caller's struct, which is
 * written only when the command line is parsed. An option that is left out therefore keeps the
 * value its field had before, and the struct must outlive the parsing.
 */
#include "app/launch_options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>

namespace dw {
namespace {

// An unset variable reads as empty text, because a string must not be built from a null pointer.
// Callers thus treat unset and empty alike.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// An option that takes one of a few words.
template <class T>
void add_choice(CLI::App& command_line, const char* name, T& value, std::map<std::string, T> words, const char* help) {
    // The callback runs during parsing, after this function has returned, so it holds its own copy
    // of the words and a reference to the caller's field. The check admits only the listed words,
    // so the lookup with at finds its entry.
    command_line
        .add_option_function<std::string>(
            name, [&value, words](const std::string& word) { value = words.at(word); }, help)
        ->check(CLI::IsMember(words));
}

}  // namespace

std::filesystem::path launch_options::baked_content_folder() {
    // The link leads to the running executable, so the result does not depend on the working
    // directory. read_symlink throws when the link cannot be read.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content";
}

std::filesystem::path launch_options::users_data_folder() {
    const std::filesystem::path data_home = environment("XDG_DATA_HOME");
    // With XDG_DATA_HOME unset or empty and HOME at /home/me, this gives
    // /home/me/.local/share/deepwick.
    return (data_home.empty() ? std::filesystem::path(environment("HOME")) / ".local/share" : data_home) / "deepwick";
}

e_language launch_options::system_language() {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The first variable with a text wins, so LC_ALL overrides LC_MESSAGES, and both override
        // LANG.
        if (locale.empty()) locale = environment(name);
    }
    return language_of_locale(locale);
}

// Chinese that names neither a script nor a region cannot say which of the two it is, and reads English.
e_language launch_options::language_of_locale(std::string_view locale) {
    if (!locale.starts_with("zh_") && !locale.starts_with("zh-")) return e_language::English;
    // Only the start of the rest is compared, so an encoding or a further region does no harm:
    // "zh_TW.UTF-8" leaves "TW.UTF-8" and is traditional, while "zh-Hans-HK" leaves "Hans-HK" and
    // is simplified.
    const std::string_view variant = locale.substr(3);
    for (const std::string_view traditional : {"TW", "HK", "MO", "Hant"}) {
        if (variant.starts_with(traditional)) return e_language::Tranditional;
    }
    for (const std::string_view simplified : {"CN", "SG", "Hans"}) {
        if (variant.starts_with(simplified)) return e_language::Simplified;
    }
    return e_language::English;
}

void add_game_options(CLI::App& command_line, launch_options& options) {
    add_choice(command_line, "--distribution", options.m_platform,
               {{"google", e_platform::Google}, {"taptap", e_platform::TapTap}}, "Which store's version to play");
    add_choice(
        command_line, "--lang", options.m_language,
        {{"en", e_language::English}, {"zh-Hans", e_language::Simplified}, {"zh-Hant", e_language::Tranditional}},
        "The language; by default the system's");
    command_line.add_option("--data-dir", options.m_data_dir, "Where saves and settings are kept");
    command_line.add_option("--config", options.m_config_file, "Server bases, ids and keys; no local server starts")
        ->check(CLI::ExistingFile);
    command_line.add_flag("--dev", options.m_dev, "A development run");
    command_line.add_flag("--offline", options.m_offline, "With --dev: do without any server");
    command_line.add_option("--edit-map", options.m_edit_map, "Open this tile grid in the map editor");
}

}  // namespace dw
