/*
 * Decides which card a run's shop deals next and what another deal costs. draw_card() picks a card
 * type by weight, and the dealer then picks among the legal cards of that type, dropping types
 * that have none. family_refusal() serves both the draw and the purchase, so a card refused for
 * its family limit is not offered in the first place. The functions change neither the run nor the
 * offer; the caller records the result.
 */
#include "ui/panels/card_rules.h"

#include "core/data/game_data.h"
#include "core/game.h"
#include "platform/base/random.h"
#include "units/hero/unit_survival_mode.h"

namespace dw {
namespace {

/// One entry by its share of the weights; the end when they add up to nothing.
template <class List, class Weight>
auto pick_weighted(List& list, Weight weight_of) {
    int total = 0;
    for (const auto& each : list) total += weight_of(each);
    int roll = total > 0 ? random_int(0, total) : 0;
    // The roll is lowered by each weight until it falls below zero. With weights 3, 5 and 2, a
    // roll of 4 goes to 1 and then -4, which picks the second. An entry of weight 0 is never
    // picked.
    return std::ranges::find_if(list, [&](const auto& each) { return (roll -= weight_of(each)) < 0; });
}

// Holds references to the caller's data, so it must not outlive the draw.
struct dealer {
    const s_t_shop_card_pro& m_odds;
    const unit_survival_mode& m_run;
    std::span<const s_t_shop_card* const> m_on_offer;

    bool is_legal(const s_t_shop_card& card) const {
        const s_t_shop_card* owned = m_run.owned_card(card.m_uid);
        // Cards are compared by address, so empty slots in the offer do no harm. Fillers may
        // appear more than once.
        const bool repeats = card.m_type < e_card_type::FillSkill && std::ranges::count(m_on_offer, &card) > 0;
        // A family is climbed one quality at a time: without a card of it only quality 1 fits,
        // with quality 2 owned only quality 3.
        return card.m_skill_unlock() && !repeats && card.m_quality == (owned ? owned->m_quality : 0) + 1 &&
               card.m_quality <= m_odds.m_quality_max && family_refusal(card, m_run).empty();
    }

    const s_t_shop_card* draw(e_card_type type) const {
        std::vector<const s_t_shop_card*> candidates;
        for (const s_t_shop_card& each : config().m_shop_card) {
            if (each.m_type == type && is_legal(each)) candidates.push_back(&each);
        }
        const auto picked = pick_weighted(candidates, [](const s_t_shop_card* each) { return each->m_rate; });
        return picked == candidates.end() ? nullptr : *picked;
    }
};

}  // namespace

std::string family_refusal(const s_t_shop_card& card, const unit_survival_mode& run) {
    const auto others = std::ranges::count_if(run.m_shop_card, [&](const s_t_shop_card* owned) {
        // The card's own family is not counted, so a run at the limit can still upgrade what it
        // owns.
        return owned->m_type == card.m_type && owned->m_uid != card.m_uid;
    });
    if (others < k_card_family_limit) return "";
    switch (card.m_type) {
        case e_card_type::Skill: return "100348";
        case e_card_type::Buff: return "100349";
        case e_card_type::Trap: return "100350";
        default: return "";
    }
}

const s_t_shop_card* draw_card(const s_t_shop_card_pro& odds, const unit_survival_mode& run,
                               std::span<const s_t_shop_card* const> on_offer) {
    const dealer deck{odds, run, on_offer};
    std::vector<std::pair<e_card_type, int>> types;
    // The list alternates type and weight. Types without weight are left out, which also keeps the
    // total above zero for the pick below.
    for (size_t i = 0; i + 1 < odds.m_type_pro.size(); i += 2) {
        if (odds.m_type_pro[i + 1] > 0) types.emplace_back(e_card_type(odds.m_type_pro[i]), odds.m_type_pro[i + 1]);
    }
    while (!types.empty()) {
        const auto type = pick_weighted(types, [](const auto& each) { return each.second; });
        if (const s_t_shop_card* card = deck.draw(type->first)) return card;
        // Each failed type is removed, so the loop ends, and the remaining weights share the next
        // roll.
        types.erase(type);
    }
    return deck.draw(random_int(0, 2) == 0 ? e_card_type::FillSkill : e_card_type::FillItem);
}

// The price, divided by 100, grows with a root of the unsold cards and one of the refreshes plus
// one. With m_price 1000, 4 cards, 8 refreshes and both degrees 2, it is 10 * 2 * 3 = 60. With no
// cards left it is 0.
int refresh_price(const s_t_shop_card_pro& odds, int cards, int refreshes) {
    const auto root = [](int value, const char* degree) {
        return std::pow(static_cast<float>(value), ratio(1, config().get_const_float(degree)));
    };
    return to_int(std::ceil(static_cast<float>(odds.m_price) / 100 * root(cards, "Card_num_rate") *
                            root(refreshes + 1, "Card_refresh_rate")));
}

}  // namespace dw
