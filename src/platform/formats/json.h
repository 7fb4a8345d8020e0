#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// Forgiving readers for replies, whose shape the game does not control. Include this from .cpp files only.

namespace dw {

/// Objects keep the order in which their members were added.
using json = nlohmann::ordered_json;

/// Deeper nesting than any reply, setting or request of the game uses; beyond it a text is refused unread.
inline constexpr int k_deepest_json = 64;

/// Nothing when the text is not JSON, when its arrays and objects nest deeper than `k_deepest_json`, or when an
/// object gives a key twice. Reading grows no faster than n log n with the length of the text.
std::optional<json> parse_json(std::string_view text);
/// One line of JSON; bytes that are not UTF-8 are replaced.
std::string json_text(const json& value);

/// A member, or null when there is none or `object` is no object.
const json& json_member(const json& object, std::string_view key);
/// A string as it is, any other value as JSON, null as "".
std::string json_as_text(const json& value);
/// A member as text: a string as it is, any other value as JSON, a missing or null one as "".
std::string json_string(const json& object, std::string_view key);
/// A member as a whole number, whether it was sent as a number or as a string of digits.
std::optional<std::int64_t> json_integer(const json& object, std::string_view key);

}  // namespace dw
