/*
 * Skill effects that stay in the scene and act again and again. Trigger events keep lists of the
 * actors inside, and the frame updates work through them: one type pulses its skill on each
 * victim's own clock, another drags victims about. The storm picks its victims anew at each pulse
 * and spawns bolts that follow both ends. Much of this also runs without a caster or skill, and
 * then shows or moves things without applying a skill.
 */
#include "units/combat/lasting_effects.h"

#include "core/data/unit_records.h"
#include "core/sys.h"
#include "platform/base/random.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_effects.h"
#include "platform/scene/asset_field.h"
#include "platform/scene/node_template.h"
#include "platform/tween/tween.h"
#include "units/actor/unit.h"
#include "units/ai/unit_ai.h"
#include "units/ai/unit_move.h"
#include "units/combat/skill.h"
#include "units/combat/unit_data.h"
#include "units/ground.h"
#include "units/layers.h"
#include "world/camera/camera_root.h"

namespace dw {
namespace {

constexpr float k_grab_room = 0.6F;
/// Whoever is this near to the caster already is not snatched.
constexpr float k_grab_least_gap = 2;

}  // namespace

DW_COMPONENT(skill_interval_ex);
DW_COMPONENT(skill_interval);
DW_COMPONENT(skill_vortex);
DW_COMPONENT(skill_wall);
DW_COMPONENT(skill_thunderstorm);
DW_COMPONENT(skill_thunder);

void skill_interval_ex::fields(field_list& f) {
    skill_base::fields(f);
    m_feedback.fields(f);
    f("attack_interval", m_attack_interval);
}

void skill_interval_ex::on_trigger_enter(collider& other) {
    chain(other.owner());
    unit* const actor = get_unit(other);
    // Listed with its own timer, so victims who enter at different moments are pulsed at different
    // moments.
    if (actor && caster() && caster()->is_enemy(*actor, false)) m_skill_intervals.push_back({actor});
}

void skill_interval_ex::on_trigger_exit(collider& other) {
    // Also sweeps out victims that are dead or gone, which update() merely skips.
    std::erase_if(m_skill_intervals, [leaving = get_unit(other)](const skill_ray_intercal& each) {
        return !each.m_unit || each.m_unit == leaving || each.m_unit->is_die();
    });
}

void skill_interval_ex::update() {
    if (game().m_game_pause) return;
    // By index: a pulse can kill the caster, whose death switches this effect off and so empties the list.
    for (size_t i = 0; i < m_skill_intervals.size(); ++i) {
        skill_ray_intercal& each = m_skill_intervals[i];
        if (each.m_time > 0) {
            each.m_time -= delta_time();
            continue;
        }
        // Must be set before pulse(), which can empty the list and leave `each` dangling. Time
        // overrun is not carried over, so gaps come out slightly longer than the interval.
        each.m_time = m_attack_interval;
        if (each.m_unit && !each.m_unit->is_die() && caster()) pulse(*each.m_unit);
    }
}

void skill_interval_ex::pulse(unit& victim) {
    m_skill->release(victim);
    m_feedback.hit_effect(victim.get_accept_pos());
    m_feedback.knock_back(victim, owner().position());
}

void skill_interval::init(std::shared_ptr<skill> cskill, unit& target, float interval) {
    m_skill = std::move(cskill);
    m_target = target;
    // A second call swaps skill and target under the running timer, whose period stays the same.
    if (!is_scheduled("release")) every("release", 0, interval, [this] { release(); });
}

void skill_interval::release() {
    if (m_skill && m_target) m_skill->release(*m_target);
}

void skill_vortex::fields(field_list& f) {
    skill_base::fields(f);
    f("boss", m_boss);
    f("force", m_force);
    f("random_move_max", m_random_move_max);
    f("root", m_root);
    f("speed", m_speed);
}

void skill_vortex::start() {
    if (m_random_move_max > 0) wander();
}

void skill_vortex::wander() {
    const vec3 here = m_root->position();
    const std::vector<vec3> places = open_points_around(here, m_random_move_max);
    // With no open place around, the wandering ends, since nothing calls wander() again.
    if (places.empty()) return;
    const vec3 next = random_pick(places);
    // The duration follows from the distance: 6 units at speed 3 take 2 seconds. The callback
    // holds a ref, which tests false if the effect is gone by the time the move ends.
    tween::move(*m_root, next, ratio(glm::distance(here, next), m_speed))
        .ease(e_ease::in_out_sine)
        .then([self = ref(this)] {
            if (self) self->wander();
        });
}

void skill_vortex::on_trigger_enter(collider& other) {
    unit* const actor = get_unit(other);
    if (!actor || (m_boss && actor->m_data->m_t_unit->m_rank == e_unit_rank::boss)) return;
    // Without a skill everyone is caught, otherwise the caster's enemies. An actor with several
    // colliders is listed once for each, and an exit removes one entry, so it stays caught until
    // the last has left.
    if (!m_skill || (caster() && caster()->is_enemy(*actor, false))) m_units.emplace_back(actor);
}

void skill_vortex::on_trigger_exit(collider& other) {
    const auto found = std::ranges::find(m_units, ref(get_unit(other)));
    if (found != m_units.end()) m_units.erase(found);
}

void skill_vortex::late_update() {
    for (const ref<unit>& each : m_units) {
        // A negative force selects snatching; otherwise the force scales the pull.
        if (each) m_force < 0 ? grab(*each) : pull(*each);
    }
}

void skill_vortex::grab(unit& victim) const {
    const vec3 spot = flat(owner().position()) + k_up * victim.position().y;
    if (!caster() || use<physics>().overlaps_any(shape::box(spot, vec3(k_grab_room)), k_blocks_way)) return;
    const float gap = victim.unit_dis(caster()->position());
    // Moves the victim only if that brings it nearer to the caster. From 8 away to a spot 5 away
    // it is moved; in the next frame 5 is not less than 5, so it stays.
    if (gap > k_grab_least_gap && caster()->unit_dis(spot) < gap) victim.owner().set_position(spot);
}

void skill_vortex::pull(unit& victim) const {
    if (!victim.m_ai || !victim.m_ai->m_unit_move) return;
    const vec3 inward = direction_of(flat(owner().position() - victim.position()));
    // push() overwrites, so an actor listed twice is not pulled twice as hard. Move speed 4 and
    // force 0.5 give a push of 2.
    victim.m_ai->m_unit_move->push(inward * victim.m_data->get_att(e_move_speed) * m_force);
}

void skill_wall::start() {
    // Looks at the caster's place at its own height, so the wall turns without tilting.
    if (caster()) owner().look_at(flat(caster()->position()) + k_up * owner().position().y);
}

void skill_thunderstorm::fields(field_list& f) {
    skill_base::fields(f);
    f("range", m_range);
    f("units", m_units);
    f("thunder_res", m_thunder_res);
    f("thunder_time", m_thunder_time);
    f("interval", m_interval);
}

void skill_thunderstorm::update() {
    if (!pulse_due(m_time, m_interval)) return;
    if (caster()) return strike();
    // Without a caster the storm is for show: bolts on the listed actors, and no skill.
    for (const ref<unit>& each : m_units) {
        if (each) make_bolt(*each);
    }
}

void skill_thunderstorm::strike() {
    const unit& source = *caster();
    std::vector<unit*> struck = game().units();
    // The choice is complete before the first release, so a death during the strikes does not
    // change who is hit. A foe at exactly m_range is spared, and a source without a brain skips
    // the sight test.
    std::erase_if(struck, [&](const unit* each) {
        return !source.is_enemy(*each, false) || source.unit_dis(*each) >= m_range ||
               (source.m_ai && source.m_ai->raycast(each->owner()));
    });
    for (unit* each : struck) {
        make_bolt(*each);
        m_skill->release(*each);
    }
}

void skill_thunderstorm::make_bolt(unit& target) {
    node& bolt =
        need(m_thunder_res, "a storm's bolt").instantiate(target.get_accept_pos(), k_no_rotation, effect_root());
    auto& ends = bolt.at<skill_thunder>(".");
    // Both ends must be set before the bolt is activated, because skill_thunder destroys its node
    // when one is missing.
    ends.m_start = owner();
    ends.m_target = target;
    bolt.set_active(true);
    bolt.destroy(m_thunder_time);
}

void skill_thunder::fields(field_list& f) {
    f("src", m_src);
    f("des", m_des);
}

void skill_thunder::start() {
    const ref<camera_root> rig = game().m_player_cam;
    for (lightning_bolt* bolt : owner().get_all_below<lightning_bolt>()) bolt->m_camera = rig ? rig->m_cam : nullptr;
    // Places the ends at once, so the bolt does not first appear where the template has them.
    update();
}

void skill_thunder::update() {
    if (!m_start || !m_target) return owner().destroy();
    m_src->set_position(m_start->position());
    m_des->set_position(m_target->get_accept_pos());
}

}  // namespace dw
