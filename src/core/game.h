#pragma once

#include <string>
#include <string_view>

// Short names for the parts of a running game that everything talks to. Each is a `fault` while its part does not
// exist.

namespace dw {

class cmessage_center;
class game_data;
class player;
class scene_manager;
class sys;
class ui_manager;

sys& game();
game_data& config();
cmessage_center& bus();
player& profile();
ui_manager& ui();
scene_manager& world();

/// The text of a key in the player's language.
std::string tr(std::string_view key);

}  // namespace dw
