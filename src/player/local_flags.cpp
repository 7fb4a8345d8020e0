#include "player/local_flags.h"

#include "core/data/game_data.h"
#include "core/game.h"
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

bool first_time(const std::string& name) {
    if (has_flag(name)) return false;
    set_flag(name);
    return true;
}

}  // namespace dw
