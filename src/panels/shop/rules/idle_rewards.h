#pragma once

#include "platform/formats/date_time.h"
#include "player/items/item_fwd.h"

// What piles up at the camp while the player is away. Its three clocks run on the server's time itself, unshifted.

namespace dw::idle {

enum class restype { Exp, Gold, Iron };

/// The income of a minute, with the dispatched goblins' bonuses.
int res_per(restype type);
/// The minutes between two chests, rounded for display; empty when that is 1 or less.
std::string chest_minutes_text();

/// How long a clock has run, as far as it counts.
time_span waited_since(date_time start);

/// The rewards of three spans, sorted for display.
item_list caculate_res(time_span time_res, time_span time_equip, time_span time_ticket, bool hasexp);

/// Where a clock starts after a claim: a part of a step carries over, and time beyond the cap is lost.
date_time restart_clock(date_time start, date_time now, time_span step, time_span cap);

/// Takes all that the clocks hold. What the bag has no room for is lost, with a tip.
item_list claim();
/// What one acceleration gives, trimmed to the bag likewise. The clocks stay as they are.
item_list accelerate();

}  // namespace dw::idle
