#include "core/game.h"
#include "drive/extensions.h"
#include "platform/formats/text.h"
#include "player/player.h"

namespace dw {
namespace {

/// "first_unlock ID" grants what is otherwise found in a cave: a recipe, or a goblin.
const scenario_command k_first_unlock("first_unlock", [](driver&, const scenario_line& words) {
    add_once(profile().m_first_unlock, to_int(words.word(0)));
});

}  // namespace
}  // namespace dw
