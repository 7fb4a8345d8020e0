/*
 * Works out an actor's attributes from class and base rows, level, gear, skill books, buffers and
 * talents, and manages its health, mana, skills and items. get_att() gives the full value by way
 * of peek_att() and get_unbuffed_att(), which calls get_att() again for percentages or a master's
 * values. Reading a maximum through get_att() also rescales the current health or mana, so the
 * methods that add to them fetch the maximum first. Healing and damage end in set_hp(), where
 * reaching 0 makes the actor die. init() has to find the rows before attributes can be read.
 */
#include "units/combat/unit_data.h"

#include "core/data/game_data.h"
#include "core/game.h"
#include "player/items/equip.h"
#include "player/items/gune.h"
#include "player/items/item.h"
#include "units/actor/unit.h"
#include "units/combat/skill.h"
#include "units/combat/skill_manager.h"
#include "units/hero/unit_light.h"
#include "units/hero/unit_player.h"
#include "units/hero/unit_survival_mode.h"

namespace dw {
namespace {

constexpr float k_sneak_speed = 0.25F;
constexpr int k_last_resource_slot = 8;

/// An attribute that grows with the level.
struct main_attribute {
    float m_factor;  ///< Of the whole game.
    float m_grown;   ///< The base value at the actor's level.
    float m_class_factor;
    e_unit_attribute m_percent;
};

std::optional<main_attribute> as_main(e_unit_attribute att, const s_t_class& c, int level) {
    const s_t_att_base& b = config().m_t_att_base;
    // Linear growth: a base of 100 with a growth of 0.1 gives 150 at level 5.
    const auto grown = [level](float base, float growth) { return base * (growth * static_cast<float>(level) + 1); };
    switch (att) {
        case e_max_hp: return {{b.m_hp_pro, grown(b.m_hp, b.m_hp_grow), c.m_hp, e_max_hp_pe}};
        case e_physical_attack:
            return {
                {b.m_phy_attack_pro, grown(b.m_phy_attack, b.m_phy_attack_grow), c.m_phy_attack, e_physical_attack_pe}};
        case e_magic_attack:
            return {{b.m_magic_attack_pro, grown(b.m_magic_attack, b.m_magic_attack_grow), c.m_magic_attack,
                     e_magic_attack_pe}};
        case e_physical_def:
            return {{b.m_phy_defense_pro, grown(b.m_phy_defense, b.m_phy_defense_grow), c.m_phy_defense,
                     e_physical_def_pe}};
        case e_magic_def:
            return {{b.m_magic_defense_pro, grown(b.m_magic_defense, b.m_magic_defense_grow), c.m_magic_defense,
                     e_magic_def_pe}};
        default: return {};
    }
}

/// The column of a chance-like attribute; the class rows and the base row have the same five.
template <class Row>
std::optional<float> rating_of(const Row& row, e_unit_attribute att) {
    switch (att) {
        case e_critice_value: return row.m_critice_value;
        case e_critica_pe: return row.m_critice_pe;
        case e_hit: return row.m_hit;
        case e_avd: return row.m_avd;
        case e_block: return row.m_block;
        default: return {};
    }
}

/// Keeps a current value at the same share of a maximum that has changed.
void rescale(float& current, float& maximum, float new_maximum) {
    if (new_maximum == maximum) return;
    // 50 of 100 becomes 100 of 200. A full value is copied rather than computed, so rounding
    // cannot leave it just short; with an old maximum of 0 there is no share to keep and the
    // current value stays.
    if (maximum != 0) current = current == maximum ? new_maximum : current * new_maximum / maximum;
    maximum = new_maximum;
}

}  // namespace

// An attribute listed twice counts twice. The value list must reach as far as the type list, or
// at() throws on a match beyond it.
float skill_book::get_att(e_unit_attribute att) const {
    float sum = 0;
    for (size_t i = 0; i < m_t_skill_book->m_att_type.size(); ++i) {
        if (m_t_skill_book->m_att_type[i] == att) sum += m_t_skill_book->m_att_value.at(i);
    }
    return sum;
}

// Made on the first request and kept, so later calls share the same skill. It uses only the first
// skill id and sets no caster; a book without ids gives null.
std::shared_ptr<skill> skill_book::get_skill() {
    if (!m_skill && !m_t_skill_book->m_skill_id.empty()) {
        m_skill = skill_manager::create_skill(m_t_skill_book->m_skill_id.front(), m_t_skill_book->m_skill_level.at(0));
    }
    return m_skill;
}

void unit_data::init() {
    // A repeated call must stop here, because the resize below adds slots each time.
    if (m_t_unit) return;
    m_t_unit = config().get_t_unit(m_id);
    // An unknown id ends the method without setting m_t_class, a row that get_unbuffed_att() and
    // get_att_normal() demand.
    if (!m_t_unit) return log_error("怪物有问题，大概率id不对 ID:{}", m_id);
    m_t_class = config().get_t_class(m_t_unit->m_class_id);
    m_level = m_t_unit->m_level;
    m_items.resize(m_items.size() + k_bag_start);
    m_base_mp = config().get_const_float("mp_base");
    m_mp_heal = config().get_const_float("mp_rec");
}

void unit_data::restart() {
    for (const auto& talent : m_gunes) {
        talent->m_shou_wei_time = talent->m_you_ying_time = 0;
        talent->m_fu_su = talent->m_lock = false;
    }
    const auto is_run_only = [](const std::shared_ptr<item>& each) { return each && each->m_t_item->m_destroy == 1; };
    const auto bag = m_items.begin() + std::min<std::ptrdiff_t>(k_bag_start, std::ssize(m_items));
    // The first k_bag_start slots are blanked in place, so the other items there keep their
    // positions; beyond them the entries are erased and the rest move up.
    std::replace_if(m_items.begin(), bag, is_run_only, nullptr);
    m_items.erase(std::remove_if(bag, m_items.end(), is_run_only), m_items.end());
}

bool unit_data::is_hero() const { return m_unit && m_unit->m_unit_player; }

float unit_data::get_att(e_unit_attribute att) {
    const float value = peek_att(att);
    if (att == e_max_hp) rescale(m_hp, m_max_hp, value);
    if (att == e_max_mp) rescale(m_mp, m_max_mp, value);
    return value;
}

// Flat bonuses are added before the buffer factor applies: (100 + 20 + 0) * 1.5 gives 180, which a
// light, where there is one, scales further. The value itself does not rescale current health or
// mana; get_att() does that.
float unit_data::peek_att(e_unit_attribute att) {
    float value = (get_unbuffed_att(att) + get_buffer_att(att) + get_fixed_att(att)) * get_buffer_att_pe(att);
    if (m_unit && m_unit->m_light) value *= m_unit->m_light->get_att(att);
    return value;
}

float unit_data::get_unbuffed_att(e_unit_attribute att) {
    const s_t_class& kind = need(m_t_class, "an actor's class row");
    unit_data* const master = m_master ? m_master->m_data.get() : nullptr;
    const float bonus = get_item_att(att) + get_skill_book_att(att);

    if (const auto main = as_main(att, kind, m_level)) {
        const float factor = main->m_class_factor * (att == e_max_hp ? m_t_unit->m_hp_increase : 1);
        // An actor with a master takes the master's full value times its own factors; its own
        // level, gear and books do not count.
        if (master) return master->get_att(att) * factor;
        // Gear and books join before the percentage: (20 + 150) * (1 + 0.1) gives 187 when both
        // factors are 1.
        const float value = main->m_factor * (bonus + main->m_grown) * (1 + get_att(main->m_percent)) * factor;
        const gune* const toughness = att == e_max_hp ? get_unlocked_gune(e_xue_niu) : nullptr;
        return toughness ? value * (1 + toughness->get_float(0)) : value;
    }
    if (const auto rating = rating_of(kind, att)) return master ? master->get_att(att) * *rating : bonus + *rating;

    switch (att) {
        case e_max_mp: return (bonus + m_base_mp) * (1 + get_att(e_max_mp_pe));
        case e_build_num: return bonus + config().m_t_att_base.m_build_num;
        case e_move_speed:
            // The percentage raises only the row's speed: a bonus of 1, a speed of 4 and 0.25 give
            // 1 + 5 = 6, and a sneaking hero moves at 1.5.
            return (bonus + m_t_unit->m_speed * (1 + get_att(e_move_speed_pe))) *
                   (is_hero() && m_unit->m_sneak ? k_sneak_speed : 1);
        default: return bonus;
    }
}

float unit_data::get_att_normal(e_unit_attribute att) const {
    const s_t_class& kind = need(m_t_class, "an actor's class row");
    const float gear = get_item_att(att);
    if (const auto main = as_main(att, kind, m_level))
        return main->m_grown * main->m_factor * main->m_class_factor + gear;
    if (const auto rating = rating_of(kind, att))
        return std::min(*rating + gear, *rating_of(config().m_t_att_base, att));
    return gear;
}

float unit_data::get_item_att(e_unit_attribute att) const {
    float sum = 0;
    // Slot 0 is left out, and equipment in slots from k_bag_start on does not count.
    for (size_t slot = 1; slot < std::min<size_t>(k_bag_start, m_items.size()); ++slot) {
        if (m_items[slot] && m_items[slot]->m_equip) sum += m_items[slot]->m_equip->get_att(att, is_hero());
    }
    return sum;
}

float unit_data::get_skill_book_att(e_unit_attribute att) const {
    float sum = 0;
    for (const auto& book : m_skill_books) sum += book->get_att(att);
    return sum;
}

float unit_data::get_fixed_att(e_unit_attribute att) const {
    if (att != e_build_num || !is_hero() || !m_unit->m_unit_player->m_survival) return 0;
    const auto& bonuses = m_unit->m_unit_player->m_survival->m_att_buff_fiexd;
    return bonuses.contains(att) ? bonuses.at(att) : 0;
}

void unit_data::update_ce() {
    const auto n = [this](e_unit_attribute att) { return get_att_normal(att); };
    const auto weighted = [&](const char* weight, e_unit_attribute att) {
        return config().get_const_float(weight) * n(att);
    };

    const float attack =
        (1 + n(e_final_pdamage_plus_pe)) * weighted("Phy_atk_cp", e_physical_attack) *
            (1 + get_att(e_physical_attack_pe)) +
        (1 + n(e_final_mdamage_plus_pe)) * weighted("Magic_atk_cp", e_magic_attack) * (1 + get_att(e_magic_attack_pe));
    const float attack_factor = 1 + n(e_critica_pe) + n(e_critice_value) + n(e_hit) + n(e_attack_speed) +
                                n(e_skill_cool_pe) + n(e_final_damage_plus_pe);
    const float defence =
        weighted("Hp_cp", e_max_hp) * (1 + n(e_max_hp_pe)) +
        (1 + n(e_final_pdamage_reduced_pe)) * weighted("Phy_def_cp", e_physical_def) * (1 + n(e_physical_def_pe)) +
        (1 + n(e_final_mdamage_reduced_pe)) * weighted("Magic_def_cp", e_magic_def) * (1 + n(e_magic_def_pe));
    const float defence_factor = 1 + n(e_block) + n(e_avd) + n(e_final_damage_reduced_pe);

    const float standing = attack * attack_factor + defence * defence_factor;
    // Half the standing is added again, scaled by the speed bonus: 1000 without a bonus gives
    // 1500, with 0.2 it gives 1600.
    m_ce = to_int(std::ceil(standing + (1 + n(e_move_speed_pe)) * standing * 0.5F));
}

void unit_data::set_hp(float value) {
    // Read before m_hp changes, so that die() runs on the step from alive to dead and not for an
    // actor already dead.
    const bool was_alive = m_unit && !m_unit->is_die();
    m_hp = value;
    if (value <= 0 && was_alive) m_unit->die();
}

void unit_data::add_hp(float value) {
    if (m_hp <= 0 || (m_unit && m_unit->m_die)) return;
    // Fetched before m_hp is read, since it may rescale it: 50 of 100 with a maximum now at 200
    // becomes 100, and healing 30 gives 130.
    const float maximum = get_att(e_max_hp);
    set_hp(std::min(m_hp + value, maximum));
}

void unit_data::cost_hp(float value) {
    if (m_hp > 0) set_hp(std::max(m_hp - value, 0.0F));
}

void unit_data::recover(float rate) {
    recover_hp(rate);
    recover_mp(rate);
}

void unit_data::set_mp(float value) { m_mp = std::min(value, get_att(e_max_mp)); }

void unit_data::add_mp(float value) {
    const float maximum = get_att(e_max_mp);
    m_mp = std::min(m_mp + value, maximum);
}

bool unit_data::cost_mp(float value) {
    if (!has_mp(value)) return false;
    m_mp -= value;
    return true;
}

void unit_data::heal_mp() { add_mp(m_mp_heal * (1 + get_att(e_mp_heal_pe))); }

std::shared_ptr<skill> unit_data::get_skill(int id) const {
    const auto found = std::ranges::find_if(m_skills, [id](const auto& each) { return each && each->m_id == id; });
    return found == m_skills.end() ? nullptr : *found;
}

std::vector<std::shared_ptr<skill>> unit_data::loadout() const {
    std::vector<std::shared_ptr<skill>> used;
    for (const auto& each : m_skills) {
        if (each && each->m_use && each->row().m_slot != e_skill_slot::attack) used.push_back(each);
    }
    // Skills early in the list win when there are too many; with too few the result is simply
    // shorter.
    if (std::ssize(used) > k_loadout_size) used.resize(k_loadout_size);
    return used;
}

void unit_data::add_row_skills() {
    std::vector<std::shared_ptr<skill>> missing;
    for (const int id : m_t_unit->m_skills) {
        if (id != 0 && !get_skill(id)) missing.push_back(skill_manager::create_skill(id, 0, m_unit));
    }
    // Inserted as one block to keep the row's order: ids 3, 7 and 9 with 7 already known put 3 and
    // 9 in front.
    m_skills.insert(m_skills.begin(), missing.begin(), missing.end());
}

void unit_data::refresh_skill() {
    for (const auto& each : m_skills) {
        if (each) each->m_cool_time = 0;
    }
    m_skill_cool_time.clear();
}

// Searches by type, while remove_gune() and get_gune_num() go by the row's id.
gune* unit_data::get_gune(int kind) const {
    for (const auto& each : m_gunes) {
        if (each->m_t_gune->m_type == kind) return each.get();
    }
    return nullptr;
}

gune* unit_data::get_unlocked_gune(e_gune kind) const {
    gune* const talent = get_gune(kind);
    return talent && talent->unlock() ? talent : nullptr;
}

int unit_data::get_gune_num(int id) const {
    int count = 0;
    for (size_t slot = 1; slot < std::min<size_t>(k_bag_start, m_items.size()); ++slot) {
        const equip* const worn = m_items[slot] ? m_items[slot]->m_equip.get() : nullptr;
        if (worn && worn->m_t_gune && worn->m_t_gune->m_id == id) ++count;
    }
    return count;
}

void unit_data::init_gune() {
    for (const auto& each : m_gunes) each->action();
}

void unit_data::remove_gune(int id) {
    const auto found = std::ranges::find(m_gunes, id, [](const auto& each) { return each->m_t_gune->m_id; });
    if (found == m_gunes.end()) return;
    (*found)->end();
    // Erasing comes after end() because it may drop the last hold on the talent. end() must not
    // change m_gunes, or the iterator could dangle.
    m_gunes.erase(found);
}

bool unit_data::has_revive() const {
    const gune* const talent = get_unlocked_gune(e_fu_su);
    // restart() clears m_fu_su, which makes the revival available again.
    return talent && !talent->m_fu_su;
}

int unit_data::get_res_type(int item_id) {
    const int slot = need(config().get_t_item(item_id), "an item's row").get_value_int(0);
    // Values outside 1 to 8 fall back to 1, so 0 and 9 both give 1.
    return slot >= 1 && slot <= k_last_resource_slot ? slot : 1;
}

}  // namespace dw
