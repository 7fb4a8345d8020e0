#include "core/data/game_data.h"
#include "core/game.h"
#include "drive/extensions.h"
#include "platform/formats/text.h"
#include "player/player.h"
#include "units/actor/unit.h"
#include "units/hero/unit_player.h"
#include "units/hero/unit_survival_mode.h"

namespace dw {
namespace {

/// "first_unlock ID" grants what is otherwise found in a cave: a recipe, or a goblin.
const scenario_command k_first_unlock("first_unlock", [](driver&, const scenario_line& words) {
    add_once(profile().m_first_unlock, to_int(words.word(0)));
});

/// "shop_card ID" grants one of the pedlar's cards.
const scenario_command k_shop_card("shop_card", [](driver&, const scenario_line& words) {
    const s_t_shop_card& card = need(config().get_t_shop_card(to_int(words.word(0))));
    profile().m_unit->m_unit_player->m_survival->add_shop_card(card);
});

}  // namespace
}  // namespace dw
