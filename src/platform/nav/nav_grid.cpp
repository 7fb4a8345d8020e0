#include "platform/nav/nav_grid.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <utility>

namespace dw {
namespace {

/// Bounds the cost of asking for a place that cannot be reached.
constexpr int k_max_visits = 6000;
constexpr int k_snap_reach = 2;
constexpr float k_diagonal = 1.41421356F;
/// A sight line is tested at steps of this share of a node, so that no corner slips between two tests.
constexpr float k_sight_step = 0.4F;
constexpr float k_most_sight_steps = 1e5F;
/// Shoulders are tested at most this share of a node to either side, which keeps a one-node corridor passable.
constexpr float k_widest_shoulder = 0.45F;

float octile_distance(glm::ivec2 a, glm::ivec2 b) {
    const glm::ivec2 d = glm::abs(a - b);
    return float(std::max(d.x, d.y)) + (k_diagonal - 1) * float(std::min(d.x, d.y));
}

}  // namespace

nav_grid::nav_grid(vec2 origin, vec2 size, float node_size, probe is_walkable)
    : m_origin(origin),
      m_node_size(node_size),
      m_count(glm::max(cell(glm::ceil(size / node_size)), cell(1))),
      m_probe(std::move(is_walkable)),
      m_states(std::size_t(m_count.x) * m_count.y),
      m_visits(m_states.size()) {}

nav_grid::cell nav_grid::cell_at(vec3 point) const {
    const vec2 place = glm::floor((vec2(point.x, point.z) - m_origin) / m_node_size);
    if (std::isnan(place.x + place.y)) return cell(-1);
    return cell(glm::clamp(place, vec2(-1), vec2(m_count)));
}

vec3 nav_grid::center_of(cell c) const {
    const vec2 center = m_origin + (vec2(c) + 0.5F) * m_node_size;
    return {center.x, 0, center.y};
}

bool nav_grid::is_open(cell c) {
    if (c.x < 0 || c.y < 0 || c.x >= m_count.x || c.y >= m_count.y) return false;
    state& known = m_states[index_of(c)];
    if (known == state::unknown) known = m_probe(center_of(c)) ? state::open : state::blocked;
    return known == state::open;
}

void nav_grid::rescan(vec3 min, vec3 max) {
    const cell low = glm::max(cell_at(min) - 1, cell(0));
    const cell high = glm::min(cell_at(max) + 1, m_count - 1);
    for (int y = low.y; y <= high.y; ++y)
        for (int x = low.x; x <= high.x; ++x) m_states[index_of({x, y})] = state::unknown;
}

bool nav_grid::is_walkable(vec3 point) { return is_open(cell_at(point)); }

bool nav_grid::is_clear(vec3 from, vec3 to, float radius) {
    const vec3 way(to.x - from.x, 0, to.z - from.z);
    const float length = glm::length(way);
    if (length < 1e-4F) return true;
    const vec3 side = vec3(way.z, 0, -way.x) * (std::min(radius, k_widest_shoulder * m_node_size) / length);
    const int steps = static_cast<int>(std::min(std::ceil(length / (k_sight_step * m_node_size)), k_most_sight_steps));
    for (int i = 1; i <= steps; ++i) {
        const vec3 point = from + way * (float(i) / float(steps));
        if (!is_walkable(point)) return false;
        // The two ends may lean on a wall; it is the corners in between that would catch a shoulder.
        if (i > 1 && i < steps - 1 && !(is_walkable(point + side) && is_walkable(point - side))) return false;
    }
    return true;
}

nav_grid::cell nav_grid::nearest_open(vec3 point) {
    const cell at = glm::clamp(cell_at(point), cell(0), m_count - 1);
    if (is_open(at)) return at;
    cell best = at;
    float best_distance = INFINITY;
    for (int y = -k_snap_reach; y <= k_snap_reach; ++y) {
        for (int x = -k_snap_reach; x <= k_snap_reach; ++x) {
            const cell c = at + cell(x, y);
            const float distance = glm::distance(center_of(c), point);
            if (distance >= best_distance || !is_open(c)) continue;
            best = c;
            best_distance = distance;
        }
    }
    return best;
}

/// A* over eight neighbours, never cutting a corner. Returns the visited node that is nearest to the goal.
int nav_grid::search(cell start, cell goal) {
    using entry = std::pair<float, int>;
    std::priority_queue<entry, std::vector<entry>, std::greater<>> frontier;
    int nearest = index_of(start);
    float nearest_distance = octile_distance(start, goal);
    m_visits[nearest] = {++m_search, -1, 0, false};
    frontier.emplace(nearest_distance, nearest);

    for (int budget = k_max_visits; !frontier.empty() && budget > 0 && nearest_distance > 0;) {
        const int index = frontier.top().second;
        frontier.pop();
        if (std::exchange(m_visits[index].m_closed, true)) continue;
        --budget;
        const cell here = cell_of(index);
        if (const float left = octile_distance(here, goal); left < nearest_distance) {
            nearest = index;
            nearest_distance = left;
        }
        for (const cell step :
             {cell(1, 0), cell(-1, 0), cell(0, 1), cell(0, -1), cell(1, 1), cell(1, -1), cell(-1, 1), cell(-1, -1)}) {
            const cell next = here + step;
            const bool diagonal = step.x != 0 && step.y != 0;
            if (!is_open(next) || (diagonal && !(is_open({next.x, here.y}) && is_open({here.x, next.y})))) continue;
            const float cost = m_visits[index].m_cost + (diagonal ? k_diagonal : 1);
            visit& seen = m_visits[index_of(next)];
            if (seen.m_search == m_search && (seen.m_closed || seen.m_cost <= cost)) continue;
            seen = {m_search, index, cost, false};
            // Leaning a hair toward the goal breaks the many ties of an open floor.
            frontier.emplace(cost + 1.001F * octile_distance(next, goal), index_of(next));
        }
    }
    return nearest;
}

/// Keeps only the points at which the way has to turn.
std::vector<vec3> nav_grid::straighten(vec3 from, const std::vector<vec3>& points, float radius) {
    std::vector<vec3> corners;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (is_clear(from, points[i + 1], radius)) continue;
        corners.push_back(points[i]);
        from = points[i];
    }
    corners.push_back(points.back());
    return corners;
}

std::vector<vec3> nav_grid::find_path(vec3 from, vec3 to, float radius) {
    if (is_clear(from, to, radius)) return {to};

    const cell goal = nearest_open(to);
    const int last = search(nearest_open(from), goal);
    std::vector<vec3> points;
    for (int index = last; index >= 0; index = m_visits[index].m_parent) points.push_back(center_of(cell_of(index)));
    std::ranges::reverse(points);
    if (last == index_of(goal)) points.push_back(to);
    return straighten(from, points, radius);
}

}  // namespace dw
