/*
 * Turns saved text into typed values and records in words whatever it had to change or drop. Both
 * read and value_of go through the from_saved overload for the type, which tries that type's own
 * parser first. Only whole numbers get a second, looser pass, which brings them into range and
 * clears `exact`. An exact value is taken silently, an adjusted one is taken and noted, and an
 * unreadable one is noted and not stored. The templates are defined here, so the instantiations at
 * the end decide which types callers can use.
 */
#include "player/save/save_corrections.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/formats/text.h"
#include "platform/formats/xml.h"

namespace dw {
namespace {

/// As much of a saved text as a warning repeats.
constexpr std::size_t k_quoted_length = 40;

std::string quoted_text(std::string_view text) {
    return text.size() <= k_quoted_length ? std::string(text) : fmt::format("{}...", text.substr(0, k_quoted_length));
}

/// Whether a number that a double cannot hold is too large for one, rather than too small. `text` is a number that
/// `std::from_chars` found out of range.
bool is_past_largest(std::string_view text) {
    // What decides is the power of ten carried by the first digit other than 0, exponent included:
    // 0 or more means too large, below 0 means too small.
    if (text.starts_with('-')) text.remove_prefix(1);
    const std::size_t e = std::min(text.find_first_of("eE"), text.size());
    long long exponent = 0;
    if (e < text.size()) {
        std::string_view power = text.substr(e + 1);
        if (power.starts_with('+')) power.remove_prefix(1);
        // An exponent too long even for a long long settles the question by its sign alone.
        if (std::from_chars(power.data(), power.data() + power.size(), exponent).ec != std::errc())
            return !power.starts_with('-');
    }
    const std::string_view digits = text.substr(0, e);
    const auto point = static_cast<long long>(std::min(digits.find('.'), digits.size()));
    const std::size_t found = digits.find_first_of("123456789");
    if (found == std::string_view::npos) return false;
    const auto first = static_cast<long long>(found);
    const long long power_of_first = first < point ? point - first - 1 : point - first;
    // In "0.05e400" the point is at 1 and the 5 at 3, so the 5 carries power -2, and 400 >= 2
    // answers too large. The two are compared rather than added because their sum could overflow.
    return exponent >= -power_of_first;
}

/// The number that a text spells, however large or small, infinity included; nothing for NaN or for what is no
/// number.
std::optional<double> any_number(std::string_view text) {
    text = trim(text);
    // `std::from_chars` takes no leading '+', so one is dropped. "+-5" keeps its sign and is
    // refused, instead of passing as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        const double size = is_past_largest(text) ? std::numeric_limits<double>::infinity() : 0.0;
        return text.starts_with('-') ? -size : size;
    }
    // Empty text gets this far, since nothing is left over after it, and is refused by its error
    // code.
    if (error != std::errc() || std::isnan(value)) return std::nullopt;
    return value;
}

/// A whole number of type T, a number past its ends brought to the nearer one.
template <class T>
std::optional<T> saturated(std::string_view text) {
    const std::optional<double> loose = any_number(text);
    if (!loose) return std::nullopt;
    // One past the largest T is a power of two and so exact in a double, which the largest
    // std::int64_t is not. For int it is 2147483648: "3000000000" becomes 2147483647, and "12.7"
    // becomes 12. Both comparisons must come before the cast, which is undefined for a number out
    // of range.
    const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
    if (*loose >= limit) return std::numeric_limits<T>::max();
    if (*loose < -limit) return std::numeric_limits<T>::min();
    return static_cast<T>(*loose);
}

// Each answers the value that a saved text holds, and sets `exact` false when it had to be brought into range.
std::optional<int> from_saved(std::string_view text, bool& exact, int) {
    // The unnamed last parameter only picks the overload. `exact` can be false beside an empty
    // answer, so callers test the answer first.
    if (const auto value = parse_int(text)) return value;
    exact = false;
    return saturated<int>(text);
}
std::optional<std::int64_t> from_saved(std::string_view text, bool& exact, std::int64_t) {
    if (const auto value = parse_long(text)) return value;
    exact = false;
    return saturated<std::int64_t>(text);
}
std::optional<float> from_saved(std::string_view text, bool&, float) { return parse_float(text); }
std::optional<bool> from_saved(std::string_view text, bool&, bool) { return parse_bool(text); }
std::optional<date_time> from_saved(std::string_view text, bool&, date_time) { return date_time::parse(text); }
std::optional<std::string> from_saved(std::string_view text, bool&, const std::string&) { return std::string(text); }

std::string shown(int value) { return std::to_string(value); }
std::string shown(std::int64_t value) { return std::to_string(value); }
std::string shown(float value) { return float_text(value); }
std::string shown(bool value) { return value ? "True" : "False"; }
std::string shown(date_time value) { return value.to_string(); }
std::string shown(const std::string& value) { return quoted_text(value); }

}  // namespace

// `needed` silences only the note about a missing attribute; an unreadable one is noted either
// way. `value` is assigned in the last step alone, so a failed read keeps the caller's default,
// which the note then shows.
template <class T>
bool save_corrections::read(pugi::xml_node node, const char* name, T& value, bool needed) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        if (needed) note(node, fmt::format("lacks {}, which stays {}", name, shown(value)));
        return false;
    }
    bool exact = true;
    const std::optional<T> found = from_saved(attribute.value(), exact, value);
    if (!found) {
        note(node,
             fmt::format("{}=\"{}\" is unreadable, and stays {}", name, quoted_text(attribute.value()), shown(value)));
        return false;
    }
    if (!exact) note(node, fmt::format("{}=\"{}\" is read as {}", name, quoted_text(attribute.value()), shown(*found)));
    value = *found;
    return true;
}

template <class T>
std::optional<T> save_corrections::value_of(pugi::xml_node node, std::string_view what, std::string_view text) {
    bool exact = true;
    std::optional<T> found = from_saved(text, exact, T{});
    if (!found) {
        note(node, fmt::format("{} holds \"{}\", which is unreadable and left out", what, quoted_text(text)));
    } else if (!exact) {
        note(node, fmt::format("{} holds \"{}\", which is read as {}", what, quoted_text(text), shown(*found)));
    }
    return found;
}

// A list that is present replaces the old contents, even if no piece of it can be read. Pieces are
// read one by one, so "1|x|3|" gives 1 and 3, with x noted.
template <class T>
void save_corrections::read_list(pugi::xml_node node, const char* name, std::vector<T>& values, bool needed) {
    std::string text;
    if (!read(node, name, text, needed)) return;
    values.clear();
    for (const std::string& piece : split_list(text)) {
        if (const std::optional<T> found = value_of<T>(node, name, piece)) values.push_back(*found);
    }
}

// `least` must not be above `most`, as `std::clamp` requires.
void save_corrections::bound(pugi::xml_node node, const char* name, int& value, int least, int most) {
    if (value >= least && value <= most) return;
    const int kept = std::clamp(value, least, most);
    note(node, fmt::format("{} {} is brought to {}", name, value, kept));
    value = kept;
}

void save_corrections::note(pugi::xml_node where, std::string_view what) {
    note(fmt::format("{}: <{}> {}", xml_where(where), where.name(), what));
}

// Other source files see only the declarations, so they can link only the types listed here. A new
// type also needs its overloads of from_saved and shown.
template bool save_corrections::read(pugi::xml_node, const char*, std::string&, bool);
template bool save_corrections::read(pugi::xml_node, const char*, int&, bool);
template bool save_corrections::read(pugi::xml_node, const char*, std::int64_t&, bool);
template bool save_corrections::read(pugi::xml_node, const char*, float&, bool);
template bool save_corrections::read(pugi::xml_node, const char*, bool&, bool);
template bool save_corrections::read(pugi::xml_node, const char*, date_time&, bool);
template std::optional<int> save_corrections::value_of(pugi::xml_node, std::string_view, std::string_view);
template std::optional<std::int64_t> save_corrections::value_of(pugi::xml_node, std::string_view, std::string_view);
template std::optional<float> save_corrections::value_of(pugi::xml_node, std::string_view, std::string_view);
template void save_corrections::read_list(pugi::xml_node, const char*, std::vector<int>&, bool);
template void save_corrections::read_list(pugi::xml_node, const char*, std::vector<std::string>&, bool);
template void save_corrections::read_list(pugi::xml_node, const char*, std::vector<date_time>&, bool);

}  // namespace dw
