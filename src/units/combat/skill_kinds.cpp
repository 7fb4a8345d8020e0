// The kinds of skill that deal no damage.

#include "core/data/unit_records.h"
#include "core/sys.h"
#include "platform/base/random.h"
#include "units/actor/unit.h"
#include "units/combat/skill.h"
#include "units/combat/unit_data.h"
#include "units/ground.h"
#include "units/layers.h"
#include "units/overlays.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr float k_reset_cooldown = 0.5F;
constexpr int k_widest_summon_ring = 2;
constexpr int k_flash_directions = 36;
/// The room that a blinking caster needs where it lands: a slim box from 0.75 to 2.25 above the floor.
constexpr vec3 k_flash_room_centre{0, 1.5F, 0};
constexpr vec3 k_flash_room_half{0.25F, 0.75F, 0.25F};

// Replaces whatever cooldown each skill has with half a second from now: at game time 100,
// m_cool_time becomes 100.5, even for a skill that was ready. Empty slots are skipped.
void reset_cooldowns(const unit& target) {
    for (const auto& each : target.m_data->m_skills) {
        if (!each) continue;
        each->m_cool_time = game_time() + k_reset_cooldown;
        each->m_cool_duration = k_reset_cooldown;
    }
}

/// A free spot as near to `centre` as there is one, or else an open one that somebody stands on.
std::optional<vec3> find_summon_spot(vec3 centre) {
    std::vector<vec3> crowded;
    for (int ring = 1; ring <= k_widest_summon_ring; ++ring) {
        std::vector<vec3> spots = open_points_around(centre, ring);
        // Taken before the occupied spots are removed, and only from the first ring that has open
        // points, so the fallback stays as near as possible.
        if (crowded.empty()) crowded = spots;
        std::erase_if(spots, [](vec3 spot) { return game().exist_unit(spot, 1); });
        if (!spots.empty()) return random_pick(spots);
    }
    return crowded.empty() ? std::nullopt : std::optional(random_pick(crowded));
}

}  // namespace

// Runs the effect of the kinds handled here and returns true; false tells the caller that the kind
// is none of these and nothing was done.
bool skill::apply_kind(unit& target) {
    switch (row().m_type) {
        case e_skill_type::medic: add_hp(target); break;
        case e_skill_type::medic_per: add_hp_per(target); break;
        case e_skill_type::mp_add_per: add_mp_per(target); break;
        case e_skill_type::hp_cost_per: cost_hp_per(target); break;
        case e_skill_type::mp_cost_per: cost_mp_per(target); break;
        case e_skill_type::skill_cool: reset_cooldowns(target); break;
        case e_skill_type::summon: summon(); break;
        case e_skill_type::create_unit: create_unit(target); break;
        case e_skill_type::home: world().go_home(); break;
        case e_skill_type::random_flash_move: random_flash_move(); break;
        default: return false;
    }
    return true;
}

// The amount is the caster's magic attack, not a value of the skill's row. The dead are left
// alone, so this cannot revive.
void skill::add_hp(unit& target) {
    if (target.m_data->get_hp() <= 0) return;
    const float amount = m_release->m_data->get_att(e_magic_attack);
    float_number(*m_release, amount, k_text_heal);
    target.m_data->add_hp(amount);
    target.m_while = 1;
}

// Heals a share of the target's own maximum, not the caster's: a maximum of 1000 and a row value
// of 0.2 give 200.
void skill::add_hp_per(unit& target) {
    if (target.m_data->get_hp() <= 0) return;
    const float amount = target.m_data->get_att(e_max_hp) * row().get_value_float(0);
    float_number(*m_release, amount, k_text_heal);
    target.m_data->add_hp(amount);
}

void skill::add_mp_per(unit& target) {
    if (target.m_data->get_mp() <= 0) return;
    const float amount = target.m_data->get_att(e_max_mp) * row().get_value_float(0);
    float_number(*m_release, amount, k_text_mana);
    target.m_data->add_mp(amount);
}

void skill::cost_hp_per(unit& target) {
    if (target.m_data->get_hp() <= 0) return;
    const float amount = target.m_data->get_att(e_max_hp) * row().get_value_float(0);
    float_number(*m_release, amount, k_text_severe);
    // This can kill: unit_data::cost_hp stops at 0, and set_hp then lets the actor die.
    target.m_data->cost_hp(amount);
}

void skill::cost_mp_per(unit& target) {
    if (target.m_data->get_mp() <= 0) return;
    const float amount = target.m_data->get_att(e_max_mp) * row().get_value_float(0);
    float_number(*m_release, amount, k_text_hit);
    // Capped to what is left, since unit_data::cost_mp takes nothing at all when the cost cannot
    // be met: a cost of 40 with 25 left takes 25.
    target.m_data->cost_mp(std::min(amount, target.m_data->get_mp()));
}

void skill::summon() {
    // Only the list is emptied; units summoned earlier are not removed here. create_unit has no
    // such step and so adds to the list.
    m_release->m_summons.clear();
    for (int i = 0; i < std::ssize(row().m_values); ++i) summon(row().get_value_int(i));
}

void skill::summon(int id) {
    const std::optional<vec3> spot = find_summon_spot(m_release->position());
    if (!spot) return log_info("summon not find pos!!");
    bring_forth(id, flat(*spot), from_yaw(random_float(0, 360)));
}

void skill::create_unit(const unit& target) {
    for (int i = 0; i < std::ssize(row().m_values); ++i) {
        bring_forth(row().get_value_int(i), target.position(), target.owner().local_rotation());
    }
}

void skill::bring_forth(int id, vec3 position, quat rotation) {
    const ref<unit> made = game().create_unit(id);
    // An id that yields no unit is passed over, and the remaining ids of the row still get their
    // turn.
    if (!made) return;
    made->create_hp_prg();
    made->m_summoner = m_release;
    made->m_camp = m_release->m_camp;
    made->owner().set_position(position);
    made->owner().set_local_rotation(rotation);
    made->m_activate = false;
    made->play_state("spawn");
    made->action("spawn");
    m_release->m_summons.push_back(made);
}

// Picks in two steps, one candidate per distance and then one of those, so each distance weighs
// the same however many free places it has. The upper bound is excluded: row values 3 and 6 try 3,
// 4 and 5.
void skill::random_flash_move() {
    std::vector<vec3> places;
    for (int distance = row().get_value_int(0); distance < row().get_value_int(1); ++distance) {
        places.push_back(random_flash_move(distance));
    }
    if (!places.empty()) m_release->owner().set_position(random_pick(places));
}

/// A free place at that distance, or where the caster stands when there is none.
vec3 skill::random_flash_move(int distance) const {
    const vec3 here = m_release->position();
    std::vector<vec3> places;
    for (int i = 0; i < k_flash_directions; ++i) {
        // The 36 directions lie 10 degrees apart, so i = 9 looks along a yaw of 90.
        const vec3 place = here + from_yaw(360.0F * static_cast<float>(i) / k_flash_directions) * vec3(distance, 0, 0);
        const shape headroom = shape::box(place + k_flash_room_centre, k_flash_room_half);
        if (is_open_ground(place) && !use<physics>().overlaps_any(headroom, k_takes_room)) places.push_back(place);
    }
    return places.empty() ? here : random_pick(places);
}

}  // namespace dw
