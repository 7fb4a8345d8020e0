/*
 * Holds the steps the AI classes share: preparing the actor, choosing a target and a skill,
 * casting, and moving. Movement ends in unit_move to a point, unit_move along m_move, or
 * stop_move, which between them keep the navigation agent and the unit's own mover from driving at
 * once. m_skill, m_skill_target and the m_release_skill mark carry a fight from frame to frame,
 * while m_target_pos and m_search_time carry a walk or a wait.
 */
#include "units/ai/unit_ai.h"

#include "core/data/unit_records.h"
#include "core/sys.h"
#include "platform/base/random.h"
#include "platform/nav/nav_agent.h"
#include "units/actor/unit.h"
#include "units/ai/ai_find_target.h"
#include "units/ai/unit_move.h"
#include "units/combat/skill.h"
#include "units/combat/unit_data.h"
#include "units/ground.h"
#include "units/hero/unit_light.h"
#include "units/hero/unit_work.h"

namespace dw {
namespace {

constexpr float k_search_wait = 5;
constexpr float k_arrival_distance = 1;
constexpr float k_follow_gap = 2;
constexpr float k_follow_pause = 0.5F;
constexpr float k_sidestep_time = 0.25F;
constexpr float k_touching_gap = 0.1F;
constexpr float k_push_speed = 3;

template <class... Components>
void switch_off(const node& actor) {
    for (component* each : {static_cast<component*>(actor.get<Components>().get())...}) {
        if (each) each->set_enabled(false);
    }
}

}  // namespace

DW_COMPONENT(unit_ai);

void unit_ai::fields(field_list& f) {
    f("ai_type", m_ai_type, "defense charge patrol hunter attack");
    f("move_target", m_move_target);
    f("step_dis", m_step_dis);
    f("follow_summoner", m_follow_summoner);
}

void unit_ai::on_create() {
    m_unit = get<unit>();
    m_unit->m_ai = this;
    m_unit_move = get<dw::unit_move>();
    // May be null, and is tested wherever it is used; the unit and its mover are taken for
    // granted.
    m_ai_path = get<nav_agent>();
}

void unit_ai::start() {
    bus().add_handle(this);
    init();
}

void unit_ai::on_destroy() {
    // The message centre may be gone before the actor at shutdown, and then there is nothing to
    // leave.
    if (cmessage_center::_instance) bus().remove_handle(this);
}

void unit_ai::message(const s_message& message) {
    // With this flag set, the next unit_move to a point searches its path anew.
    if (message.m_type == "dig_completed" && m_ai_path) m_unit_move->m_can_move = true;
}

bool unit_ai::init() {
    if (!m_unit->m_data) {
        switch_off<unit_ai, nav_agent, unit_work, unit_light, dw::unit_move>(owner());
        return false;
    }
    m_unit_move->m_rot_speed = data().m_t_unit->m_speed;
    // Must come before the next line, which takes the first skill of the list.
    data().add_row_skills();
    m_skill = get_skills().empty() ? nullptr : get_skills().front();

    m_ai_find_target = node::create("ai_find_target_obj", owner()).add<ai_find_target>();
    m_ai_find_target->m_release_unit = this;

    if (m_follow_summoner && m_unit->m_summoner) m_follow = m_unit->m_summoner;
    // With a route, home is its first point and not the place where the actor stands.
    m_target_pos = m_home_pos = m_paths.empty() ? position() : m_paths.front();
    m_avoid_right = random_int(0, 100) > 50 ? 1 : -1;
    return true;
}

unit_data& unit_ai::data() const { return need(m_unit->m_data, "an actor's statistics"); }

std::vector<std::shared_ptr<skill>>& unit_ai::get_skills() const { return data().m_skills; }

bool unit_ai::is_bound() const { return data().has_buffer_type(e_type_buffer::e_bind); }

// False means that the caller must not act in this frame. A bound actor is stopped but still gets
// true, so it can cast where it stands; a dead or stunned one gets false.
bool unit_ai::activate() {
    if (m_unit->is_die()) {
        // A corpse that kept its target would count as fighting, and hold the win panel back.
        m_skill_target = nullptr;
        m_ai_find_target->clear();
    }
    if (!m_unit->m_activate || game().m_game_pause) {
        stop_move(false);
        return false;
    }
    const bool helpless = m_unit->is_die() || data().has_buffer_type(e_type_buffer::e_stun);
    if (helpless || is_bound()) stop_move(true);
    if (helpless) return false;

    m_unit_move->m_speed = data().get_att(e_move_speed);
    if (m_ai_path) m_ai_path->m_max_speed = m_unit_move->m_speed;
    if (m_skill_target && m_skill_target->m_data->has_buffer_type(e_type_buffer::e_invisible)) m_skill_target = nullptr;
    return true;
}

void unit_ai::find_enemy(ai_find_target* ai, bool activate) {
    if (!ai) return;
    if (activate) ai->search();
    // search() only sets the finder going. The pick read here was made by the finder's own timer,
    // so a new one may show up frames later.
    ref<unit> found = ai->get_target();
    if (!found && ai->m_support) found = ai->m_support->get_target();
    // The place of the lost target becomes the point to search, which is why this comes before
    // m_skill_target is overwritten.
    if (!found && m_skill_target) set_search(m_skill_target->position());
    m_skill_target = found;
}

void unit_ai::set_search(vec3 pos) {
    m_target_pos = pos;
    m_search_time = k_search_wait;
}

bool unit_ai::raycast(const node& target) const { return is_hidden(position(), target.position(), triggers::include); }

// The last ready skill of the list wins, and a summoning skill counts only while the actor has no
// summons. If none is ready the old one stays, and release_skill refuses it while it cools down.
void unit_ai::select_skill() {
    for (const std::shared_ptr<skill>& each : get_skills()) {
        if (each->is_cool() || each->is_release()) continue;
        if (each->row().m_type != e_skill_type::summon || m_unit->get_summon_num() == 0) m_skill = each;
    }
}

void unit_ai::aim_cast() {
    m_unit->m_skill_targets.clear();
    if (m_skill_target) m_unit->m_skill_targets.push_back(m_skill_target);
}

void unit_ai::release_skill() {
    if (!m_skill || m_skill->is_cool()) return;
    m_skill->release_start();
    aim_cast();
    m_release_skill = true;
}

// Acts once per cast, since the mark is taken back as it is read. The mark is set only with a
// skill present, so m_skill can be dereferenced below. A linked skill starts at once, without a
// test of its cooldown.
void unit_ai::release_skill_end() {
    if (!std::exchange(m_release_skill, false)) return;
    if (!m_skill_target || m_skill_target->is_die()) {
        m_skill_target = nullptr;
        find_enemy();
    }
    if (const std::shared_ptr<skill> next = m_skill->m_connect_skill) {
        m_skill = next;
        m_skill->release_start();
    } else {
        select_skill();
    }
}

bool unit_ai::is_casting() const { return (m_skill && m_skill->is_release()) || game_time() < m_unit->m_release_time; }

void unit_ai::face(vec3 point) { m_unit_move->set_rotation(direction_of(flat(point - position()))); }

void unit_ai::track_target() {
    // Until m_move_skill_time the actor goes on walking during the cast; after that it only turns.
    if (m_skill_target && game_time() < m_unit->m_move_skill_time) {
        unit_move(m_skill_target->position());
    } else if (m_skill_target) {
        face(m_skill_target->position());
    }
    push();
}

// Needs a skill and a target. With a range of 2 to 6, a gap of 7 means walking closer, 1 means
// backing off, and 6 is in reach. A hidden target counts as too far at any gap. An actor with no
// speed loses its target, so it may be null afterwards.
unit_ai::reach unit_ai::take_position() {
    const s_t_skill& row = m_skill->row();
    const float gap = m_unit->unit_dis(*m_skill_target);
    if (gap > row.m_max_dis || raycast(m_skill_target->owner())) {
        if (data().get_att(e_move_speed) > 0) {
            unit_move(m_skill_target->position());
        } else {
            m_skill_target = nullptr;
        }
        return reach::too_far;
    }
    if (gap < row.m_min_dis) {
        m_move = direction_of(flat(position() - m_skill_target->position()));
        unit_move();
        return reach::too_close;
    }
    stop_move(true);
    return reach::in_reach;
}

void unit_ai::go_target() {
    if (m_follow) return follow();
    if (glm::distance(position(), m_target_pos) >= k_arrival_distance) {
        // A hunter stands where it is, so it comes to the wait and the route below only if the
        // point is already near.
        return m_ai_type == ai_type::hunter ? stop_move(true) : unit_move(m_target_pos);
    }
    stop_move(true);
    if (m_search_time > 0) {
        // Runs down only after arrival, so the way to a searched place does not use up the wait.
        m_search_time -= delta_time();
    } else {
        next_route_point();
    }
}

void unit_ai::follow() {
    if (m_search_time > 0) {
        stop_move(true);
        m_search_time -= delta_time();
    } else if (m_unit->unit_dis(*m_follow) > k_follow_gap) {
        unit_move(m_follow->position());
    } else {
        // The pause keeps the actor from setting off at each small step of the one it follows.
        m_search_time = k_follow_pause;
    }
}

// After the last of three points a patrol returns to the first of its list, while other kinds go
// home. An empty route leads home for both.
void unit_ai::next_route_point() {
    if (m_path_id >= m_paths.size() && m_ai_type == ai_type::patrol) m_path_id = 0;
    m_target_pos = m_path_id < m_paths.size() ? m_paths[m_path_id++] : m_home_pos;
}

void unit_ai::unit_move(vec3 pos) {
    if (is_bound()) return;
    if (m_ai_path) {
        m_ai_path->m_destination = pos;
        // The flag is still set if the unit's own mover was last in charge, so the path has to be
        // searched again. Clearing it hands the walk to the agent and saves a search in each later
        // frame.
        if (std::exchange(m_unit_move->m_can_move, false)) m_ai_path->search_path();
        m_ai_path->m_can_move = true;
    } else {
        m_move = direction_of(flat(pos - position()));
        m_unit_move->set_move_dir(m_move);
        m_unit_move->set_rotation(m_move);
    }
    // A sidestep has already seen to the animation, and a second look in the same frame would find it standing.
    const bool was_sidestepping = game_time() < m_avoid_time;
    // Comes after the walk is set up because a running sidestep overrides it, through the other
    // unit_move, and gives control back to the unit's own mover.
    avoid();
    if (!was_sidestepping) m_unit->run_anim();
}

void unit_ai::unit_move() {
    if (is_bound()) return;
    if (m_ai_path) m_ai_path->m_can_move = false;
    m_unit_move->m_can_move = true;
    m_unit_move->set_move_dir(m_move);
    m_unit_move->set_rotation(m_move);
    m_unit->run_anim();
}

void unit_ai::stop_move(bool anim) {
    if (m_ai_path) m_ai_path->m_can_move = false;
    m_unit_move->m_can_move = !m_unit->is_die();
    m_unit_move->stop_move();
    // Forgetting the old position keeps avoid from taking an actor that has stood still on purpose
    // for one that is stuck.
    m_move = m_old_position = {};
    if (anim) m_unit->run_anim();
    push();
}

bool unit_ai::avoid() {
    if (m_player) return false;
    if (game_time() < m_avoid_time) {
        m_move = m_avoid_dir;
        unit_move();
        return true;
    }
    // The length is squared, so a move of less than 0.00001 since the last look counts as being
    // stuck.
    if (const vec3 moved = position() - m_old_position; glm::dot(moved, moved) >= 1e-10F) {
        m_avoid_num = 0;
        m_old_position = position();
        return false;
    }
    // The first time it keeps its side. If the sidestep has not moved it, the count is above 0 and
    // the other side is tried.
    if (m_avoid_num++ > 0) m_avoid_right = -m_avoid_right;
    m_avoid_dir = flat(owner().right()) * m_avoid_right;
    m_avoid_time = game_time() + k_sidestep_time;
    return true;
}

void unit_ai::push() {
    if (m_player || m_unit->is_die()) return;
    // The actor itself takes part with the gap of an overlap, so of two that overlap only the older one gives way.
    const vec3 here = position();
    const float margin = m_unit->m_radius + k_touching_gap;
    const unit* nearest = nullptr;
    float least = k_touching_gap;
    for (const ref<unit>& each : game().m_units) {
        const unit* const other = each.get();
        if (!other) continue;
        const vec3 offset = other->position() - here;
        // A coarse test before unit_dis: two radii of 0.5 and the margin of 0.1 make 1.1, so
        // squared distances above 1.21 drop out.
        if (glm::dot(offset, offset) > (margin + other->m_radius) * (margin + other->m_radius)) continue;
        const float gap = m_unit->unit_dis(*other);
        // An equal gap passes, so the last of several in the list wins a tie.
        if (gap <= 0 || gap > least || other->is_fixture() || other->is_die()) continue;
        nearest = other;
        least = gap;
    }
    if (nearest) m_unit_move->push(direction_of(flat(here - nearest->position())) * k_push_speed);
}

}  // namespace dw
