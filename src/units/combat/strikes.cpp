/*
 * Finds what a blow at close quarters touches, filters it and delivers the feedback. Sweeps and
 * lines cast against colliders in each update, while areas wait for trigger contacts; victim_of()
 * then judges the touched collider and also sets off traps and the like. Enabling the object
 * starts a fresh blow: sweeps and lines forget whom they hit, and a timer may be armed that hides
 * the object again. Lines and areas release the bound skill on the victim, whereas sweeps only
 * show the hit.
 */
#include "units/combat/strikes.h"

#include "core/data/unit_records.h"
#include "core/sys.h"
#include "platform/base/ordered_map.h"
#include "units/actor/unit.h"
#include "units/ai/unit_move.h"
#include "units/combat/skill.h"
#include "units/combat/unit_data.h"
#include "units/ground.h"
#include "units/layers.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr float k_hit_stop_speed = 0.01F;

// Colliders of these names only show the hit effect, for trying an effect out on a dummy.
constexpr std::string_view k_blade_dummy = "test_hit";
constexpr std::string_view k_area_dummy = "test";

}  // namespace

DW_COMPONENT(skill_cut);
DW_COMPONENT(skill_line);
DW_COMPONENT(skill_range);

void skill_strike::fields(field_list& f) {
    skill_base::fields(f);
    m_feedback.fields(f);
    f("show_time", m_show_time);
    f("dis", m_dis);
    f("identify", m_identify);
}

void skill_strike::on_enable() {
    if (m_show_time > 0) after("hide", m_show_time, [this] { hide(); });
}

// A non-null result implies that caster() and m_skill are set, which stagger(), cut() and
// on_trigger_enter() rely on. chain() runs before the tests, so even a touch that hits nobody can
// set off a trap.
unit* skill_strike::victim_of(collider& touched) const {
    chain(touched.owner());
    unit* const actor = get_unit(touched);
    const unit* const source = caster();
    if (!actor || !source || actor == source || !has_target(*actor)) return nullptr;
    if (m_identify && !source->is_enemy(*actor, false)) return nullptr;
    if (m_dis > 0 && actor->unit_dis(owner().position()) > m_dis) return nullptr;
    return is_hidden(source->position(), actor->position()) ? nullptr : actor;
}

void skill_blade::fields(field_list& f) {
    skill_strike::fields(f);
    f("hit_action", m_hit_action);
    f("shake_cam", m_shake_cam);
    f("slow_time", m_slow_time);
}

void skill_blade::on_enable() {
    skill_strike::on_enable();
    m_slow_index = false;
}

void skill_blade::stagger(unit& victim) {
    if (m_shake_cam > 0) game().shake_cam(m_shake_cam);
    if (!m_hit_action.empty() && !victim.is_die()) {
        victim.action(m_hit_action);
        victim.owner().look_at(caster()->position());
    }
    m_feedback.knock_back(victim, owner().position());
    hit_stop();
}

void skill_blade::hit_stop() {
    // The exchange lets only the first hit after enabling slow the game; without a slow time the
    // flag stays untouched.
    if (m_slow_time <= 0 || std::exchange(m_slow_index, true)) return;
    game().m_game_speed = k_hit_stop_speed;
    set_time_scale(k_hit_stop_speed);
    // The action captures nothing of this strike, so it does not need the strike to exist when it
    // runs.
    bus().add_delay_action("", m_slow_time, [] { game().m_game_speed = 1; });
}

void skill_cut::fields(field_list& f) {
    skill_blade::fields(f);
    f("points", m_points);
}

void skill_cut::on_enable() {
    skill_blade::on_enable();
    m_units.clear();
    m_starts.clear();
    // Starting from the present positions keeps the first update from sweeping across from where
    // the last swing ended.
    for (const ref<node>& point : m_points) m_starts.push_back(point->position());
}

void skill_cut::update() {
    for (size_t i = 0; i < m_points.size() && is_live(); ++i) {
        const vec3 now = m_points[i]->position();
        // The cast covers the path since the last update, so that a fast blade does not jump over
        // a target between two frames.
        const auto hit = use<physics>().linecast(m_starts[i], now, k_meets_blades);
        if (hit && hit->m_collider) {
            if (hit->m_collider->owner().name() == k_blade_dummy) return m_feedback.hit_effect(hit->m_point);
            if (!hit->m_collider->m_static) touch(*hit->m_collider, hit->m_point);
        }
        m_starts[i] = now;
    }
}

void skill_cut::touch(collider& touched, vec3 point) {
    unit* const victim = victim_of(touched);
    // Recorded only after victim_of() accepts, so a refused actor is tested again in later
    // updates, while an accepted one reacts once per swing.
    if (!victim || !add_once(m_units, victim)) return;
    stagger(*victim);
    m_feedback.hit_effect(point);
}

void skill_line::fields(field_list& f) {
    skill_blade::fields(f);
    f("lines", m_lines);
}

void skill_line::on_enable() {
    skill_blade::on_enable();
    m_objects.clear();
}

void skill_line::update() {
    for (const ref<node>& line : m_lines) {
        const std::vector<node*> corners = line->children();
        // Neighbouring corners form a segment, so four corners give three; fewer than two give
        // none.
        for (size_t i = 1; i < corners.size() && is_live(); ++i)
            cut(corners[i - 1]->position(), corners[i]->position());
    }
}

void skill_line::cut(vec3 from, vec3 to) {
    const auto hit = use<physics>().linecast(from, to, k_meets_blades);
    // Objects are recorded before they are judged, unlike in skill_cut: each is tried once per
    // enabling, even when victim_of() refuses it.
    if (!hit || !hit->m_collider || !add_once(m_objects, hit->m_collider->owner())) return;
    if (hit->m_collider->owner().name() == k_blade_dummy) return m_feedback.hit_effect(hit->m_point);

    unit* const victim = victim_of(*hit->m_collider);
    if (!victim) return;
    m_skill->release(*victim);
    // This follows the release, so stagger() sees a victim that the skill has killed and skips its
    // hit action.
    stagger(*victim);
    m_feedback.hit_effect(to, look_rotation(from - to));
}

void skill_range::fields(field_list& f) {
    skill_strike::fields(f);
    f("destroy_tile", m_destroy_tile);
    f("player_attack", m_player_attack);
}

void skill_range::on_enable() {
    skill_strike::on_enable();
    if (m_destroy_tile > 0) blast_rock();
}

void skill_range::blast_rock() const {
    const vec3 centre = flat(owner().position());
    const float cell = scene_manager::m_tile_size;
    // The radius reaches to both sides of the centre cell: 1 covers 3 by 3 cells, 2 covers 5 by 5.
    for (int x = -m_destroy_tile; x <= m_destroy_tile; ++x) {
        for (int z = -m_destroy_tile; z <= m_destroy_tile; ++z) {
            const vec3 point = centre + vec3(x, 0, z) * cell;
            const bool shielded =
                use<physics>().raycast(point + k_up, centre - point, cell, layer_bit(k_layer_wall)).has_value();
            if (!shielded) world().dig(point);
        }
    }
}

void skill_range::on_trigger_enter(collider& other) {
    const vec3 here = owner().position();
    if (!m_skill) {
        if (other.owner().name() == k_area_dummy) m_feedback.hit_effect(other.closest_point(here));
        return;
    }
    unit* const victim = victim_of(other);
    if (!victim) return;

    unit& source = *caster();
    m_skill->release(*victim);
    if (const auto mover = m_player_attack ? source.get<unit_move>() : nullptr) mover->m_blast = {};
    m_feedback.knock_back(*victim, here);
    if (!m_feedback.m_hit_effect) return;
    m_feedback.hit_effect(other.closest_point(here));
    if (const float cost = m_skill->row().m_mp_cost; cost < 0 && source.is_hero()) source.m_data->add_mp(-cost);
}

}  // namespace dw
