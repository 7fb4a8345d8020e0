/*
 * Keeps flags in the device's store under the save id followed by the name, so they belong to one
 * save. A flag is set once its entry exists, even with empty text, which is how first_time uses
 * it.
 */
#include "player/local_flags.h"

#include "core/data/game_data.h"
#include "core/game.h"
#include "platform/formats/text.h"
#include "platform/store/store.h"

namespace dw {

bool has_flag(const std::string& name) { return use<store>().has(config().m_save_id() + name); }

void set_flag(const std::string& name, const std::string& value) {
    use<store>().set(config().m_save_id() + name, value);
}

std::optional<std::string> flag_text(const std::string& name) {
    if (!has_flag(name)) return std::nullopt;
    return use<store>().get(config().m_save_id() + name);
}

void set_flag_pairs(const std::string& name, const ordered_map<int, int>& pairs) {
    std::string text;
    for (const auto& [key, value] : pairs) text += fmt::format("{}|{}|", key, value);
    set_flag(name, text);
}

ordered_map<int, int> flag_pairs(const std::string& name) {
    ordered_map<int, int> pairs;
    const std::vector<std::string> parts = split(flag_text(name).value_or(""), '|');
    // Reads two parts at a time. "3|1|7|2|" gives 3 to 1 and 7 to 2; a part without a partner,
    // such as an empty one after the last bar, is passed over.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        const std::optional<int> key = parse_int(parts[i]);
        const std::optional<int> value = parse_int(parts[i + 1]);
        if (key && value) pairs[*key] = *value;
    }
    return pairs;
}

bool first_time(const std::string& name) {
    if (has_flag(name)) return false;
    set_flag(name);
    return true;
}

}  // namespace dw
