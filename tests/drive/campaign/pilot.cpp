/*
 * Steers the hero by the movement keys alone; a caller repeats go_to over the frames until it
 * returns true. Each call plans a fresh route over the cells and then walks to the target, walks
 * up to the first rock, or digs when that rock is the next cell. Counters kept between calls
 * notice missing headway and lead to a sidestep or another route.
 */
#include "drive/campaign/pilot.h"

#include <queue>

#include "core/data/map_records.h"
#include "core/sys.h"
#include "platform/nav/nav_graph.h"
#include "units/hero/unit_work.h"
#include "world/camera/camera_root.h"
#include "world/hero_lookup.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

// The order must match that of wanted in steer, since both are read by the same index.
constexpr std::array k_keys{e_key::w, e_key::s, e_key::d, e_key::a};
constexpr int k_steps_for_a_dig = 12;
constexpr int k_steps_to_shun = 60;
constexpr int k_stalled_after = 30;
constexpr float k_headway = 3;
constexpr int k_frames_of_a_break = 30;
constexpr int k_stuck_after = 8;

vec3 hero_place() { return profile().m_unit->position(); }

/// The cheapest way over the cells, the hero's own first; empty when permanent walls shut the target off.
std::vector<tile_sub*> route_to(vec3 target, const std::set<const tile_sub*>& shunned = {}) {
    tile_sub* const from = game().get_tile_sub(hero_place());
    tile_sub* const to = game().get_tile_sub(target);
    if (!from || !to) return {};
    const auto index = [](const tile_sub* cell) { return cell - world().m_tile_ids.data(); };
    std::vector<tile_sub*> onward(world().m_tile_ids.size());
    std::priority_queue<std::pair<int, tile_sub*>> frontier;
    frontier.emplace(0, to);
    onward[index(to)] = to;
    // The search runs from the target back to the hero, so an entry of onward names the next cell
    // towards the target. Credit is the cost below zero, which puts the cheapest cell on top of
    // the queue. A step's price depends only on the cell entered, so the first neighbour to reach
    // a cell already gives its best price. A rock costs 12: a detour of 11 open cells in its place
    // wins, one of 13 loses.
    while (!frontier.empty() && !onward[index(from)]) {
        const auto [credit, cell] = frontier.top();
        frontier.pop();
        for (const ivec2 step : {ivec2{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            tile_sub* next = world().get_tile_id(cell->m_tile_x + step.x, cell->m_tile_y + step.y);
            if (!next || onward[index(next)] || (next->m_obstacle && next->m_t_tile->m_dig == 0)) continue;
            onward[index(next)] = cell;
            const int steps = shunned.contains(next) ? k_steps_to_shun : next->m_obstacle ? k_steps_for_a_dig : 1;
            frontier.emplace(credit - steps, next);
        }
    }
    if (!onward[index(from)]) return {};
    std::vector<tile_sub*> route{from};
    while (route.back() != to) route.push_back(onward[index(route.back())]);
    return route;
}

}  // namespace

// An empty route gives false too, so a target shut off by permanent walls is not behind rock.
bool pilot::is_behind_rock(vec3 target) { return std::ranges::any_of(route_to(target), &tile_sub::m_obstacle); }

bool pilot::go_to(vec3 target, float near) {
    if (hero_controller()->m_start_work) return false;
    const std::vector<tile_sub*> route = route_to(target, m_shunned);
    const auto rock = std::ranges::find_if(route, &tile_sub::m_obstacle);
    // A hero within reach but with rock on the route has not arrived: the target may be just
    // behind a wall.
    if (rock == route.end() && glm::distance(flat(hero_place()), flat(target)) <= near) {
        stand();
        return true;
    }
    shun_when_stalled(route);
    if (rock == route.end() || rock == route.begin()) {
        walk_to(target);
    } else if (rock - 1 == route.begin()) {
        dig_at({(*rock)->m_tile_x, (*rock)->m_tile_y});
    } else {
        walk_to((*(rock - 1))->centre());
    }
    return false;
}

/// A prop may plug a hole that the cells call open. The next cells are then given up for a way around them.
void pilot::shun_when_stalled(const std::vector<tile_sub*>& route) {
    if (glm::distance(m_stalled_at, hero_place()) > k_headway ||
        static_cast<int64_t>(frame_count()) > m_last_call + k_frames_of_a_break) {
        m_stalled_at = hero_place();
        m_stalled = 0;
    }
    m_last_call = frame_count();
    // Acts on the 30th call without headway, the 60th and so on. route[0] is the hero's own cell,
    // so the two after it become dear, from the next call's route on.
    if (++m_stalled % k_stalled_after != 0 || route.size() < 3) return;
    m_shunned.insert({route[1], route[2]});
}

void pilot::dig_at(ivec2 cell) {
    const vec3 face = world().get_tile_id(cell.x, cell.y)->centre();
    const unit_work& work = *hero_controller()->m_unit_work;
    if (work.m_state != work_kind::dig || glm::distance(flat(work.m_work_target), face) > 1) {
        return steer(face - game().get_tile_sub(hero_place())->centre());
    }
    stand();
    m_game.wait(0.15);
    m_game.hold(e_key::e, 0);
}

void pilot::walk_to(vec3 point) {
    const vec3 here = hero_place();
    m_stuck = glm::distance(std::exchange(m_last_place, here), here) < 0.05F ? m_stuck + 1 : 0;
    vec3 way = point - here;
    for (const vec3 corner : use<nav_graph>().find_path(here, point, profile().m_unit->m_radius)) {
        way = corner - here;
        if (glm::length(flat(way)) > 0.35F) break;
    }
    if (m_stuck < k_stuck_after) return steer(way);
    // Something that the paths do not know of is in the way: step around it.
    steer(from_yaw(frame_count() % 120 < 60 ? 100 : -100) * way);
    // The keys stay down for these frames, so the sidestep gains ground before the next call
    // steers back.
    m_game.wait(0.3);
}

void pilot::steer(vec3 direction) {
    // The keys move the hero as the camera sees it.
    constexpr float k_sideways = 0.38F;
    // 0.38 is about the sine of 22.5 degrees, which splits the circle into eight nearly equal
    // directions. At 30 degrees off forward, 0.87 and 0.5 both pass and two keys go down; at 20
    // degrees 0.34 falls short and one does.
    const vec3 seen = from_yaw(-game().m_player_cam->at("cam").local_euler().y) * direction_of(flat(direction));
    const std::array wanted{seen.z > k_sideways, seen.z<-k_sideways, seen.x> k_sideways, seen.x < -k_sideways};
    for (size_t i = 0; i < k_keys.size(); ++i) {
        if (std::exchange(m_held[i], wanted[i]) != wanted[i]) m_game.set_key(k_keys[i], wanted[i]);
    }
}

}  // namespace dw
