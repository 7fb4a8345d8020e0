#pragma once

#include <span>
#include <string>

// Which cards the shop of a run may offer, and at what price it deals again.

namespace dw {

class unit_survival_mode;
struct s_t_shop_card;
struct s_t_shop_card_pro;

/// The most families of skills, of buffs and of traps that one run may own.
inline constexpr int k_card_family_limit = 8;

/// The key of the tip that refuses a card for its family limit; empty when it may be had.
std::string family_refusal(const s_t_shop_card& card, const unit_survival_mode& run);

/// Draws a type by the row's weights and then a card of it that is next in its family and not `on_offer`. When no type
/// has one, a filler; null when there is not even that.
const s_t_shop_card* draw_card(const s_t_shop_card_pro& odds, const unit_survival_mode& run,
                               std::span<const s_t_shop_card* const> on_offer);

/// The price of dealing again with `cards` unsold, after `refreshes` paid ones.
int refresh_price(const s_t_shop_card_pro& odds, int cards, int refreshes);

}  // namespace dw
