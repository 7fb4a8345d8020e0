/*
 * Looks up each part of the running game afresh on every call, through `sys`, `use` or the bus's
 * own instance, and keeps no copy.
 */
#include "core/game.h"

#include "core/data/game_data.h"
#include "core/sys.h"

namespace dw {

sys& game() { return *sys::_instance; }
game_data& config() { return use<game_data>(); }
cmessage_center& bus() { return *cmessage_center::_instance; }
player& profile() { return *game().m_player; }
ui_manager& ui() { return *game().m_ui_manager; }
scene_manager& world() { return *game().m_scene_tile; }

std::string tr(std::string_view key) { return config().get_t_language(std::string(key)); }

}  // namespace dw
