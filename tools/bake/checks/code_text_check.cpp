// Every text key that the game's code names outright is in the language tables; one that is not shows as the key.
// Every panel that it opens by name has a template; one that has none logs "uiNameError" and shows nothing.

#include <vector>

#include "bake/checks/content_check.h"
#include "platform/assets/assets.h"

namespace dw {
namespace {

/// The calls that take a text key as their first argument.
constexpr std::string_view k_key_calls[] = {"tr", "tr_with", "get_t_language", "refuse", "show_help"};
/// Those of them whose further arguments are keys too: a help pop-up's title and its text.
constexpr std::string_view k_all_keys_calls[] = {"show_help"};

bool is_name_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

/// The literal that opens at `at`, the place of its `"`, when it stands alone as an argument.
std::string_view literal_argument(std::string_view text, std::size_t at) {
    const std::size_t end = text.find_first_of("\"\\\n", at + 1);
    if (end == std::string_view::npos || text[end] != '"') return {};
    const std::size_t after = text.find_first_not_of(' ', end + 1);
    if (after == std::string_view::npos || (text[after] != ')' && text[after] != ',')) return {};
    return text.substr(at + 1, end - at - 1);
}

/// The keys of a call such as `tr("t_notebook_level")` that opens at `at`, the place of its `("`: the first
/// argument's, and for `show_help` each later literal's too. None for another call, a key put together
/// (`tr("unit_" + name)`) and a call in a comment.
std::vector<std::string_view> keys_at(std::string_view text, std::size_t at) {
    std::size_t start = at;
    while (start > 0 && is_name_character(text[start - 1])) --start;
    const std::string_view call = text.substr(start, at - start);
    if (std::ranges::find(k_key_calls, call) == std::end(k_key_calls)) return {};
    const std::size_t line_start = text.rfind('\n', start) + 1;
    if (text.substr(line_start, start - line_start).find("//") != std::string_view::npos) return {};
    std::vector<std::string_view> keys;
    for (std::size_t quote = at + 1;;) {
        const std::string_view key = literal_argument(text, quote);
        if (key.empty()) break;
        keys.push_back(key);
        const std::size_t after = text.find_first_not_of(' ', quote + key.size() + 2);
        if (text[after] != ',' || std::ranges::find(k_all_keys_calls, call) == std::end(k_all_keys_calls)) break;
        quote = text.find_first_not_of(' ', after + 1);
        if (quote == std::string_view::npos || text[quote] != '"') break;
    }
    return keys;
}

std::set<std::string, std::less<>> text_keys(const check_context& context) {
    std::set<std::string, std::less<>> keys;
    for (const char* table : {"config/t_lang", "config/t_lang_code", "config/t_localization"})
        for (auto& [key, place] : row_places(context, table)) keys.insert(key);
    return keys;
}

void check_code_texts(check_context& context) {
    const auto& sources = code_sources(context);
    if (sources.empty()) return;
    const auto keys = text_keys(context);
    for (const auto& [file, text] : sources) {
        int line = 1;
        std::size_t counted = 0;
        for (std::size_t at = text.find("(\""); at != std::string::npos; at = text.find("(\"", at + 2)) {
            for (const std::string_view key : keys_at(text, at)) {
                if (keys.contains(key)) continue;
                line += static_cast<int>(std::count(text.begin() + counted, text.begin() + at, '\n'));
                counted = at;
                context.error(
                    file, line,
                    fmt::format("there is no text \"{}\" in config/t_lang, so the player would see the key", key));
            }
        }
    }
}

const bake_check k_check("text keys in the code", check_code_texts);

/// The panel manager's calls that take a panel's name first, as `ui().show("ui_sale")` calls them; its own files
/// call them bare.
constexpr std::string_view k_panel_calls[] = {"show", "is_open"};
constexpr std::string_view k_panel_manager_receivers[] = {"ui().", "panels."};
constexpr std::string_view k_panel_manager_files = "src/ui/framework/ui_manager";

/// The HUD's buttons open their panels through a forward of their own, `opens("ui_mission")`.
constexpr std::string_view k_panel_forwards[] = {"opens"};

bool is_bare_call(std::string_view text, std::size_t start) {
    return start == 0 || (!is_name_character(text[start - 1]) && text[start - 1] != '.' && text[start - 1] != '>' &&
                          text[start - 1] != ':');
}

/// Whether the call named at `start` hands the panel manager a panel's name.
bool names_a_panel(std::string_view file, std::string_view text, std::size_t start, std::string_view call) {
    if (std::ranges::find(k_panel_forwards, call) != std::end(k_panel_forwards)) return is_bare_call(text, start);
    if (std::ranges::find(k_panel_calls, call) == std::end(k_panel_calls)) return false;
    for (const std::string_view receiver : k_panel_manager_receivers)
        if (start >= receiver.size() && text.substr(start - receiver.size(), receiver.size()) == receiver) return true;
    return file.starts_with(k_panel_manager_files) && is_bare_call(text, start);
}

/// The literals that the first argument, which opens after `at`, can be as a whole: `"ui_sale"`, either side of
/// `open ? "ui_shop" : "ui_sale"`; none of a name put together (`"ui_" + name`).
std::vector<std::pair<std::size_t, std::string_view>> whole_literals(std::string_view text, std::size_t at) {
    std::vector<std::pair<std::size_t, std::string_view>> found;
    const auto neighbour = [&](std::size_t from, int way) {
        while (from < text.size() && (text[from] == ' ' || text[from] == '\n')) from += way;
        return from < text.size() ? text[from] : '\0';
    };
    int depth = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t end = text.find_first_of("\"\\\n", i + 1);
            if (end == std::string_view::npos || text[end] != '"') return found;
            if (depth == 0 && std::string_view("(?:").find(neighbour(i - 1, -1)) != std::string_view::npos &&
                std::string_view("),:").find(neighbour(end + 1, 1)) != std::string_view::npos)
                found.emplace_back(i, text.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}' || (c == ',' && depth == 0)) {
            if (depth-- == 0) return found;
        } else if (c == ';') {
            return found;
        }
    }
    return found;
}

void check_code_panels(check_context& context) {
    for (const auto& [file, text] : code_sources(context)) {
        int line = 1;
        std::size_t counted = 0;
        for (std::size_t at = text.find('('); at != std::string::npos; at = text.find('(', at + 1)) {
            std::size_t start = at;
            while (start > 0 && is_name_character(text[start - 1])) --start;
            if (!names_a_panel(file, text, start, std::string_view(text).substr(start, at - start))) continue;
            const std::size_t line_start = text.rfind('\n', at) + 1;
            if (std::string_view(text).substr(line_start, at - line_start).find("//") != std::string_view::npos)
                continue;
            for (const auto& [place, name] : whole_literals(text, at + 1)) {
                if (name.empty() || context.m_assets.exists("ui/" + std::string(name))) continue;
                line += static_cast<int>(std::count(text.begin() + counted, text.begin() + place, '\n'));
                counted = place;
                context.error(file, line,
                              fmt::format("there is no panel \"{}\": no template ui/{}, so the panel manager would "
                                          "log uiNameError and show nothing",
                                          name, name));
            }
        }
    }
}

const bake_check k_panels_check("panel names in the code", check_code_panels);

}  // namespace
}  // namespace dw
