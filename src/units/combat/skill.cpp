/*
 * Looks up a skill's table row for its present level, times its casts and applies it to targets.
 * `release_start` begins the cooldown and the action, and `release` does the work on one target.
 * Both go through `row`, which also rebuilds the sub-skills when the level has changed.
 */
#include "units/combat/skill.h"

#include "core/data/game_data.h"
#include "core/game.h"
#include "player/items/equip.h"
#include "player/items/gune.h"
#include "units/actor/unit.h"
#include "units/combat/damage.h"
#include "units/combat/skill_manager.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

constexpr float k_slowest_attack = 0.1F;

// A bonus of 0.5 gives 1.5, and a running `e_you_ying` factor of 2 makes it 3. The floor keeps the
// result above zero, because `release_start` divides by it.
float attack_speed_of(unit_data& caster) {
    float speed = 1 + caster.get_att(e_attack_speed);
    const gune* const shadow = caster.get_gune(e_you_ying);
    if (shadow && shadow->m_you_ying_time > game_time()) speed *= shadow->get_float(0);
    return std::max(speed, k_slowest_attack);
}

}  // namespace

void skill::init(ref<unit> release, int id) {
    m_release = release;
    m_id = id;
}

int skill::get_level() const {
    const std::shared_ptr<equip> source = m_equip.lock();
    return source ? need(config().get_t_enhance(source->m_real_level), "an enhance row").m_skill_level : m_skill_level;
}

const s_t_skill* skill::m_t_skill() {
    const int level = get_level();
    if (_t_skill && _t_skill->m_level == level) return _t_skill;
    // The key is id plus level: id 1200 at level 3 reads row 1203, so ids must lie far enough
    // apart for their levels. A new row replaces the sub-skills and the connected skill, so
    // pointers to the old ones go stale.
    _t_skill = config().get_t_skill(m_id + level);
    m_skills.clear();
    m_connect_skill = nullptr;
    if (!_t_skill) return nullptr;

    for (const int id : _t_skill->m_skills) m_skills.push_back(skill_manager::create_skill(id, 0, m_release));
    if (_t_skill->m_connect > 0) m_connect_skill = skill_manager::create_skill(_t_skill->m_connect, 0, m_release);
    return _t_skill;
}

const s_t_skill& skill::row() {
    if (!m_t_skill()) fail("the skill table has no row {} + {}", m_id, get_level());
    return *_t_skill;
}

std::string skill::m_icon() {
    if (m_t_skill()) return is_blank(_t_skill->m_icon) ? "" : _t_skill->m_icon;
    log_error("{}技能没有图标", m_id);
    return "";
}

bool skill::is_cool() const { return game_time() < m_cool_time; }

bool skill::is_release() const { return game_time() < m_release_time; }

void skill::cool_time(float duration) {
    // With 3 seconds left, a request for 2 changes nothing and one for 5 makes it 5.
    if (duration <= m_cool_time - game_time()) return;
    m_cool_time = game_time() + duration;
    m_cool_duration = duration;
    if (m_release && m_release->m_data) m_release->m_data->m_skill_cool_time[m_id] = {m_cool_time, m_cool_duration};
}

void skill::release_start() {
    const s_t_skill& cast = row();
    unit& caster = *m_release;
    unit_data& stats = need(caster.m_data);
    stats.remove_buffer_type(e_type_buffer::e_invisible);
    // A reduction of 0.2 turns 10 seconds into 8.
    cool_time(cast.m_cool_time * (1 - stats.get_att(e_skill_cool_pe)));

    float speed = 1;
    if (cast.m_slot == e_skill_slot::attack) {
        speed = attack_speed_of(stats);
        caster.set_animator_float("attack_speed", speed);
    }
    // Only the attack slot is sped up: a cast of 1.2 seconds at speed 1.5 lasts 0.8.
    m_release_time = game_time() + cast.m_time / speed;
    caster.action(cast.m_action, shared_from_this(), speed);
}

void skill::release(unit& target) {
    // A release can end the buffer, the action or the whole map that holds this skill.
    const std::shared_ptr<skill> keep_alive = shared_from_this();
    const s_t_skill& cast = row();
    if (!target.m_data || !m_release || !m_release->m_data) return;

    // This must follow `row()`, which fills the list. The copy keeps the sub-skills alive should a
    // release rebuild it.
    for (const std::shared_ptr<skill>& sub : std::vector(m_skills)) {
        sub->m_release = m_release;
        sub->release(target);
    }
    if (!target.is_die()) {
        for (const int id : cast.m_buffers) target.m_data->add_buffer(m_release, id, cast.m_buffer_level);
    }

    // A container is emptied of health by any skill, whatever its damage.
    if (target.is_type(e_unit_type::container)) {
        target.m_data->set_hp(0);
    } else if (!apply_kind(target)) {
        blow(cast, *m_release, target).strike();
    }
}

void skill::halo_attack(unit& target, std::string_view color, std::string_view type) {
    // Sub-skills, buffers and the kinds without damage are all left out here.
    if (target.m_data && m_release && m_release->m_data) blow(row(), *m_release, target).graze(color, type);
}

}  // namespace dw
