/*
 * Splits and joins text, turns text into numbers and back, and fills numbered patterns. The
 * optional-returning number parsers share one strict reader, and the throwing ones wrap them.
 * Numbers shown in a display form pass through one rounding routine; shown_number reads its result
 * back, and number_step works out the step of the same forms, so a change to the forms has to
 * reach all three. Pattern filling sends its numeric arguments through the same formatting.
 */
#include "platform/formats/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace dw {
namespace {

constexpr std::string_view k_blanks = " \t\r\n";

// Reads the whole text or nothing: the reader has to stop exactly at the end, so "12px" gives
// nothing rather than 12. from_chars accepts neither leading blanks nor a '+', which is why both
// are taken off first.
template <class Number>
std::optional<Number> parse_number(std::string_view text) {
    text = trim(text);
    // "+-5" keeps its plus and is therefore refused; without the second test it would be read as
    // -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::floating_point<Number>) {
        // from_chars also accepts words such as "inf" and "nan" for floating types.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

template <class T>
T require(const std::optional<T>& value, std::string_view text, std::string_view kind) {
    if (!value) throw format_error(fmt::format("\"{}\" is not {}", text, kind));
    return *value;
}

/// Digits with `decimals` places, of which trailing zeros beyond `least_decimals` are dropped.
std::string fixed_text(double value, int least_digits, int least_decimals, int decimals) {
    // Infinity and NaN have no digits to round or pad.
    if (!std::isfinite(value)) return fmt::format("{}", value);
    const double scale = std::pow(10.0, decimals);
    // Rounding the magnitude sends halves away from zero: 2.5 and -2.5 without decimals become 3
    // and -3, where fmt alone would round the tie to the even 2.
    const double rounded = std::round(std::abs(value) * scale) / scale;
    // The width covers the point and the decimals too: two least digits and two decimals make 5,
    // so 3.5 becomes "03.50".
    std::string text = fmt::format("{:0{}.{}f}", rounded, least_digits + (decimals > 0 ? decimals + 1 : 0), decimals);
    // With one least decimal out of three, "2.500" is cut to "2.5" and "2.000" to "2.0".
    for (int kept = decimals; kept > least_decimals && text.ends_with('0'); --kept) text.pop_back();
    if (text.ends_with('.')) text.pop_back();
    // The sign comes back only if something other than zero is left: -0.04 with one decimal is
    // "0.0", not "-0.0".
    return value < 0 && rounded > 0 ? "-" + text : text;
}

// Works leftwards from the point, so an insertion does not shift the places still to come:
// "-1234567.5" gets a comma at 5, then at 2, and ends as "-1,234,567.5". Counting from the first
// digit keeps a comma from following the sign.
std::string group_thousands(std::string text) {
    const std::size_t first_digit = text.starts_with('-') ? 1 : 0;
    for (std::size_t at = std::min(text.find('.'), text.size()); at > first_digit + 3; at -= 3)
        text.insert(at - 3, ",");
    return text;
}

std::string picture_text(double value, std::string_view picture) {
    const bool percent = picture.ends_with('%');
    const std::string_view whole = picture.substr(0, picture.find('.'));
    const std::string_view fraction = picture.substr(whole.size());
    const auto count = [](std::string_view part, char sign) {
        return static_cast<int>(std::ranges::count(part, sign));
    };
    const int least_decimals = count(fraction, '0');
    const std::string digits = fixed_text(percent ? value * 100 : value, std::max(1, count(whole, '0')), least_decimals,
                                          least_decimals + count(fraction, '#'));
    return percent ? digits + "%" : digits;
}

// A string ignores the form. A whole number without a form is written digit for digit, since
// number_text would shorten it to seven significant digits.
std::string argument_text(const text_argument& argument, std::string_view form) {
    if (const auto* text = std::get_if<std::string>(&argument.m_value)) return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&argument.m_value)) {
        return form.empty() ? std::to_string(*whole) : number_text(static_cast<double>(*whole), form);
    }
    return number_text(std::get<double>(argument.m_value), form);
}

/// What stands for the text between a pair of braces.
std::optional<std::string> fill_placeholder(std::string_view inside, std::span<const text_argument> arguments) {
    const std::size_t colon = inside.find(':');
    // For "1:F1" this is argument 1 and the form "F1". An index that is no number or has no
    // argument gives nothing, which tells format_text_with to leave the placeholder standing.
    const auto index = parse_int(inside.substr(0, colon));
    if (!index || *index < 0 || *index >= std::ssize(arguments)) return std::nullopt;
    return argument_text(arguments[*index], colon == std::string_view::npos ? "" : inside.substr(colon + 1));
}

}  // namespace

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    // The rest after the last separator is added even when empty, so there is one piece more than
    // there are separators.
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> split_words(std::string_view text) {
    std::vector<std::string> words;
    // Trimming before each round puts a non-blank character first, so no word is empty and each
    // round shortens the text.
    for (text = trim(text); !text.empty(); text = trim(text.substr(words.back().size()))) {
        words.emplace_back(text.substr(0, text.find_first_of(k_blanks)));
    }
    return words;
}

std::string join(std::span<const std::string> pieces, std::string_view separator) {
    return fmt::format("{}", fmt::join(pieces, separator));
}

std::string_view trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(k_blanks);
    // Text of blanks alone has to leave here, because substr throws for a start of npos. The
    // result otherwise points into the caller's text and lives only as long as that does.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(k_blanks) - first + 1);
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at 0 for ever, so it leaves the text unchanged. What was put
    // in is not searched again: replacing "a" by "aa" comes to an end.
    for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string excerpt(std::string_view text) {
    constexpr std::size_t k_longest_quote = 40;
    if (text.size() <= k_longest_quote) return fmt::format("'{}'", text);
    // Steps back over UTF-8 continuation bytes: when a three-byte character fills bytes 39 to 41,
    // the cut moves from 40 to 39 and the character is left out whole.
    std::size_t cut = k_longest_quote;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return fmt::format("'{}...' ({} bytes)", text.substr(0, cut), text.size());
}

std::string to_lower(std::string_view text) {
    std::string lowered(text);
    for (char& letter : lowered) {
        if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    }
    return lowered;
}

std::string to_upper(std::string_view text) {
    std::string raised(text);
    for (char& letter : raised) {
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    }
    return raised;
}

std::optional<int> parse_int(std::string_view text) { return parse_number<int>(text); }
std::optional<std::int64_t> parse_long(std::string_view text) { return parse_number<std::int64_t>(text); }
std::optional<float> parse_float(std::string_view text) { return parse_number<float>(text); }
std::optional<double> parse_double(std::string_view text) { return parse_number<double>(text); }

std::optional<bool> parse_bool(std::string_view text) {
    const std::string word = to_lower(trim(text));
    if (word == "true" || word == "1") return true;
    if (word == "false" || word == "0") return false;
    return std::nullopt;
}

int to_int(std::string_view text) { return require(parse_int(text), text, "a whole number"); }
std::int64_t to_long(std::string_view text) { return require(parse_long(text), text, "a whole number"); }
float to_float(std::string_view text) { return require(parse_float(text), text, "a number"); }

// Zero is handled apart so that a negative zero does not show as "-0".
std::string float_text(float value) { return value == 0 ? "0" : fmt::format("{:.7G}", value); }

std::string number_text(double value, std::string_view form) {
    constexpr int k_most_digits = 15;
    if (form.empty()) return float_text(static_cast<float>(value));
    const auto digits = [&](int usual) {
        // "F" alone takes the usual count, and "F99" is held to 15.
        return std::clamp(parse_int(form.substr(1)).value_or(usual), 0, k_most_digits);
    };
    switch (to_lower(form).front()) {
        case 'f': return fixed_text(value, 1, digits(2), digits(2));
        case 'n': return group_thousands(fixed_text(value, 1, digits(2), digits(2)));
        // The value is a fraction of one: 0.1234 in "P1" shows as "12.3%".
        case 'p': return fixed_text(value * 100, 1, digits(2), digits(2)) + "%";
        case 'd': return fixed_text(value, digits(1), 0, 0);
        // Cutting the picture to 15 characters also bounds the digits it can ask for.
        default: return picture_text(value, form.substr(0, k_most_digits));
    }
}

double shown_number(double value, std::string_view form) {
    if (form.empty() || !std::isfinite(value)) return value;
    std::string text = number_text(value, form);
    const bool percent = text.ends_with('%');
    // parse_double refuses commas and percent signs: 1234.56 in "N1" shows as "1,234.6" and is
    // read back as 1234.6.
    std::erase_if(text, [](char each) { return each == ',' || each == '%'; });
    const double shown = parse_double(text).value_or(value);
    return percent ? shown / 100 : shown;
}

double number_step(std::string_view form) {
    if (form.empty()) return 0;
    const auto tenth_power = [](int decimals) { return std::pow(10.0, -std::clamp(decimals, 0, 15)); };
    const int given = parse_int(form.substr(1)).value_or(2);
    switch (to_lower(form).front()) {
        case 'f':
        case 'n': return tenth_power(given);
        // The shown number is a hundred times the value, so its last place is worth two decimals
        // more: "P0" steps by 0.01.
        case 'p': return tenth_power(given + 2);
        case 'd': return 1;
        default: break;
    }
    // Optional places count as well, since they show when they are not zero: "0.0#" steps by 0.01
    // and "0.#%" by 0.001.
    const std::string_view fraction = form.substr(std::min(form.find('.'), form.size()));
    const auto decimals =
        static_cast<int>(std::ranges::count_if(fraction, [](char c) { return c == '0' || c == '#'; }));
    return tenth_power(form.ends_with('%') ? decimals + 2 : decimals);
}

std::vector<std::string> split_list(std::string_view text) {
    auto pieces = split(text, '|');
    // The '|' that ends a saved list leaves an empty last piece: "3|5|" splits into "3", "5" and
    // "".
    std::erase(pieces, "");
    return pieces;
}

std::vector<int> split_int_list(std::string_view text) {
    std::vector<int> values;
    for (const auto& piece : split_list(text)) values.push_back(to_int(piece));
    return values;
}

std::vector<float> split_float_list(std::string_view text) {
    std::vector<float> values;
    for (const auto& piece : split_list(text)) values.push_back(to_float(piece));
    return values;
}

std::string format_text_with(std::string_view pattern, std::span<const text_argument> arguments) {
    std::string text;
    while (!pattern.empty()) {
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and is not
        // filled.
        if (pattern.starts_with("{{") || pattern.starts_with("}}")) {
            text += pattern.front();
            pattern.remove_prefix(2);
            continue;
        }
        const std::size_t close = pattern.starts_with('{') ? pattern.find('}') : std::string_view::npos;
        const auto filled =
            close == std::string_view::npos ? std::nullopt : fill_placeholder(pattern.substr(1, close - 1), arguments);
        // Filled text goes straight to the result, so braces inside an argument are not read as
        // placeholders.
        text += filled ? std::string_view(*filled) : pattern.substr(0, 1);
        // When nothing was filled only the brace is passed, and the scan goes on right behind it:
        // "{9} {0}" with the one argument "x" gives "{9} x".
        pattern.remove_prefix(filled ? close + 1 : 1);
    }
    return text;
}

}  // namespace dw
