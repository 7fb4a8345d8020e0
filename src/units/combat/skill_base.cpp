/*
 * Turns a landed hit into effects, sounds and a shove, and answers whom a skill may touch. Strikes
 * look up the actor behind a collider, ask the bound skill for its caster and that caster's
 * targets, then place effects under a shared root. While no map is loaded, that root is null.
 */
#include "units/combat/skill_base.h"

#include "core/sys.h"
#include "platform/base/ordered_map.h"
#include "platform/base/random.h"
#include "platform/physics/collider.h"
#include "platform/scene/asset_field.h"
#include "platform/scene/node_template.h"
#include "units/actor/unit.h"
#include "units/ai/unit_move.h"
#include "units/combat/effect_behaviours.h"
#include "units/combat/skill.h"
#include "world/objects/hazards.h"
#include "world/objects/unit_interact.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr float k_effect_lifetime = 2;
constexpr float k_sound_gap = 0.1F;

}  // namespace

unit* get_unit(const collider& touched) {
    unit* const actor = touched.owner().get_above<unit>().get();
    return actor && actor->m_data ? actor : nullptr;
}

void hit_feedback::fields(field_list& f) {
    f("hit_effect", m_hit_effect);
    f("sounds", m_sounds);
    f("blast", m_blast);
}

void hit_feedback::hit_effect(vec3 position, quat rotation) {
    if (!m_hit_effect) return;
    node& effect =
        m_hit_effect->instantiate(position, rotation * m_hit_effect->prototype().local_rotation(), effect_root());
    effect.set_active(true);
    expire_effect(effect);

    // The gap is counted per feedback object: after a sound at 10.0, a hit at 10.05 only shows its
    // effect and one at 10.2 sounds again.
    if (m_sounds.empty() || game_time() - m_sound_time <= k_sound_gap) return;
    m_sound_time = game_time();
    game().play_sound(random_pick(m_sounds));
}

void hit_feedback::knock_back(const unit& victim, vec3 from) const {
    const ref<unit_move> mover = m_blast > 0 ? victim.get<unit_move>() : nullptr;
    if (mover) mover->blast(direction_of(victim.position() - from) * m_blast);
}

void skill_base::fields(field_list& f) { f("search", search); }

unit* skill_base::caster() const { return m_skill ? m_skill->m_release.get() : nullptr; }

bool skill_base::has_target(const unit& target) const {
    // An empty target list means no restriction, so a searching skill whose caster has no present
    // targets passes everybody.
    return !search || !caster() || caster()->m_skill_targets.empty() || contains(caster()->m_skill_targets, &target);
}

void skill_base::chain(node& obj) {
    if (const auto thing = obj.get_above<unit_interact>(); thing && !thing->m_activate) thing->chain();
    if (const auto trap = obj.get_above<unit_trap>()) trap->chain();
    if (const auto bomb = obj.get_above<unit_timer>()) bomb->chain();
}

ref<node> effect_root() { return sys::_instance && game().m_scene_tile ? world().m_obj_root : nullptr; }

node& copy_into_world(const node& original) {
    node& copy = original.clone(effect_root());
    // The copy hangs under another parent, so position and rotation are set again.
    copy.set_position(original.position());
    copy.set_rotation(original.rotation());
    return copy;
}

void expire_effect(node& effect) {
    if (!effect.get<destroy_time>()) effect.destroy(k_effect_lifetime);
}

bool pulse_due(float& next, float interval) {
    if (game().m_game_pause || game_time() <= next) return false;
    // Counted from now, not from the old due time, so missed pulses are not made up: due at 10
    // with an interval of 2 but asked at 13, the next is 15.
    next = game_time() + interval;
    return true;
}

}  // namespace dw
