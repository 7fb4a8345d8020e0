// Every text key that the game's code names outright is in the language tables; one that is not shows as the key.

#include <vector>

#include "bake/checks/content_check.h"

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

}  // namespace
}  // namespace dw
