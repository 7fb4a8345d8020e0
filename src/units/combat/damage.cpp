/*
 * Works out what one hit does, from the two actors' attributes, talents and buffers. strike()
 * narrows the hit down step by step: evasion, base damage per kind, critical hit, general factors,
 * reflection, the caster's talents, guard and block, and at last the loss of health with its
 * consequences. A step that stops the blow leaves the later ones undone, so moving one changes
 * which side effects still happen. graze() is the short way, which shares the base damage and
 * final factor but has no chance rolls of its own.
 */
#include "units/combat/damage.h"

#include "core/data/unit_records.h"
#include "core/game.h"
#include "platform/base/random.h"
#include "player/items/gune.h"
#include "units/actor/unit.h"
#include "units/ai/ai_find_target.h"
#include "units/ai/unit_ai.h"
#include "units/combat/buffer.h"
#include "units/combat/unit_data.h"
#include "units/overlays.h"

namespace dw {
namespace {

/// However strong a defence is, this share of an attack gets through.
constexpr float k_least_share = 0.1F;

/// The attributes and immunities that decide one kind of damage.
struct damage_kind {
    // A pointer to member, so that one loop in base_damage() can read either coefficient of the
    // skill row.
    float s_t_skill::*m_coefficient;
    e_unit_attribute m_attack, m_defence, m_bonus, m_reduction;
    int m_resistance_value;  ///< Which value of the last-stand talent resists it.
    e_gune m_immune_talent;
    e_type_buffer m_immune_buffer;
    std::string_view m_immune_notice;
};

// strike() names the two coefficients itself when it looks for a skill without damage, so a
// further kind must be added there too.
constexpr damage_kind k_damage_kinds[] = {
    {&s_t_skill::m_physical, e_physical_attack, e_physical_def, e_final_pdamage_plus_pe, e_final_pdamage_reduced_pe, 1,
     e_d_mian_yi, e_type_buffer::e_physical_immunity, "t_fight_tips_02"},
    {&s_t_skill::m_magic, e_magic_attack, e_magic_def, e_final_mdamage_plus_pe, e_final_mdamage_reduced_pe, 2,
     e_m_mian_yi, e_type_buffer::e_magic_immunity, "t_fight_tips_03"},
};

bool happens(float chance) { return random_float() <= chance; }

/// What a talent that grows with lost health gives: one of its values for every `value 0` of health lost.
float bonus_for_lost_health(unit_data& stats, e_gune kind, int value) {
    // Lost health counts in proportion, not in whole steps. With 700 of 1000 health left, 0.3 is
    // lost; if value 0 is 0.1 and the chosen value 0.05, the result is 0.05 * 3 = 0.15.
    const gune* const talent = stats.get_unlocked_gune(kind);
    if (!talent) return 0;
    const float maximum = stats.get_att(e_max_hp);
    return talent->get_float(value) * ratio(ratio(maximum - stats.get_hp(), maximum), talent->get_float(0));
}

}  // namespace

// Keeps references only, so row and actors must outlive the blow, and both actors need their
// statistics already.
blow::blow(const s_t_skill& row, unit& caster, unit& target)
    : m_row(row), m_caster(caster), m_target(target), m_attack(*caster.m_data), m_defence(*target.m_data) {}

void blow::strike() {
    // The dodge is rolled before the coefficients are looked at, so a skill without damage can be
    // dodged as well, with notice and talent.
    if (m_target.is_die() || is_dodged() || (m_row.m_physical <= 0 && m_row.m_magic <= 0)) return;

    float damage = base_damage();
    const bool critical = random_float() < m_attack.get_att(e_critica_pe);
    // A critical value of 0.5 makes 100 damage 150.
    if (critical) damage *= 1 + m_attack.get_att(e_critice_value);
    damage *= final_factor() * rank_factor();
    // Comes before the caster's talents and the guard: the share thrown back leaves those talents
    // out, and a guarded blow is still reflected.
    reflect(damage);
    damage = with_caster_talents(damage);
    if (is_guarded()) return;

    damage = std::max(damage, 1.0F);
    // Comes before the block, so a blocked blow still makes the target react, while a guarded one
    // does not.
    flinch();
    if (is_blocked()) return;

    float_number(m_target, damage, critical ? k_text_severe : k_text_hit);
    m_defence.cost_hp(damage);
    steal_life(damage);
    provoke(damage);
}

void blow::graze(std::string_view style, std::string_view prefix) {
    if (m_target.is_die()) return;
    const float damage = std::max(base_damage() * final_factor(), 1.0F);
    // Marks the target as struck() does through flinch(), but without the "hit" action.
    m_target.m_while = 1;
    float_notice(m_target, fmt::format("{}{}", prefix, to_int(damage)), style);
    m_defence.cost_hp(damage);
    provoke(damage);
}

bool blow::can_be_evaded(float chance) const {
    // Needs a skill type from `single` upward in the enum's order, and a target that is not
    // stunned. With evasion 0.3 against a hit value of 0.1, is_dodged() passes a chance of 0.2.
    return chance > 0 && m_row.m_type >= e_skill_type::single && !m_defence.has_buffer_type(e_type_buffer::e_stun) &&
           chance > random_float();
}

bool blow::is_dodged() {
    if (!can_be_evaded(m_defence.get_att(e_avd) - m_attack.get_att(e_hit))) return false;
    if (gune* const shadow = m_defence.get_unlocked_gune(e_you_ying)) {
        // Stores a moment in the future, value 1 seconds from now, not the time of the dodge.
        shadow->m_you_ying_time = game_time() + shadow->get_float(1);
    }
    float_notice(m_target, tr("t_fight_tips_01"), k_text_hit);
    return true;
}

bool blow::is_guarded() {
    gune* const guard = m_defence.get_unlocked_gune(e_shou_wei);
    // Value 0 is the pause between two guards: with 10, a guard at second 50 allows the next one
    // after second 60.
    if (!guard || game_time() - guard->m_shou_wei_time <= guard->get_float(0)) return false;
    m_target.action_ex("shou_wei");
    guard->m_shou_wei_time = game_time();
    return true;
}

bool blow::is_blocked() {
    if (!can_be_evaded(m_defence.get_att(e_block))) return false;
    float_notice(m_target, tr("t_fight_tips_04"), k_text_block);
    return true;
}

float blow::base_damage() {
    float sum = 0;
    for (const damage_kind& kind : k_damage_kinds) {
        if (m_defence.has_gune(kind.m_immune_talent) || m_defence.has_buffer_type(kind.m_immune_buffer)) {
            // A flurry of blows would pile up a notice each; one over the target says it as well.
            float_notice_once(m_target, tr(kind.m_immune_notice), k_text_severe);
            continue;
        }
        // Attack 100 with coefficient 1.5 gives raw 150. Defence 40 leaves 110, a bonus of 0.2
        // makes it 132, and a reduction of 0.25 makes it 99. Against defence 200 the first factor
        // is 0, and the least share of 15 counts instead.
        const float raw = m_attack.get_att(kind.m_attack) * m_row.*kind.m_coefficient;
        const float resistance = bonus_for_lost_health(m_defence, e_di_kang, kind.m_resistance_value);
        // Neither factor may go below zero: an attack under the defence, resisted by more than all, would turn
        // positive.
        const float dealt = std::max(raw - m_defence.get_att(kind.m_defence), 0.0F) *
                            (1 + m_attack.get_att(kind.m_bonus)) *
                            (1 - (m_defence.get_att(kind.m_reduction) + resistance));
        sum += std::max(dealt, raw * k_least_share);
    }
    return sum;
}

float blow::final_factor() {
    return (1 + m_attack.get_att(e_final_damage_plus_pe)) * (1 - m_defence.get_att(e_final_damage_reduced_pe));
}

float blow::rank_factor() const {
    const gune* const slayer = m_attack.get_unlocked_gune(e_ba_zhe);
    const e_unit_rank rank = m_defence.m_t_unit->m_rank;
    // Value 1 is the bonus against bosses and value 0 the one against elites; other ranks get no
    // bonus.
    if (!slayer || (rank != e_unit_rank::boss && rank != e_unit_rank::elite)) return 1;
    return 1 + slayer->get_float(rank == e_unit_rank::boss ? 1 : 0);
}

void blow::reflect(float damage) {
    const auto throw_back = [&](const s_t_base& values) {
        if (!happens(values.get_value_float(0))) return;
        const float share = std::max(damage * values.get_value_float(1), 0.0F);
        float_number(m_caster, share, k_text_severe);
        // Takes health directly instead of striking a new blow, so two reflecting actors do not
        // answer each other without end.
        m_attack.cost_hp(share);
    };
    if (const gune* const mirror = m_defence.get_unlocked_gune(e_fan_she)) throw_back(*mirror->m_t_gune);
    // Loops over a copy, which stays valid if the loss of health sets off something that changes
    // the buffer list. Each source rolls separately: two that return 0.2 of 100 cost the caster
    // 40.
    for (const std::shared_ptr<buffer>& each : std::vector(m_defence.m_buffers)) {
        if (each->type() == e_type_buffer::e_reflect) throw_back(*each->m_t_buffer());
    }
}

float blow::with_caster_talents(float damage) const {
    const auto lucky = [this](e_gune kind) -> const gune* {
        const gune* const talent = m_attack.get_unlocked_gune(kind);
        return talent && happens(talent->get_float(0)) ? talent : nullptr;
    };
    damage *= 1 + bonus_for_lost_health(m_attack, e_yu_xue, 1);
    if (m_row.m_slot == e_skill_slot::skill) {
        if (const gune* const bloom = lucky(e_zhan_fang)) damage *= 1 + bloom->get_float(1);
        // This value is the whole factor, so 2 doubles the damage, whereas the line above adds its
        // value to 1. Both can apply to one blow.
        if (const gune* const harvest = lucky(e_shou_ge)) damage *= harvest->get_float(1);
    }

    const e_unit_rank rank = m_defence.m_t_unit->m_rank;
    // Bosses are exempt from the two talents below, which go by the target's own health.
    if (rank == e_unit_rank::boss) return damage;
    const gune* const judgement = m_attack.get_unlocked_gune(e_cheng_jie);
    if (judgement && rank >= e_unit_rank::ordinary &&
        happens(judgement->get_float(rank == e_unit_rank::elite ? 1 : 0))) {
        // Exactly the health that is left. The next talent can raise this but not lower it.
        damage = m_defence.get_hp();
    }
    if (const gune* const brutal = lucky(e_bao_li)) {
        damage = std::max(damage, m_defence.get_att(e_max_hp) * brutal->get_float(1));
    }
    return damage;
}

void blow::flinch() {
    m_target.m_while = 1;
    // An action other than "idle" is left to run on, so hits do not interrupt it.
    if (m_target.m_action_name == "idle") m_target.action_ex("hit");
}

void blow::steal_life(float damage) {
    const float share = m_attack.get_att(e_suck_blood);
    // The caster may have died of its own reflected damage, and must not be healed then.
    if (share <= 0 || m_caster.is_die()) return;
    const float heal = std::max(share * damage, 1.0F);
    m_attack.add_hp(heal);
    float_number(m_caster, heal, k_text_heal);
}

void blow::provoke(float damage) {
    if (!m_target.m_ai || !m_target.m_ai->m_ai_find_target) return;
    // A drone flies out of everybody's reach, so its master takes the blame.
    unit& culprit = m_caster.is_type(e_unit_type::uav) && m_attack.m_master ? *m_attack.m_master : m_caster;
    m_target.m_ai->m_ai_find_target->set_target_enmity(culprit, damage);
}

}  // namespace dw
