/*
 * Turns the time on the player's three clocks, for resources, chests and tickets, into a sorted
 * list of items. Each wait is cut at the VIP row's cap, divided into whole steps and paid per
 * step. A claim computes the list first and moves the clocks on afterwards, while an acceleration
 * puts one fixed span through the same calculation. Dispatched goblins raise gold and iron by a
 * percentage and bring chest tables of their own.
 */
#include "panels/shop/rules/idle_rewards.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "panels/shop/rules/rewards.h"
#include "player/items/item.h"
#include "player/items/item_manager.h"
#include "player/player.h"

namespace dw::idle {
namespace {

const s_t_goblins& goblin(int id) { return need(config().get_t_goblins(id), "a dispatched goblin's row"); }

time_span cap() { return time_span::from_minutes(need(profile().get_t_vip()).m_quick_time); }
// The stored time is in milliseconds; dividing by 1000.0 rather than 1000 keeps fractions of a
// second.
time_span chest_step() { return time_span::from_seconds(profile().get_goblin_key_time() / 1000.0); }
time_span ticket_step() { return time_span::from_minutes(config().get_const("ticket_hang_up")); }

// Integer division drops the unfinished step: 150 seconds in steps of a minute give 2. A negative
// span, from a clock that starts after now, gives 0.
int steps_in(time_span span, time_span step) {
    if (step <= time_span()) fail("an interval of the idle rewards is not above 0");
    const int64_t whole_steps = span.total_milliseconds() / step.total_milliseconds();
    return std::max(0, to_int(static_cast<double>(whole_steps)));
}

// Percentages add up and do not compound: goblins of 25 and 50 turn an income of 200 into 350.
int with_goblins(int income, float s_t_goblins::*percent) {
    float bonus = 0;
    for (const int id : profile().m_goblins_use) bonus += goblin(id).*percent / 100;
    return to_int((1 + bonus) * static_cast<float>(income));
}

// Each round rolls every table once, the chapter's and the goblins', so 3 rounds over 4 tables
// make 12 rolls. The tables are copied first, which keeps the goblins' entries out of the
// chapter's own row.
void add_chests(item_list& rewards, int rounds) {
    std::vector<int> tables = main_chapter().m_item;
    for (const int id : profile().m_goblins_use) std::ranges::copy(goblin(id).m_item, std::back_inserter(tables));
    for (int round = 0; round < rounds; ++round) {
        for (const int table : tables) {
            if (const item_ptr found = item_manager::create_random_item(table)) item_manager::AddItem(rewards, found);
        }
    }
}

/// Resources, tickets, equipment from the best down, then the rest.
void sort(item_list& rewards) {
    std::ranges::stable_sort(rewards, {}, [](const item_ptr& each) {
        const e_item_type type = each->type();
        const int group = type == e_item_res ? 0 : type == e_item_ticket ? 1 : type == e_item_equip ? 2 : 3;
        // Quality is negated so that the best equipment comes first; other items have 0 there and
        // go straight on to their id.
        return std::tuple(group, type == e_item_equip ? -each->m_t_item->m_quality : 0, each->id());
    });
}

void sub_time() {
    player& owner = profile();
    const date_time now = game().m_systime;
    owner.m_hangup_time = restart_clock(owner.m_hangup_time, now, time_span::from_minutes(1), cap());
    owner.m_hangup_equip_time = restart_clock(owner.m_hangup_equip_time, now, chest_step(), cap());
    owner.m_hangup_ticket_time = restart_clock(owner.m_hangup_ticket_time, now, ticket_step(), cap());
}

}  // namespace

int res_per(restype type) {
    switch (type) {
        case restype::Gold: return with_goblins(main_chapter().m_gold, &s_t_goblins::m_gold);
        case restype::Iron: return with_goblins(main_chapter().m_iron, &s_t_goblins::m_iron);
        default: return main_chapter().m_exp;
    }
}

std::string chest_minutes_text() {
    const int minutes = to_int(std::nearbyint(profile().get_goblin_key_time() / 60'000));
    return minutes >= 2 ? std::to_string(minutes) : "";
}

time_span waited_since(date_time start) { return std::min(game().m_systime - start, cap()); }

item_list caculate_res(time_span time_res, time_span time_equip, time_span time_ticket, bool hasexp) {
    item_list rewards;
    const auto add = [&](int id, int count) {
        if (count >= 1) rewards.push_back(create_item(id, count));
    };
    // The income is made whole for one minute before it is multiplied, so fractions of the bonus
    // do not add up over a long wait.
    const int minutes = steps_in(time_res, time_span::from_minutes(1));
    add(Constants::GoldId, res_per(restype::Gold) * minutes);
    add(Constants::IronId, res_per(restype::Iron) * minutes);
    if (hasexp) add(Constants::ExpId, res_per(restype::Exp) * minutes);
    add_chests(rewards, steps_in(time_equip, chest_step()));
    add(Constants::AbyssTicket, steps_in(time_ticket, ticket_step()));
    sort(rewards);
    return rewards;
}

// With a step of 60 minutes and a cap of 600, a wait of 150 moves the start on by 120 and leaves
// 30 running. A wait of 601 restarts at now, and its part step goes too.
date_time restart_clock(date_time start, date_time now, time_span step, time_span cap) {
    if (now - start > cap) return now;
    return start + time_span::from_milliseconds(steps_in(now - start, step) * step.total_milliseconds());
}

item_list claim() {
    const player& owner = profile();
    // This must come before sub_time, which moves the very clocks that are read here.
    item_list rewards = caculate_res(waited_since(owner.m_hangup_time), waited_since(owner.m_hangup_equip_time),
                                     waited_since(owner.m_hangup_ticket_time), true);
    item_manager::delete_overflow_item(rewards);
    sub_time();
    return rewards;
}

item_list accelerate() {
    const time_span span = time_span::from_minutes(config().get_const("hang_up_quick_time"));
    item_list rewards = caculate_res(span, span, span, true);
    item_manager::delete_overflow_item(rewards);
    profile().complete_mission(e_mission_type::hangup, {1});
    return rewards;
}

}  // namespace dw::idle
