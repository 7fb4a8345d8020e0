/*
 * Draws the cards offered to a run when it reaches a level. draw_offer() fills the places one at a
 * time through get_skill(), which weighs the cards that is_legal() lets through. The growing offer
 * is passed along each time, so a card already drawn can't come again, and the weights are worked
 * out afresh for each place.
 */
#include "panels/character/rules/card_draw.h"

#include "core/data/game_data.h"
#include "core/game.h"
#include "platform/base/ordered_map.h"
#include "platform/base/weighted.h"
#include "units/hero/unit_survival_mode.h"

namespace dw {
namespace {

/// Keeps the weights whole numbers when a type's weight is shared among its cards.
constexpr int k_weight_scale = 10000;

int type_limit(e_card_type type, const card_limits& limits) {
    switch (type) {
        case e_card_type::Skill: return limits.SKILL_COUNT;
        case e_card_type::Buff: return limits.BUFF_COUNT;
        case e_card_type::Trap: return limits.TRAP_COUNT;
        // Any other type may be held just once in a run.
        default: return 1;
    }
}

/// A level without any weights offers only buffs.
int type_weight(const std::vector<int>& rates, e_card_type type) {
    int weight = 0;
    int total = 0;
    // The rates are a flat list of pairs, type then weight: {1, 30, 2, 70} gives type 2 a weight
    // of 70. A type listed twice gets the sum, and an odd last number is ignored.
    for (size_t i = 0; i + 1 < rates.size(); i += 2) {
        total += rates[i + 1];
        if (rates[i] == static_cast<int>(type)) weight += rates[i + 1];
    }
    // When the total is 0, buffs weigh 1 and the other types 0.
    return total > 0 ? weight : int(type == e_card_type::Buff);
}

/// The odds are those of drawing a type by weight and then any of its cards, again and again until one is legal.
const s_t_exp_flop* get_skill(int level, const card_offer& offer, const unit_survival_mode& run,
                              const card_limits& limits) {
    const std::vector<int>& rates = need(config().get_t_exp_part(level), "the run level's row").m_rate;
    const std::vector<s_t_exp_flop>& cards = config().m_exp_flop;
    std::vector<int> indexes;
    std::vector<int> weights;
    for (int i = 0; i < std::ssize(cards); ++i) {
        if (!is_legal(cards[i], offer, run, limits)) continue;
        // Counts the type's cards in the whole table, illegal ones too. The share of an illegal
        // card is therefore not handed to its own type alone but lost to the draw as a whole.
        const auto of_its_type = std::ranges::count(cards, cards[i].m_type, &s_t_exp_flop::m_type);
        indexes.push_back(i);
        // A type of weight 30 with 4 cards gives each 30 * 10000 / 4 = 75000. Without the scale,
        // 30 / 4 would be cut to 7.
        weights.push_back(type_weight(rates, cards[i].m_type) * k_weight_scale / static_cast<int>(of_its_type));
    }
    const std::optional<int> drawn = pick_weighted(indexes, weights);
    // The answer points into the configuration's table, which is what the offer stores and
    // compares.
    return drawn ? &cards[*drawn] : nullptr;
}

}  // namespace

bool is_legal(const s_t_exp_flop& flop, const card_offer& offer, const unit_survival_mode& run,
              const card_limits& limits) {
    // Compares addresses, so `flop` must be the table's own row; a copy would not be recognised.
    if (contains(offer, &flop)) return false;
    // A card already held is tested by its level alone, so it may still be raised when its type is
    // full. With LEVEL_MAX at 5, one at level 4 passes and one at 5 does not.
    if (const int held = run.card_level(flop); held > 0) return held < limits.LEVEL_MAX;
    const auto is_same_type = [&](const auto& held) { return held.m_flop->m_type == flop.m_type; };
    // For a new card, only those held in the run count, not those in the offer: with two of three
    // skills held, one offer may contain several new skills.
    return std::ranges::count_if(run.m_card, is_same_type) < type_limit(flop.m_type, limits);
}

card_offer draw_offer(int level, int places, const unit_survival_mode& run, const card_limits& limits) {
    card_offer offer;
    while (std::ssize(offer) < places) {
        const s_t_exp_flop* card = get_skill(level, offer, run, limits);
        // With no card to draw the offer stays short, which also keeps the loop from running
        // forever.
        if (!card) break;
        offer.push_back(card);
    }
    return offer;
}

}  // namespace dw
