/*
 * Keeps the progress of one dungeon run and turns experience, picked cards and bought cards into
 * effects on the hero. Construction strips the hero's skills and restores the base ones, after
 * which the cards build on that state. Picks and purchases are stored in separate lists, but
 * `card_level` combines them, so a pick continues from whichever has brought the card further.
 * Both paths then share the same helpers for skills, boons and drones, and the same map of trap
 * levels. Changes are announced on the bus.
 */
#include "units/hero/unit_survival_mode.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "player/items/item.h"
#include "player/player.h"
#include "units/actor/unit.h"
#include "units/combat/buffer.h"
#include "units/combat/skill_manager.h"
#include "units/combat/unit_data.h"
#include "units/hero/unit_player.h"

namespace dw {
namespace {

constexpr float k_level_effect_time = 1;

void report_mastered_card() { profile().complete_mission(e_mission_type::up_flop, {1}); }

void teach(int skill_id, int level) { profile().add_skill(skill_manager::create_skill(skill_id, level), false); }

/// A boon the hero holds already at more than `level` brings stays as it is: picks and purchases both raise the same
/// boon, and a card of fewer stars must not wear a stronger one down.
void grant_boon(unit& hero, int skill_id, int level) {
    // The levels of a skill lie in consecutive rows: skill 300 at level 2 is looked up as 302.
    // With no such row the check is skipped and the skill is released anyway.
    if (const s_t_skill* row = config().get_t_skill(skill_id + level)) {
        const bool stronger_held = std::ranges::any_of(hero.m_data->m_buffers, [&](const auto& held) {
            return !held->is_end() && held->m_level > row->m_buffer_level && contains(row->m_buffers, held->m_id);
        });
        if (stronger_held) return;
    }
    skill_manager::release_skill(skill_id, level, hero, hero);
}

}  // namespace

// The profile's unit must exist with its data and controller. The order matters: the old skills
// are cleared, the base ones added, and only then is the first taken as the controller's current
// skill, or null if there are none.
unit_survival_mode::unit_survival_mode() : m_hero(profile().m_unit) {
    reset();
    unit_data& stats = *m_hero->m_data;
    stats.add_row_skills();
    m_hero->m_unit_player->m_skill = stats.m_skills.empty() ? nullptr : stats.m_skills.front();
    bus().add_message("reset_survival");
}

void unit_survival_mode::reset() { m_hero->m_data->m_skills.clear(); }

void unit_survival_mode::add_exp(int value) {
    const int level_before = m_level;
    const s_t_exp_part* next = config().get_t_exp_part(m_level + 1);
    if (next) m_exp += value;
    // One gain can pass several levels. If the next two cost 100 and 120, a hero at level 1 with
    // 80 points who gains 150 has 230, pays 100, then 120, and ends at level 3 with 10. Each level
    // also restores health and mana from its row.
    while (next && m_exp >= next->m_exp) {
        m_hero->m_data->add_hp_per(next->m_recover.at(0));
        m_hero->m_data->add_mp_per(next->m_recover.at(1));
        m_exp -= next->m_exp;
        ++m_level;
        next = config().get_t_exp_part(m_level + 1);
        // Past the last row the leftover is dropped, and later gains add nothing.
        if (!next) m_exp = 0;
    }
    if (m_level > level_before) celebrate_level();
    bus().add_message("add_exp");
}

void unit_survival_mode::celebrate_level() {
    // Switching the effect off first lets it start afresh, and the pending hide is removed so that
    // an earlier level's timer cannot cut this one short. The callback holds the hero, not this
    // run.
    m_hero->show_effect_object("level_up", false);
    m_hero->show_effect_object("level_up", true);
    bus().remove_delay_action("hide_levelup_effect");
    bus().add_delay_action(m_hero.get(), "hide_levelup_effect", k_level_effect_time,
                           [hero = m_hero] { hero->show_effect_object("level_up", false); });
    bus().add_message("level_up");
}

int unit_survival_mode::get_level2(int& level1) {
    // After a rise from 1 to 3 this gives 1 and answers 3; a second call gives 3 and 3. It also
    // ends `pick_waiting`.
    level1 = std::exchange(m_pre_level, m_level);
    return m_level;
}

void unit_survival_mode::set_coins(int value) {
    // Only a fall counts as spending: 50 to 30 adds 20, 30 to 45 adds nothing.
    m_cost_coins += std::max(0, _coins - value);
    _coins = value;
    bus().add_message("update_coins");
}

int unit_survival_mode::m_trap_limit() const { return to_int(m_hero->m_data->get_att(e_build_num)); }

int unit_survival_mode::card_level(const s_t_exp_flop& flop) const {
    // Cards are matched by address, so callers must pass the same row object each time, not a
    // copy.
    const auto held = std::ranges::find(m_card, &flop, &held_card::m_flop);
    const int picked = held == m_card.end() ? 0 : held->m_level;
    // The pedlar sells the same skill, boon, trap or drone under a card of its own.
    const auto same = [&](const s_t_shop_card* card) {
        return card->m_type == flop.m_type && card->m_skill == flop.m_skill_id;
    };
    const auto bought = std::ranges::find_if(m_shop_card, same);
    return std::max(picked, bought == m_shop_card.end() ? 0 : (*bought)->m_quality);
}

void unit_survival_mode::add_flop(const s_t_exp_flop& flop) {
    // A pick raises the card from where picks and purchases together have brought it.
    const int level = card_level(flop) + 1;
    const auto held = std::ranges::find(m_card, &flop, &held_card::m_flop);
    (held == m_card.end() ? m_card.emplace_back(&flop, 0) : *held).m_level = level;
    if (level >= LEVEL_MAX) report_mastered_card();

    switch (flop.m_type) {
        case e_card_type::Skill: teach(flop.m_skill_id, level); break;
        case e_card_type::Buff: grant_boon(*m_hero, flop.m_skill_id, level); break;
        // A missing entry starts at 0, so the maximum both unlocks a trap and keeps a higher
        // level.
        case e_card_type::Trap: m_unlockid[flop.m_skill_id] = std::max(m_unlockid[flop.m_skill_id], level); break;
        case e_card_type::AttFixed:
            // The value for the new level replaces the former one; it is not added to it. Value 0
            // names the attribute, value `level` its amount.
            m_att_buff_fiexd[static_cast<e_unit_attribute>(flop.get_value_int(0))] = flop.get_value_float(level);
            break;
        case e_card_type::uav: add_drone(flop.m_skill_id, level); break;
        default: break;
    }
    bus().add_message("restart_ui_skill");
}

const s_t_shop_card* unit_survival_mode::owned_card(int uid) const {
    const auto owned = std::ranges::find(m_shop_card, uid, &s_t_shop_card::m_uid);
    return owned == m_shop_card.end() ? nullptr : *owned;
}

void unit_survival_mode::keep_card(const s_t_shop_card& card) {
    // A later card of the same `m_uid` takes the old one's slot, which keeps the order of first
    // purchase. Only the address is stored, so the row must outlive the run.
    const auto owned = std::ranges::find(m_shop_card, card.m_uid, &s_t_shop_card::m_uid);
    (owned == m_shop_card.end() ? m_shop_card.emplace_back() : *owned) = &card;
}

void unit_survival_mode::add_shop_card(const s_t_shop_card& flop) {
    if (flop.m_quality > 1 && flop.m_quality == flop.m_quality_max()) report_mastered_card();
    // This depends on the order of the enum: types up to `uav` are remembered, later ones take
    // effect and are forgotten.
    if (flop.m_type <= e_card_type::uav) keep_card(flop);

    switch (flop.m_type) {
        case e_card_type::Skill: teach(flop.m_skill, flop.m_quality); break;
        case e_card_type::Buff: grant_boon(*m_hero, flop.m_skill, flop.m_quality); break;
        case e_card_type::OnceSkill:
        case e_card_type::FillSkill:
            skill_manager::release_skill(flop.m_skill, flop.m_quality, *m_hero, *m_hero);
            break;
        case e_card_type::Trap:
            // Picks may have raised the trap past the stars of this card.
            m_unlockid[flop.m_skill] = std::max(m_unlockid[flop.m_skill], flop.m_quality);
            // Every trap purchase brings one gear, which `unit_work::build_completed` spends.
            ++m_gear_num;
            break;
        case e_card_type::uav: add_drone(flop.m_skill, flop.m_quality); break;
        case e_card_type::Item:
        case e_card_type::FillItem:
            profile().add_item(create_item(flop.m_skill, flop.get_value_int(0)), false, false);
            break;
        default: break;
    }
    bus().add_message("restart_ui_skill");
}

void unit_survival_mode::add_drone(int base_id, int level) {
    // The drone of a card that picks or purchases have raised further stays.
    const std::string name = std::to_string(base_id);
    // All levels of a drone share the base id as their name, while the unit id includes the level:
    // base 500 at level 2 is unit 502. A held 503 stays; a held 502 or 501 is replaced.
    for (const ref<unit>& held : m_hero->m_unit_player->m_uav) {
        if (held && !held->is_doomed() && held->owner().name() == name && held->m_data->m_id > base_id + level) return;
    }
    if (config().get_t_unit(base_id + level)) m_hero->m_unit_player->add_uav(base_id + level, std::to_string(base_id));
}

}  // namespace dw
