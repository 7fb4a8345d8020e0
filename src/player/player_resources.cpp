/*
 * Keeps the player's resource counts and turns experience and food into their effects. add_res
 * adds and sub_res spends; both announce the change on the bus and, for food, look after the
 * recovery timer. Experience of either kind is spent as soon as it arrives, by loops that call
 * sub_res once for each level gained. Food returns by a clock whose start,
 * m_food_start_recover_time, moves on by whole periods.
 */
#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/widgets/floating_text.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/reward_popups.h"
#include "units/actor/unit.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

constexpr std::string_view k_food_timer = "recover_food_countdown";
constexpr int k_most_activity = 100;

double food_period() { return config().get_const("energy_rec") / 1000; }

int food_limit(const player& me) { return need(me.get_t_vip(), "the VIP row").m_stamina; }

void float_amount(const player& me, std::string_view style, int amount) {
    if (me.m_at_home || !me.m_unit || !me.m_unit->m_name_height_obj || !game().m_damage_text_manager) return;
    game().m_damage_text_manager->add(std::to_string(amount), *me.m_unit->m_name_height_obj, style);
}

/// Once the player is back on the HUD, after the rewards of the purchase that raised it: one pop-up at a time.
void announce_vip(int pre, int now) {
    ui().next_ui([pre, now] {
        if (ui().m_add_reward().owner().is_active()) return announce_vip(pre, now);
        game().show_vip_levelup(pre, now);
    });
}

}  // namespace

int player::get_res(int slot) const { return m_res.at(slot); }

void player::add_res(int slot, int value) {
    // The sum is taken as a double, since adding two large ints could overflow before to_int sees
    // the result.
    m_res.at(slot) = to_int(static_cast<double>(get_res(slot)) + value);
    switch (slot) {
        case e_res_slot_gold: float_amount(*this, "gold", value); break;
        case e_res_slot_iron: float_amount(*this, "iron", value); break;
        case e_res_slot_diamond: float_amount(*this, "diamond", value); break;
        case e_res_slot_food: update_recover_time(false); break;
        case e_res_slot_exp: add_exp(); break;
        case e_res_slot_vip: add_vip_exp(); break;
        default: break;
    }
    bus().add_message("updata_res");
}

bool player::sub_res(int slot, int value) {
    if (!has_res(slot, value)) return false;
    m_res[slot] -= value;
    if (slot == e_res_slot_food) update_recover_time(true);
    bus().add_message("updata_res");
    return true;
}

// For other items slot becomes e_res_slot_max, one past the last place in m_res, so get_res would
// throw on it. Check the result before using the slot.
bool player::is_res(int item_id, int& slot) {
    const s_t_item* row = config().get_t_item(item_id);
    const bool is_resource = row && row->m_type == e_item_res;
    slot = is_resource ? row->get_value_int(0) : e_res_slot_max;
    return is_resource;
}

void player::set_activity(int points) { m_activity_points = std::min(points, k_most_activity); }

const s_t_vip* player::get_t_vip() const { return config().get_t_vip(m_vip); }

// At level 5 with 250 experience, and rows 6, 7 and 8 asking 100, 120 and 150, the loop reaches
// level 7 and keeps 30. Once no row is left above, the remaining experience is cleared, and a hero
// who was already there sends no "add_exp".
void player::add_exp() {
    const int cap = config().get_const_int("level_max");
    const auto row_above = [&](int reached) { return reached < cap ? config().get_t_exp(reached + 1) : nullptr; };

    const int before = level();
    int reached = before;
    while (row_above(reached) && sub_res(e_res_slot_exp, row_above(reached)->m_exp)) {
        config().custon_event("new_level_" + std::to_string(++reached));
    }
    if (!row_above(reached)) sub_res(e_res_slot_exp, get_res(e_res_slot_exp));
    if (!row_above(before)) return;
    update_level(before, reached);
    bus().add_message("add_exp");
}

void player::update_level(int pre, int now) {
    if (pre >= now) return;
    hero().m_level = now;
    if (!m_unit->is_die()) hero().recover(1);
    bus().add_message("level_up");
    game().show_levelup(pre, now);
}

void player::add_vip_exp() {
    int reached = m_vip;
    const auto next_row = [&] { return config().get_t_vip(reached + 1); };
    while (next_row() && sub_res(e_res_slot_vip, next_row()->m_exp)) ++reached;
    if (!next_row()) sub_res(e_res_slot_vip, get_res(e_res_slot_vip));
    update_vip(m_vip, reached);
}

void player::update_vip(int pre, int now) {
    if (pre >= now) return;
    // food_limit reads the row of m_vip, so the new level must be stored before the food update
    // below.
    m_vip = now;
    sub_res(e_res_slot_food, 0);  // The limit rose, so the food clock may have to start.
    announce_vip(pre, now);
}

// new_start sets the clock to now only when no timer is running, so spending food during a
// countdown loses no progress.
void player::update_recover_time(bool new_start) {
    if (get_res(e_res_slot_food) >= food_limit(*this)) return cancel(k_food_timer);
    if (is_scheduled(k_food_timer)) return;
    if (new_start) m_food_start_recover_time = game().m_systime;
    every(k_food_timer, 0, 1, [this] { recover_food_countdown(); });
}

/// The whole periods since the clock's start, but no more than there is room for.
int player::food_periods_passed() const {
    const double periods = (game().m_systime - m_food_start_recover_time).total_seconds() / food_period();
    // With a period of 300 seconds, 950 seconds make 3 periods, or 2 if only 2 food fit. The floor
    // of 0 covers a start that lies ahead of m_systime and food above the limit.
    return std::max(0, std::min(to_int(periods), food_limit(*this) - get_res(e_res_slot_food)));
}

void player::advance_food_clock(int periods) {
    // The start moves by the periods paid out rather than to the present, so the rest still
    // counts: 3 periods of 300 seconds leave 50 out of 950.
    m_food_start_recover_time = m_food_start_recover_time.add_seconds(food_period() * periods);
    add_res(e_res_slot_food, periods);
}

// Food comes back once more than a whole period has passed since the clock's start.
void player::recover_food_countdown() {
    if ((game().m_systime - m_food_start_recover_time).total_seconds() <= food_period()) return;
    if (const int periods = food_periods_passed(); periods > 0) advance_food_clock(periods);
}

void player::init_food() {
    const int missing = food_limit(*this) - get_res(e_res_slot_food);
    if (missing <= 0) return;
    // Even 0 periods go through add_res, because that starts the timer. When the whole gap is
    // covered, food is filled directly and needs no timer; the next spending below the limit
    // starts a fresh clock.
    if (const int periods = food_periods_passed(); periods < missing) {
        advance_food_clock(periods);
    } else {
        m_res[e_res_slot_food] += missing;
    }
}

}  // namespace dw
