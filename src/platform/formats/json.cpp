#include "platform/formats/json.h"

#include "platform/formats/text.h"

namespace dw {
namespace {

/// Counts brackets outside strings, so that a hostile text is refused before anything recursive walks it.
bool nests_too_deep(std::string_view text) {
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        if (in_string) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        if (c == '"') in_string = true;
        if (c == '[' || c == '{') ++depth;
        if (c == ']' || c == '}') depth = std::max(depth - 1, 0);
        if (depth > k_deepest_json) return true;
    }
    return false;
}

}  // namespace

std::optional<json> parse_json(std::string_view text) {
    if (nests_too_deep(text)) return std::nullopt;
    json value = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return std::optional<json>(std::in_place, std::move(value));
}

std::string json_text(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

const json& json_member(const json& object, std::string_view key) {
    static const json k_null;
    const auto found = object.find(std::string(key));
    return found == object.end() ? k_null : *found;
}

std::string json_string(const json& object, std::string_view key) {
    const json& member = json_member(object, key);
    if (member.is_null()) return "";
    return member.is_string() ? member.get<std::string>() : json_text(member);
}

std::optional<std::int64_t> json_integer(const json& object, std::string_view key) {
    return parse_long(json_string(object, key));
}

}  // namespace dw
