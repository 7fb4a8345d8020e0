/*
 * Moves projectiles and beams frame by frame and brings their skill to what they meet. Arrows and
 * missiles cast a ray over the last frame's path, so a fast one does not skip a thin target; the
 * ball tests a sphere where it is, and the cannon shell only measures distance. Arrows apply the
 * skill themselves, while balls, shells and missiles hand it to release effects. Launchers fill in
 * a copied node's skill before they activate it.
 */
#include "units/combat/projectiles.h"

#include "core/sys.h"
#include "platform/base/ordered_map.h"
#include "platform/base/random.h"
#include "platform/render/sprite_effects.h"
#include "platform/scene/asset_field.h"
#include "platform/scene/node_template.h"
#include "units/actor/unit.h"
#include "units/ai/unit_ai.h"
#include "units/combat/skill.h"
#include "units/layers.h"

namespace dw {
namespace {

constexpr float k_shell_rise = 0.25F;
constexpr float k_beam_reach = 100;

void fly(node& projectile, vec3 velocity) {
    projectile.set_position(projectile.position() + projectile.rotation() * velocity * delta_time());
}

/// What lies ahead of where a projectile was, as far as it has flown since. Some actors it may fly through.
std::optional<physics_hit> look_along_flight(const node& projectile, vec3 was, unsigned layers,
                                             const std::function<bool(unit&)>& stops_at) {
    query_filter filter(layers);
    // True lets the ray go on. Scenery has no unit above it and so stops the ray; an actor stops
    // it only if it has data and `stops_at` accepts it.
    filter.m_passes_through = [&](collider& met) {
        const ref<unit> actor = met.owner().get_above<unit>();
        return actor && !(actor->m_data && stops_at(*actor));
    };
    // The ray follows the present heading, so a caller must look before it turns the projectile.
    return use<physics>().raycast(was, projectile.forward(), glm::distance(was, projectile.position()), filter);
}

}  // namespace

DW_COMPONENT(skill_bow);
DW_COMPONENT(skill_magic_ball);
DW_COMPONENT(skill_cannon);
DW_COMPONENT(skill_missile_ex);
DW_COMPONENT(skill_missile_launcher);
DW_COMPONENT(skill_launcher);
DW_COMPONENT(skill_ray);

void arrow_flight::fields(field_list& f) {
    m_feedback.fields(f);
    f("move", m_move);
    f("destroy_time", m_destroy_time);
    f("penetrate", m_penetrate);
}

// Without this start point the first step would measure its look from the zero position. The timed
// destroy ends arrows that meet nothing.
void arrow_flight::begin(node& arrow) {
    m_old_pos = arrow.position();
    arrow.destroy(m_destroy_time);
}

void arrow_flight::step(node& arrow, const std::function<bool(unit&)>& is_victim,
                        const std::function<void(unit&)>& hit) {
    const auto stops_at = [&](unit& actor) { return is_victim(actor) && !contains(m_hurts, &actor); };
    while (const auto met = look_along_flight(arrow, m_old_pos, k_meets_arrows, stops_at)) {
        unit* const victim = met->m_collider ? get_unit(*met->m_collider) : nullptr;
        if (victim) {
            // Recording the victim is what lets a penetrating arrow's loop advance: the next look
            // passes through it to whoever stands behind. It also keeps later frames from hitting
            // the same actor again.
            m_hurts.emplace_back(victim);
            hit(*victim);
        }
        m_feedback.hit_effect(met->m_point);
        // What has no unit ends even a penetrating flight. Two foes and then a wall in one frame's
        // path give two hits, three effects and the destroy.
        if (!victim || !m_penetrate) return arrow.destroy();
    }
    m_old_pos = arrow.position();
    fly(arrow, m_move);
}

void skill_bow::fields(field_list& f) {
    skill_base::fields(f);
    m_flight.fields(f);
}

// While play is held a shot hangs where it is, and lands once play goes on.
void skill_bow::update() {
    if (game().m_game_pause) return;
    // Once the caster is gone nobody is a victim, so the arrow flies through actors until scenery
    // or its time ends it.
    m_flight.step(
        owner(), [this](unit& actor) { return caster() && caster()->is_enemy(actor, false); },
        [this](unit& actor) { m_skill->release(actor); });
}

void skill_magic_ball::fields(field_list& f) {
    skill_base::fields(f);
    f("move", m_move);
    f("release_effects", m_release_effects);
    f("destroy_time", m_destroy_time);
    f("random_angle", m_random_angle);
    f("radius", m_radius);
}

void skill_magic_ball::start() {
    owner().set_rotation(from_yaw(random_float(m_random_angle.x, m_random_angle.y)) * owner().rotation());
}

void skill_magic_ball::update() {
    if (game().m_game_pause) return;
    fly(owner(), m_move);
    m_destroy_time -= delta_time();
    if (m_destroy_time <= 0 || touches_something()) explode();
}

// Whatever is not on the actor layer counts at once. An actor counts only if its camp differs from
// the caster's, so without a caster the ball passes through actors.
bool skill_magic_ball::touches_something() const {
    const auto touched = use<physics>().overlap(shape::sphere(owner().position(), m_radius), k_takes_room);
    return std::ranges::any_of(touched, [this](const physics_touch& each) {
        if (each.m_layer != k_layer_actor) return true;
        const ref<unit> actor = each.m_collider ? each.m_collider->get<unit>() : nullptr;
        return actor && caster() && actor->m_camp != caster()->m_camp;
    });
}

void skill_magic_ball::explode() {
    for (const auto& original : m_release_effects) {
        // The effect keeps its prototype's rotation, whichever way the ball was heading.
        node& effect = original->instantiate(owner().position(), original->prototype().local_rotation(), effect_root());
        game().set_skill(m_skill, effect);
        effect.set_active(true);
        expire_effect(effect);
    }
    owner().destroy();
}

void skill_shell_base::fields(field_list& f) {
    skill_base::fields(f);
    f("trail", m_trail);
    f("release_effects", m_release_effects);
    f("destroy_time", m_destroy_time);
}

void skill_shell_base::show_trail(bool shown) {
    if (m_trail) m_trail->set_active(shown);
}

// The node lives on for `destroy_time` because its release effects are inside it and go when it
// goes. The flag keeps later updates from moving it or arriving again.
void skill_shell_base::arrive(vec3 point) {
    m_arrived = true;
    show_trail(false);
    owner().set_position(point);
    for (const ref<node>& effect : m_release_effects) {
        effect->set_rotation(k_no_rotation);
        game().set_skill(m_skill, effect);
        effect->set_active(true);
    }
    owner().destroy(m_destroy_time);
}

void skill_cannon::start() {
    show_trail(true);
    m_start_pos = owner().position();
    m_max_time = glm::distance(m_start_pos, m_target_pos);
    m_height = m_max_time * k_shell_rise;
}

void skill_cannon::update() {
    if (m_arrived || game().m_game_pause) return;
    // Progress is straight distance, so the arc's extra length takes no time. Over 20 units at
    // speed 10, one second gives `done` = 0.5: the midpoint, raised by the full height of 20 *
    // 0.25 = 5.
    m_cur_time += m_speed * delta_time();
    // A target at the start point has length zero and arrives here, before the division.
    if (m_cur_time >= m_max_time) return arrive(m_target_pos);
    const float done = ratio(m_cur_time, m_max_time);
    owner().set_position(blend(m_start_pos, m_target_pos, done) + k_up * m_height * std::sin(k_pi * done));
}

void skill_missile_ex::fields(field_list& f) {
    skill_shell_base::fields(f);
    f("olny_ground", m_olny_ground);
    f("move_speed", m_move_speed);
    f("angle_speed", m_angle_speed);
    f("track_delay", m_track_delay);
    f("track_min", m_track_min);
    f("track", m_track);
    f("life", m_life);
}

void skill_missile_ex::start() {
    show_trail(true);
    m_old_pos = owner().position();
}

void skill_missile_ex::update() {
    if (m_arrived || game().m_game_pause) return;
    m_life -= delta_time();
    if (m_life < 0) return arrive(owner().position());
    // This look has to precede homing, which turns the missile away from the heading it flew last
    // frame.
    if (const auto impact = find_impact()) return arrive(impact->m_point);
    if (m_target) home_in();
    m_old_pos = owner().position();
    fly(owner(), k_forward * m_move_speed);
}

std::optional<physics_hit> skill_missile_ex::find_impact() const {
    const unsigned layers = m_olny_ground ? layer_bit(k_layer_rock) : k_takes_room | layer_bit(k_layer_floor);
    return look_along_flight(owner(), m_old_pos, layers,
                             [this](unit& actor) { return caster() && caster()->is_enemy(actor, false); });
}

void skill_missile_ex::home_in() {
    const vec3 way = m_target->get_accept_pos() - owner().position();
    // Homing ends for good here, even during the delay, and the missile keeps its heading.
    if (glm::length(way) < m_track_min) m_track = false;
    if (m_track_delay <= 0 && m_track) {
        // The blend takes a share of the remaining turn, not a fixed angle: `angle_speed` 10 and a
        // frame of 0.02 seconds give a fifth.
        owner().set_rotation(blend(owner().rotation(), look_rotation(way), delta_time() * m_angle_speed));
    } else {
        m_track_delay -= delta_time();
    }
}

void skill_missile_launcher::fields(field_list& f) {
    skill_base::fields(f);
    f("missile_effect", m_missile_effect);
    f("interval", m_interval);
    f("num", m_num);
    f("max_angle", m_max_angle);
    f("max_distance", m_max_distance);
}

void skill_missile_launcher::update() {
    if (!caster()) return;
    // The search repeats each frame until it finds somebody. The list then stays as it is until
    // the node is enabled again, so later arrivals are not aimed at.
    if (m_units.empty()) return find_targets();
    if (!pulse_due(m_time, m_interval)) return;
    for (int i = 0; i < m_num; ++i) fire();
}

void skill_missile_launcher::find_targets() {
    const unit& source = *caster();
    for (unit* each : game().units()) {
        if (!source.is_enemy(*each, false)) continue;
        if (!sys::CurveRange(source.owner(), each->owner(), 0, m_max_distance, m_max_angle)) continue;
        if (!source.m_ai || !source.m_ai->raycast(each->owner())) m_units.emplace_back(each);
    }
}

void skill_missile_launcher::fire() {
    node& copy = copy_into_world(*random_pick(m_missile_effect));
    for (skill_missile_ex* missile : copy.get_all_below<skill_missile_ex>()) {
        missile->m_skill = m_skill;
        // Each missile in the copy draws its own target. If that actor has gone since the search,
        // the missile flies straight.
        missile->m_target = random_pick(m_units);
    }
    copy.set_active(true);
}

void skill_launcher::fields(field_list& f) {
    skill_base::fields(f);
    f("missile_effect", m_missile_effect);
    f("interval", m_interval);
    f("scatteri", m_scatteri);
    f("num", m_num);
}

void skill_launcher::update() {
    if (!pulse_due(m_time, m_interval)) return;
    for (int i = 0; i < m_num; ++i) {
        node& shot = copy_into_world(*m_missile_effect);
        vec3 angles = shot.euler();
        // Each axis draws its own offset: with `scatteri` 5, a yaw of 90 ends between 85 and 95.
        for (int axis = 0; axis < 3; ++axis) angles[axis] += random_float(-m_scatteri, m_scatteri);
        shot.set_euler(angles);
        game().set_skill(m_skill, shot);
        shot.set_active(true);
    }
}

void skill_ray::fields(field_list& f) {
    skill_base::fields(f);
    f("beam_start", beamStart);
    f("beam_end", beamEnd);
    f("beam", beam);
    f("beam_end_offset", beamEndOffset);
    f("texture_scroll_speed", textureScrollSpeed);
    f("texture_length_scale", textureLengthScale);
    f("unit", m_unit);
    f("look_at", m_look_at);
}

void skill_ray::show(bool shown) {
    for (const ref<node>& part : {beamStart, beamEnd, beam}) {
        if (part) part->set_active(shown);
    }
}

void skill_ray::update() {
    capsule_collider& capsule = *get<capsule_collider>();
    const vec3 origin = owner().position();
    vec3 direction = owner().forward();
    if (m_look_at && m_unit && !m_unit->m_skill_targets.empty() && m_unit->m_skill_targets.front()) {
        direction = direction_of(m_unit->m_skill_targets.front()->get_accept_pos() - origin);
    }

    // The sphere is as thick as the trigger capsule, so an obstacle beside the centre line also
    // stops the beam.
    const auto hit =
        use<physics>().cast(shape::sphere(origin, capsule.m_radius), direction, k_beam_reach, k_takes_room);
    const vec3 end = hit ? hit->m_point - direction * beamEndOffset : origin + direction * k_beam_reach;
    draw(origin, end);

    // The extra unit takes the trigger past the drawn end. For a hit 10 units straight ahead and
    // an offset of 1, the drawing ends at 9, while the capsule is 10 long, centred at 5, and
    // reaches the hit point.
    capsule.m_height = glm::distance(origin, end) + 1;
    capsule.m_center.z = capsule.m_height / 2;
    capsule.refresh();
}

void skill_ray::draw(vec3 origin, vec3 end) {
    beamStart->set_position(origin);
    beamEnd->set_position(end);
    beamStart->look_at(end);
    beamEnd->look_at(origin);
    for (line_renderer* line : beam->get_all_below<line_renderer>()) {
        line->m_world_space = true;
        line->m_points = {origin, end};
        // Scaling with length keeps the pattern from stretching: 12 units at a length scale of 3
        // give 4.
        line->m_texture_scale = ratio(glm::distance(origin, end), textureLengthScale);
        line->m_texture_offset -= delta_time() * textureScrollSpeed;
    }
}

}  // namespace dw
