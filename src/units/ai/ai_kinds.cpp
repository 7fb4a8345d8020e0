/*
 * Drives the actors frame by frame, with one class for each way of behaving, on top of the shared
 * steps of unit_ai. A frame typically runs activate, which may forbid acting, then looks for a
 * target, then calls pursue to face, walk or cast. release_skill leaves a mark that is consumed
 * after the cast, when the next skill or target is chosen. Since that step can drop the target, it
 * is tested again before going on.
 */
#include "units/ai/ai_kinds.h"

#include "core/data/unit_records.h"
#include "core/sys.h"
#include "platform/physics/character_controller.h"
#include "player/player.h"
#include "units/actor/unit.h"
#include "units/ai/ai_find_target.h"
#include "units/ai/unit_move.h"
#include "units/combat/skill.h"
#include "units/combat/skill_base.h"
#include "units/combat/unit_data.h"
#include "units/ground.h"
#include "world/objects/unit_interact.h"

namespace dw {
namespace {

constexpr float k_hurry = 1.5F;
constexpr float k_magic_leash = 3;
constexpr double k_medic_scan_period = 0.1;
constexpr float k_drone_stand_off = 1;

/// Unlike a walker, one that holds its place casts only strictly between its skill's two ranges.
bool is_strictly_in_reach(const unit_ai& ai) {
    // Needs both a skill and a target. With a range of 2 to 6, gaps of exactly 2 or 6 fail here
    // but pass in take_position.
    const s_t_skill& row = ai.m_skill->row();
    const float gap = ai.m_unit->unit_dis(*ai.m_skill_target);
    return gap > row.m_min_dis && gap < row.m_max_dis && !ai.raycast(ai.m_skill_target->owner());
}

float health_share(const unit& actor) { return ratio(actor.m_data->get_hp(), actor.m_data->get_att(e_max_hp)); }

}  // namespace

DW_COMPONENT(unit_soldier);
DW_COMPONENT(unit_defend);
DW_COMPONENT(unit_follow);
DW_COMPONENT(unit_magic);
DW_COMPONENT(unit_blue_crystal);
DW_COMPONENT(unit_medic);
DW_COMPONENT(unit_uav);

void unit_soldier::start() {
    if (init() && m_unit->m_unit_controller) {
        m_unit->m_unit_controller->m_on_hit.add(this, [this](collider& hit) { bump(hit); });
    }
}

void unit_soldier::move() {
    if (!activate()) return;
    if (!has_target()) find_enemy();
    pursue();
}

// Without a target or a skill it follows or walks its route through go_target. release_skill_end
// may clear the target or start a linked skill, hence the second test. When the target is out of
// range or sight, the actor also tries another skill and asks the finder again; when it is too
// close, the actor only backs away.
void unit_soldier::pursue() {
    if (!has_target() || !m_skill) return go_target();
    if (is_casting()) return track_target();
    release_skill_end();
    if (!has_target() || is_casting()) return;

    const reach found = take_position();
    if (found == reach::in_reach) release_skill();
    if (found != reach::too_far) return;
    select_skill();
    find_enemy();
}

/// Soldiers break a barricade that is in their way, and hunters anything that can be used.
void unit_soldier::bump(collider& hit) {
    unit* const other = get_unit(hit);
    if (!other || other->m_camp == m_unit->m_camp || get_skills().empty()) return;
    const bool is_prey = m_ai_type == ai_type::hunter && hit.owner().get_above<unit_interact>();
    if (!other->is_type(e_unit_type::tool) && !is_prey) return;
    // A hit arrives by callback and not through move(), so the actor's state is checked here as
    // well. A running cast is not broken off.
    if (is_casting() || !activate()) return;

    m_skill = get_skills().front();
    stop_move(false);
    release_skill();
    m_skill_target = other;
}

void unit_defend::update() {
    if (!activate()) return;
    if (!has_target()) find_enemy();
    pursue();
}

// Does not walk: a target that is hidden or not strictly within range is let go, and the next
// update looks for another.
void unit_defend::pursue() {
    if (!has_target() || !m_skill) return;
    if (m_skill->is_release()) return face(m_skill_target->position());
    release_skill_end();
    if (!has_target()) return;
    if (is_strictly_in_reach(*this)) {
        release_skill();
    } else {
        m_skill_target = nullptr;
    }
}

void unit_follow::start() {
    if (!init() || m_move_target) return;
    for (const unit* each : game().units()) {
        // Stops at the actor itself, and a later match replaces an earlier one. With soldiers A, B
        // and C in that order on one side, C follows B, B follows A, and A has no leader.
        if (m_unit == each) break;
        if (each->m_camp == m_unit->m_camp && each->m_ai && each->is_type(e_unit_type::soldier))
            m_move_target = each->m_ai;
    }
}

void unit_follow::update() {
    if (activate()) move();
}

bool unit_follow::move() {
    if (m_move_target && m_move_target->m_unit->is_die()) {
        // Closes the gap in the line by taking over the dead leader's own leader. If that one is
        // dead too, the next frame moves up again.
        m_move_target = m_move_target->m_move_target;
        return false;
    }
    if (m_move_target) {
        const vec3 leader = m_move_target->owner().position();
        const float behind = glm::length(flat(leader - position()));
        // m_target_pos is a spot where the leader has been, so the follower keeps to its track.
        // With m_step_dis at 2, a gap of 3 only raises the pace to 1.5, while a gap of 5 also
        // moves the spot to the leader's present place.
        if (behind > 2 * m_step_dis) m_target_pos = leader;
        const bool hurries = behind > m_step_dis;
        m_unit_move->set_multiple_speed(hurries ? k_hurry : 1);

        if (hurries || m_move_target->m_move != vec3{}) {
            // A spot nearer than one frame's walk would be overshot, so it is renewed first. Speed
            // 2 at pace 1.5 for 0.02 seconds gives a stride of 0.06.
            const float stride = m_unit_move->m_speed * m_unit_move->m_multiple_speed * delta_time();
            if (glm::length(flat(m_target_pos - position())) <= stride) m_target_pos = leader;
            m_move = direction_of(flat(m_target_pos - position()));
            unit_move();
            return true;
        }
    }
    stop_move(true);
    find_enemy();
    return false;
}

void unit_follow::pursue() {
    if (!has_target() || !m_skill) return;
    if (m_skill->is_release()) return face(m_skill_target->position());
    // Taking the mark back as it is read makes the selection happen once after a cast and not in
    // every frame.
    if (std::exchange(m_release_skill, false)) select_skill();
    if (is_strictly_in_reach(*this)) release_skill();
}

void unit_charged::await_charge(callback on_use) {
    if (const auto handle = get<unit_interact>()) handle->Activate.add(this, std::move(on_use));
    data().set_mp(0);
}

void unit_charged::take_mana_from_hero() {
    // Must be read before add_mp changes the store. With a maximum of 100, 40 in store and a hero
    // holding 80, the hero pays 60 and keeps 20; a hero holding 50 ends at 0. add_mp is handed the
    // hero's whole amount, so the upper limit rests with it.
    unit_data& hero = profile().hero();
    const float missing = data().get_att(e_max_mp) - data().get_mp();
    data().add_mp(hero.get_mp());
    hero.set_mp(std::max(0.0F, hero.get_mp() - missing));
}

void unit_magic::start() {
    if (init()) await_charge([this] { add_mp(); });
}

void unit_magic::move() {
    if (!activate()) return;
    // This class does not go through release_skill_end, which drops a dead target for others, so
    // it is done here.
    if (m_skill_target && m_skill_target->is_die()) m_skill_target = nullptr;
    if (!has_target()) find_enemy();
    pursue();
}

void unit_magic::pursue() {
    // The leash comes before the test for casting, so an actor that has strayed more than 3 gives
    // up its target even in mid-cast and walks back.
    if (m_follow && m_unit->unit_dis(*m_follow) > k_magic_leash) {
        m_skill_target = nullptr;
        return unit_move(m_follow->position());
    }
    if (is_casting()) return track_target();
    if (!has_target() || !m_skill) return stop_move(true);

    select_skill_ex();
    const reach found = take_position();
    if (found == reach::in_reach) release_skill_ex();
    if (found == reach::too_far) find_enemy();
}

// The last skill that is ready and affordable wins. If none qualifies, m_skill stays as it was.
void unit_magic::select_skill_ex() {
    for (const std::shared_ptr<skill>& each : get_skills()) {
        if (!each->is_cool() && !each->is_release() && data().has_mp(each->row().m_mp_cost)) m_skill = each;
    }
}

void unit_magic::release_skill_ex() {
    // The cooldown is tested first, so a skill that cannot start yet costs no mana.
    if (m_skill->is_cool() || !data().cost_mp(m_skill->row().m_mp_cost)) return;
    m_skill->release_start();
    aim_cast();
}

void unit_blue_crystal::start() {
    if (!init()) return;
    data().m_master = profile().m_unit;
    await_charge([this] { add_mp(); });
}

// Casts only when full, then begins a new charge from 0. With a maximum of 100, a gift of 60 does
// nothing yet and a further 40 sets it off.
void unit_blue_crystal::add_mp() {
    take_mana_from_hero();
    if (!data().has_mp(data().get_att(e_max_mp))) return;
    data().set_mp(0);
    release_skill();
}

void unit_medic::start() {
    if (init()) every("find_unit", 0, k_medic_scan_period, [this] { find_unit(); });
}

void unit_medic::find_unit() {
    // The timer keeps calling, but a scan happens only after move or pursue has asked for one.
    // Both skills are indexed below, so two are required.
    if (!m_find_unit || get_skills().size() < 2) return;
    if (m_skill_target && m_skill_target->m_camp == m_unit->m_camp) {
        unit_data& patient = *m_skill_target->m_data;
        // Compared as whole numbers, so a patient at 100.1 of 100.4 counts as healed.
        if (to_int(patient.get_att(e_max_hp)) == to_int(patient.get_hp())) m_skill_target = nullptr;
    }

    unit* enemy = nullptr;
    unit* patient = nullptr;
    float enemy_gap = data().m_t_unit->m_find_range;
    float patient_gap = enemy_gap;
    for (const skill_target& each : m_ai_find_target->m_targets) {
        if (!each.m_unit) continue;
        unit& other = *each.m_unit;
        const float gap = m_unit->unit_dis(other);
        if (gap <= enemy_gap && m_unit->is_enemy(other, false) && !raycast(other.owner())) {
            enemy = &other;
            enemy_gap = gap;
        } else if (gap <= patient_gap && m_unit->is_friend(other) &&
                   health_share(other) < (patient ? health_share(*patient) : 1)) {
            // The next patient must be no farther away and also in worse health. After one at gap
            // 6 with half its health, one at gap 8 with a tenth is passed over. Friends at full
            // health do not qualify, and unlike enemies they need not be in sight.
            patient = &other;
            patient_gap = gap;
        }
    }

    // Healing goes before fighting, but while the healing skill cools down an enemy is taken
    // instead.
    const bool heals = patient && !get_skills()[1]->is_cool();
    if (heals || enemy) {
        m_skill_target = heals ? patient : enemy;
    } else {
        find_enemy();
    }
    if (!has_target()) return;
    m_skill = get_skills()[heals ? 1 : 0];
    m_find_unit = false;
}

void unit_medic::move() {
    if (!activate()) return;
    if (!has_target()) m_find_unit = true;
    pursue();
}

void unit_medic::pursue() {
    if (!has_target() || !m_skill) return go_target();
    if (m_skill->is_release()) {
        face(m_skill_target->position());
        return push();
    }
    if (std::exchange(m_release_skill, false)) {
        // A new scan after each cast lets it change between healing and attacking.
        m_find_unit = true;
        if (m_skill_target->is_die()) m_skill_target = nullptr;
        if (!has_target()) return;
    }
    const reach found = take_position();
    if (found == reach::in_reach) release_skill();
    if (found == reach::too_far) m_find_unit = true;
}

void unit_uav::fields(field_list& f) {
    unit_ai::fields(f);
    f("ik_target", m_ik_target);
    f("root", m_root);
    f("speed", m_speed);
    f("max_dis", m_max_dis);
}

void unit_uav::late_update() {
    if (activate()) ai();
}

void unit_uav::ai() {
    if (!has_target()) find_enemy();
    pursue();
}

void unit_uav::pursue() {
    if (!m_target) return;
    move();
    attack();
}

void unit_uav::move() {
    const vec3 anchor = m_target->position();
    vec3 goal = anchor;
    if (has_target()) {
        vec3 prey = flat(m_skill_target->position());
        const vec3 back = flat(position()) - prey;
        // Nearer than 1 to the target, the goal is set 1 away on the drone's own side, so it does
        // not settle on top of it.
        if (glm::length(back) < k_drone_stand_off) prey += direction_of(back) * k_drone_stand_off;
        // The anchor keeps its height while prey is flat, so height uses up part of the limit: 2
        // up with a limit of 3 leaves about 2.2 along the ground.
        if (glm::distance(anchor, prey) <= m_max_dis) goal = prey + k_up * anchor.y;
    }
    owner().set_position(blend(position(), goal, m_speed * delta_time()));
}

void unit_uav::aim() {
    if (m_ik_target) {
        const ref<character_controller> body = m_skill_target->m_unit_controller;
        const vec3 point = m_skill_target->position() + (body ? body->m_center : vec3{});
        m_ik_target->set_position(blend(m_ik_target->position(), point, m_speed * delta_time()));
        if (m_root) m_root->look_at(m_ik_target->position());
    }
    face(m_skill_target->position());
}

void unit_uav::attack() {
    if (!has_target() || !m_skill) return face(m_target->position());
    aim();
    if (is_casting()) return;
    release_skill_end();
    if (!has_target()) return;

    if (m_unit->unit_dis(*m_skill_target) <= data().m_t_unit->m_find_range && !raycast_ex(m_skill_target->owner())) {
        return release_skill();
    }
    select_skill();
    // Borrows the master's pick; passing false keeps find_enemy from setting the master's finder
    // searching.
    if (m_master && m_master->m_ai) find_enemy(m_master->m_ai->m_ai_find_target.get(), false);
}

// Sight is judged from the master's place and not the drone's. Without a master each target counts
// as hidden, so the drone does not fire.
bool unit_uav::raycast_ex(const node& target) const {
    return !m_master || is_hidden(flat(m_master->position()), flat(target.position()), triggers::include);
}

}  // namespace dw
