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

unit_survival_mode& the_run() { return need(profile().m_unit->m_unit_player->m_survival, "a run"); }

/// "talents ID..." learns them for nothing.
const scenario_command k_talents("talents", [](driver&, const scenario_line& words) {
    for (const std::string& id : words.m_words)
        profile().add_skill_book(need(config().get_t_skill_book(to_int(id))), false);
});

/// "first_unlock ID" grants what is otherwise found in a cave: a recipe, or a goblin.
const scenario_command k_first_unlock("first_unlock", [](driver&, const scenario_line& words) {
    add_once(profile().m_first_unlock, to_int(words.word(0)));
});

/// "shop_card ID" grants one of the pedlar's cards.
const scenario_command k_shop_card("shop_card", [](driver&, const scenario_line& words) {
    const s_t_shop_card& card = need(config().get_t_shop_card(to_int(words.word(0))));
    the_run().add_shop_card(card);
});

/// "run_level N" gives run experience until the run has that level.
const scenario_command k_run_level("run_level", [](driver&, const scenario_line& words) {
    while (the_run().m_level < to_int(words.word(0))) the_run().add_exp(1);
});

/// "expect cards N" counts the different level-up cards that the run holds.
const scenario_command k_expect_cards("expect cards", [](driver&, const scenario_line& words) {
    if (std::ssize(the_run().m_card) != to_int(words.word(0))) fail("it holds {}", the_run().m_card.size());
});

}  // namespace
}  // namespace dw
