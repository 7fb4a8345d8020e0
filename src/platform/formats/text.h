#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/formats/format_error.h"

// Splitting, numbers and "{0}" patterns. Nothing here depends on the process's locale.

namespace dw {

/// The pieces between separators, empty ones included: "a||b" gives a, "" and b; "" gives one empty piece.
std::vector<std::string> split(std::string_view text, char separator);
/// The pieces between runs of white space.
std::vector<std::string> split_words(std::string_view text);
std::string join(std::span<const std::string> pieces, std::string_view separator);
std::string_view trim(std::string_view text);
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);
/// The text in single quotes, as a message may quote what came from outside: whole when it is short, otherwise its
/// start, cut before a character, and its size.
std::string excerpt(std::string_view text);
/// These change ASCII letters only.
std::string to_lower(std::string_view text);
std::string to_upper(std::string_view text);

/// The number that the whole text spells, blanks around it and a leading '+' allowed; nothing when it spells none,
/// one out of range, or one that is not finite.
std::optional<int> parse_int(std::string_view text);
std::optional<std::int64_t> parse_long(std::string_view text);
std::optional<float> parse_float(std::string_view text);
std::optional<double> parse_double(std::string_view text);
/// "true" or "false" in any case, "1" or "0".
std::optional<bool> parse_bool(std::string_view text);

/// As the parse functions, but throw format_error.
int to_int(std::string_view text);
std::int64_t to_long(std::string_view text);
float to_float(std::string_view text);

/// At most seven significant digits, no trailing zeros: 6, 0.99, 6.48.
std::string float_text(float value);

/// A number in a display form. "F1": fixed decimals. "N0": the same with thousands separators. "P0": a percentage.
/// "D2": padded with zeros. "00", "0.0", "0.##": a picture of the digits. "": as float_text. Halves round away from 0.
std::string number_text(double value, std::string_view form);
/// The number that `number_text` shows, read back: 12.46 in "F1" is 12.5, 0.1234 in "P1" is 0.123.
double shown_number(double value, std::string_view form);
/// The least rise that always shows in a display form, whatever the number it is added to: 1 for "F0", 0.001 for
/// "P1". 0 for "", which shows any number that a float can tell apart.
double number_step(std::string_view form);

/// Saved lists: every value followed by '|'. Readers skip empty pieces.
std::vector<std::string> split_list(std::string_view text);
std::vector<int> split_int_list(std::string_view text);
std::vector<float> split_float_list(std::string_view text);

template <class Range>
std::string join_list(const Range& values) {
    std::string text;
    for (const auto& value : values) {
        using value_type = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::floating_point<value_type>) {
            text += float_text(static_cast<float>(value));
        } else if constexpr (std::integral<value_type>) {
            text += std::to_string(value);
        } else {
            text += value;
        }
        text += '|';
    }
    return text;
}

/// One argument of format_text.
struct text_argument {
    text_argument(std::integral auto value) : m_value(static_cast<std::int64_t>(value)) {}
    text_argument(std::floating_point auto value) : m_value(static_cast<double>(value)) {}
    text_argument(std::string_view value) : m_value(std::string(value)) {}
    text_argument(const std::string& value) : m_value(value) {}
    text_argument(const char* value) : m_value(std::string(value)) {}

    std::variant<std::int64_t, double, std::string> m_value;
};

/// Fills "{0}", "{1:F1}" (see number_text) and so on; "{{" and "}}" are braces. A placeholder without an argument
/// stays as it is, so a slip in a translation shows instead of breaking its panel.
std::string format_text_with(std::string_view pattern, std::span<const text_argument> arguments);

template <class... Args>
std::string format_text(std::string_view pattern, const Args&... arguments) {
    const std::array<text_argument, sizeof...(Args)> list{text_argument(arguments)...};
    return format_text_with(pattern, list);
}

}  // namespace dw
