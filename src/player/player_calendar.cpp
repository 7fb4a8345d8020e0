/*
 * Handles the player's periodic resets, the seasons of the game pass, chest experience, the
 * monthly card and idle income. The day, week and month resets clear the counters of their period,
 * and the daily one also checks whether a new season has begun. Both experience tracks share
 * `climb`, and the idle rates share `goblin_factor`.
 */
#include "core/data/game_data.h"
#include "core/sys.h"
#include "player/items/item.h"
#include "player/player.h"

namespace dw {
namespace {

constexpr int k_season_days = 40;
constexpr int k_idle_gold = 0;
constexpr int k_idle_iron = 1;

date_time first_season_start() {
    return need(date_time::from_date_number(config().get_const_int("gamepass_start_day")), "the season's start date");
}

/// One plus what the dispatched goblins add, each by its percentage `bonus`.
float goblin_factor(const std::vector<int>& goblins, float s_t_goblins::*bonus) {
    // The bonuses are added together, not multiplied: goblins with 20 and 30 give 1.5. With none
    // dispatched the factor is 1.
    float sum = 0;
    for (const int id : goblins) sum += need(config().get_t_goblins(id), "a dispatched goblin").*bonus / 100;
    return sum + 1;
}

/// Spends experience on levels for as long as `row_of` gives a next one. At the top, the rest is lost.
template <class RowOf>
void climb(int& level, int& exp, RowOf row_of) {
    // Each row holds the cost of reaching its level, and an exact match is enough. From level 1
    // with 250, costs of 100 and 120 lead to level 3 with 30 left.
    while (const auto* next = row_of(level + 1)) {
        if (exp < next->m_exp) return;
        exp -= next->m_exp;
        ++level;
    }
    exp = 0;
}

}  // namespace

void player::reset_day() {
    m_buy_food_count = 0;
    m_buy_gold_count = 0;
    m_shop_record.clear();
    m_shop_refresh_count = 0;
    m_pack_day_count.clear();

    m_collect_count = 0;
    m_explorations_count = 0;
    m_challenge_count.clear();
    m_hangup_accelerate_count = 0;
    m_hangup_accelerate_ad = false;
    m_hangup_ad = false;

    m_monthly_card_get = false;
    m_box_blue = false;
    m_box_purple = false;
    m_signin = false;
    m_sign_month = false;

    set_activity(0);
    m_activity_get.clear();
    init_missions_daily();

    m_die_times = 0;
    m_reborn_count = 0;
    weak();
    end_weak_effect();

    // The season is checked with the daily reset; while the cycle is unchanged, this does nothing.
    renew_gamepass();
}

void player::reset_week() { m_pack_week_count.clear(); }

void player::reset_month() {
    m_pack_month_count.clear();
    m_sign_month_count = 0;
}

bool player::is_start_gamepass(double& days) const {
    // Before the first season `days` is 0, not negative.
    days = std::max(0.0, (game().m_systime - first_season_start()).total_days());
    return days > 0;
}

int player::gamepass_cycle_at(date_time moment) {
    const double days = (moment - first_season_start()).total_days();
    // Cycles count from 0: day 40 begins cycle 1 and day 80 cycle 2. Up to the start itself the
    // answer is -1.
    return days > 0 ? to_int(days / k_season_days) : -1;
}

void player::renew_gamepass() {
    const int cycle = gamepass_cycle_at(game().m_systime);
    // A clock that was set back gives a lower cycle and so wipes nothing. After several missed
    // seasons, one call moves straight to the current one.
    if (cycle <= m_gamepass_cycle) return;
    m_gamepass_cycle = cycle;
    m_gamepass = false;
    m_gamepass_level = 1;
    m_gamepass_exp = 0;
    m_gamepass_get = 0;
    m_gamepass_get_vip = 0;
}

void player::add_gamepass_exp(int value) {
    m_gamepass_exp += value;
    climb(m_gamepass_level, m_gamepass_exp, [](int level) { return config().get_t_gamepass(level); });
}

void player::add_box_exp(int value) {
    const int cap = config().get_const_int("chest_level_max");
    m_box_exp += value;
    // Past the cap the lookup gives null, which `climb` takes for the top, so surplus experience
    // is lost even if the table has further rows.
    climb(m_box_level, m_box_exp, [&](int level) { return level <= cap ? config().get_t_exp_chest(level) : nullptr; });
}

void player::get_monthly_card(int gift_id) {
    const s_t_gift& card = need(config().get_t_gift(gift_id), "the monthly card's row");
    // The row's values are two pairs of item id and count.
    const item_list reward{create_item(card.get_value_int(0), card.get_value_int(1)),
                           create_item(card.get_value_int(2), card.get_value_int(3))};
    // Leaves the card unclaimed for today, so it can be collected once there is room.
    if (is_bag_full(reward)) return;
    m_monthly_card_get = true;  // First, because the pop-up saves.
    game().show_add_reward(reward, false);
}

int player::res_per(int type) const {
    const s_t_main_chapter& stage = need(config().get_t_main_chapter(m_main_chapter_id), "the current chapter");
    if (type == k_idle_gold) return to_int(goblin_factor(m_goblins_use, &s_t_goblins::m_gold) * float(stage.m_gold));
    if (type == k_idle_iron) return to_int(goblin_factor(m_goblins_use, &s_t_goblins::m_iron) * float(stage.m_iron));
    return 0;
}

item_ptr player::caculate_res(time_span span, int type) const {
    // Whole minutes only: 2.5 minutes at 15 a minute give 30. A negative span or an unknown type,
    // whose rate is 0, ends in null below.
    const int amount = to_int(res_per(type) * std::trunc(span.total_minutes()));
    if (amount < 1) return nullptr;
    return create_item(type == k_idle_gold ? Constants::GoldId : Constants::IronId, amount);
}

float player::get_goblin_key_time() const {
    // Dividing makes a bonus shorten the wait: a total of 100 percent halves it.
    return config().get_const_float("Hang_up_equip") / goblin_factor(m_goblins_use, &s_t_goblins::m_key);
}

}  // namespace dw
