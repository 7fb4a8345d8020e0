/*
 * Handles the weakness that follows the hero's deaths and its cure for gold. The first tip leads
 * to an offer and the offer to the purchase, and each step looks for the effect again, since it
 * may run out while a window is open. The death count picks both the weakness skill and the price
 * row.
 */
#include "core/data/game_data.h"
#include "core/sys.h"
#include "player/items/item.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "units/combat/buffer.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

constexpr int k_last_spared_level = 9;
constexpr int k_worst_weakness = 10;

const std::string& weakness_description(const player& me) {
    return need(config().get_t_skill(Constants::WeakSkillId + me.m_weak_level()), "the weakness skill").m_des;
}

bool is_still_weak(const player& me) {
    if (me.hero().m_weak_buff()) return true;
    log_info("虚弱已消失");
    return false;
}

}  // namespace

// At level 9 set_weak(true) still stores false; from level 10 on it stores true.
void player::set_weak(bool weak) { m_is_weak = weak && level() > k_last_spared_level; }

// 13 deaths count as 10, so the skill ids and price rows need to reach no further.
int player::m_weak_level() const { return std::min(m_die_times, k_worst_weakness); }

void player::end_weak_effect() {
    if (const auto effect = m_unit ? hero().m_weak_buff() : nullptr) effect->end();
}

// A level row with 200 gold and a price row of 3 make 600.
int player::weak_cure_price() const {
    return need(config().get_t_exp(level()), "the level's row").m_put_gold *
           need(config().get_t_price(m_weak_level()), "a price row").m_weak_price;
}

void player::show_weak_tip() {
    if (!is_still_weak(*this)) return;
    const float duration = need(hero().m_weak_buff()->m_t_buffer()).m_time;
    ui().show_confirm_normal(
        tr("t_xuruo_001"), config().get_t_language("t_xuruo_002", weakness_description(*this), duration),
        [] { profile().show_weak_tip2(); }, tr("t_xuruo_003"));
}

void player::show_weak_tip2() {
    if (!is_still_weak(*this)) return;
    const auto offer = [] {
        const player& me = profile();
        const auto effect = me.hero().m_weak_buff();
        // The effect may have ended by the time this text is built; it then shows 0 seconds.
        const int seconds_left = effect ? to_int(effect->m_remain_time()) : 0;
        return config().get_t_language("t_xuruo_006", weakness_description(me), seconds_left, me.weak_cure_price());
    };
    ui().show_confirm_normal([] { return tr("t_xuruo_005"); }, offer, [] { profile().buy_weak_cure(); },
                             create_item(Constants::GoldId, weak_cure_price()));
}

void player::buy_weak_cure() {
    // Tested before the gold is taken, so nobody pays for a weakness that is already over. When
    // gold is short, sub_res takes nothing.
    if (!hero().m_weak_buff()) return game().show_tip(tr("100198"));
    if (!sub_res(e_res_slot_gold, weak_cure_price())) return game().show_tip(tr("100196"));
    end_weak_effect();
    game().show_tip(tr("100197"));
}

}  // namespace dw
