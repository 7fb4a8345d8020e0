#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/physics/physics.h"

// What actors and effects ask of the cave around them.

namespace dw {

/// The centre of the cell that holds a position, at the position's height.
vec3 cell_centre(vec3 position);

/// The cell under a position exists and is not rock.
bool is_open_ground(vec3 position);
bool is_rock(vec3 position);

/// The points on open ground whose whole-unit offsets from `centre` run from -`reach` to `reach` - 1 on both axes.
std::vector<vec3> open_points_around(vec3 centre, int reach);

/// Whether rock or a wall stands between two places, for somebody whose eyes are one unit up.
bool is_hidden(vec3 from, vec3 to, triggers with = triggers::ignore);

/// A yaw of 0, 90, 180 or 270 degrees.
quat random_quarter_turn();

}  // namespace dw
