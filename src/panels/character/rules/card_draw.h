#pragma once

#include <vector>

#include "core/data/card_records.h"

namespace dw {

class unit_survival_mode;

/// How many different cards of a type a run may hold, and how far each can be raised.
struct card_limits {
    int SKILL_COUNT = 3;
    int BUFF_COUNT = 3;
    int TRAP_COUNT = 3;
    int LEVEL_MAX = 5;
};

using card_offer = std::vector<const s_t_exp_flop*>;

/// Whether the card may join the offer.
bool is_legal(const s_t_exp_flop& flop, const card_offer& offer, const unit_survival_mode& run,
              const card_limits& limits);

/// Up to `places` different cards for reaching a run level; fewer when the legal ones run out.
card_offer draw_offer(int level, int places, const unit_survival_mode& run, const card_limits& limits);

}  // namespace dw
