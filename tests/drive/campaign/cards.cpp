/*
 * Ranks the cards on show by name, so that the bot can click the best first. The names on screen
 * are looked up in the card table, and the card's type and the hero's hand give the rank.
 */
#include "drive/campaign/cards.h"

#include <map>

#include "core/data/game_data.h"
#include "core/game.h"
#include "platform/widgets/label.h"
#include "player/player.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

constexpr int k_most_on_offer = 5;
constexpr size_t k_full_hand = 4;  ///< The basic attack and three skills.

// A skill outranks a buff only until the hand is full: 4 with three skills held, 3 with four. An
// unknown name gets 1, which still beats an unwanted trap's 0.
int taste_for(const std::string& name, bool wants_towers) {
    const auto card = std::ranges::find(config().m_exp_flop, name, [](const auto& each) { return each.get_name(1); });
    if (card == config().m_exp_flop.end()) return 1;
    switch (card->m_type) {
        case e_card_type::Skill: return profile().hero().m_skills.size() < k_full_hand ? 4 : 3;
        case e_card_type::Buff:
        case e_card_type::uav: return 3;
        default: return wants_towers && name != tr("unit_barricade") ? 5 : 0;
    }
}

}  // namespace

std::vector<std::string> cards_by_taste(const driver& game, std::string_view row, std::string_view suffix,
                                        bool wants_towers) {
    // Equal ranks keep their order of insertion, so ties go to the lower place in the row.
    std::multimap<int, std::string, std::greater<>> ranked;
    for (int place = 0; place < k_most_on_offer; ++place) {
        const std::string path = fmt::format("{}/{}{}", row, place, suffix);
        if (const ref<node> name = game.find_shown(path + "/name"))
            ranked.emplace(taste_for(name->get<label>()->text(), wants_towers), path);
    }
    std::vector<std::string> paths;
    for (const auto& [taste, path] : ranked) paths.push_back(path);
    return paths;
}

}  // namespace dw
