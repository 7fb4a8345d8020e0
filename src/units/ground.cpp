/*
 * Answers questions about the grid: where a cell's middle lies, whether it is open or rock, and
 * what blocks the view.
 */
#include "units/ground.h"

#include "core/sys.h"
#include "platform/base/random.h"
#include "units/layers.h"
#include "world/map/tile_sub.h"

namespace dw {

vec3 cell_centre(vec3 position) {
    // From 0 upwards, cells are two units wide with odd centres: 3.5 becomes 2.75, is cut to 2 and
    // gives 3.
    const auto centre = [](float v) { return 2 * std::trunc(v * 0.5F + 1) - 1; };
    return {centre(position.x), position.y, centre(position.z)};
}

bool is_open_ground(vec3 position) {
    const tile_sub* const cell = game().get_tile_sub(position);
    return cell && !cell->m_obstacle;
}

// A place without a cell is neither rock nor open ground, so this is not the opposite of
// `is_open_ground`.
bool is_rock(vec3 position) {
    const tile_sub* const cell = game().get_tile_sub(position);
    return cell && cell->m_obstacle;
}

std::vector<vec3> open_points_around(vec3 centre, int reach) {
    std::vector<vec3> points;
    for (int x = -reach; x < reach; ++x) {
        for (int z = -reach; z < reach; ++z) {
            if (is_open_ground(centre + vec3(x, 0, z))) points.push_back(centre + vec3(x, 0, z));
        }
    }
    return points;
}

bool is_hidden(vec3 from, vec3 to, triggers with) {
    return use<physics>().linecast(from + k_up, to + k_up, {k_blocks_sight, with}).has_value();
}

quat random_quarter_turn() { return from_yaw(90.0F * static_cast<float>(random_int(0, 4))); }

}  // namespace dw
