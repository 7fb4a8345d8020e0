#include "platform/physics/character_controller.h"

#include <algorithm>

#include "platform/physics/physics.h"

namespace dw {
namespace {

constexpr float k_gravity = 20;
constexpr float k_resting_depth = 1e-4F;
constexpr int k_max_pushes = 4;
constexpr float k_max_steps = 64;
/// A step of this share of the radius cannot carry the axis into a wall.
constexpr float k_step_per_radius = 0.7F;
/// How much faster than the motion itself two bodies on one spot part.
constexpr float k_parting_pace = 1.5F;

/// The shortest horizontal move that takes an upright capsule out of a shape; zero when they are apart.
vec3 way_out(const shape& self, const shape& other) {
    // Of an upright capsule only the ring at the other's height matters.
    const vec3 nearest = other.closest_point(self.m_center);
    vec3 probe = self.m_center;
    probe.y = std::clamp(nearest.y, probe.y - std::abs(self.m_half.y), probe.y + std::abs(self.m_half.y));

    const vec3 gap = probe - other.closest_point(probe);
    if (const float distance = glm::length(gap); distance > 1e-5F) {
        return distance >= self.m_radius ? vec3{} : gap * ((self.m_radius - distance) / distance);
    }
    if (!other.m_is_box) {
        const vec3 away = direction_of(flat(probe - other.m_center));
        return (away == vec3{} ? k_right : away) * self.m_radius;
    }
    // The axis is inside the box: leave through the nearest side.
    const vec3 local = glm::conjugate(other.m_rotation) * (probe - other.m_center);
    const vec3 depth = other.m_half - glm::abs(local) + self.m_radius;
    return other.m_rotation * (depth.x < depth.z ? vec3(std::copysign(depth.x, local.x), 0, 0)
                                                 : vec3(0, 0, std::copysign(depth.z, local.z)));
}

}  // namespace

DW_COMPONENT(character_controller);

character_controller::character_controller() { m_center = {0, 1, 0}; }

void character_controller::fields(field_list& f) {
    capsule_collider::fields(f);
    f("step_offset", m_step_offset);
    f("passes", m_passes);
}

void character_controller::find_obstacles(const shape& self, vec3 motion) {
    const float feet = self.m_center.y - self.extents().y;
    const vec3 reach = self.extents() + glm::abs(motion) + vec3(self.m_radius, 0, self.m_radius) * 0.5F;
    m_obstacles.clear();
    for (const body* each : use<physics>().solids_near(self.m_center, reach)) {
        collider* const other = each->m_collider;
        if (each->m_shape.m_center.y + each->m_shape.extents().y <= feet + m_step_offset) continue;
        if (other && other->owner().is_under(owner())) continue;
        if (std::ranges::count(m_passes, other ? other->owner().layer() : each->m_layer) > 0) continue;
        m_obstacles.push_back({each->m_shape, other, other && &other->type() == &type()});
    }
}

// Deepest first: of two boxes side by side, the one in front is left before the corner of the next can snag.
void character_controller::leave_obstacles(shape& self, bool characters, float limit) {
    const float ground_rise = std::cos(glm::radians(m_slope_limit));
    for (int i = 0; i < k_max_pushes && limit > 0; ++i) {
        obstacle* deepest = nullptr;
        vec3 push{};
        float depth = k_resting_depth;
        for (obstacle& each : m_obstacles) {
            if (each.m_is_character != characters) continue;
            const vec3 out = way_out(self, each.m_shape);
            const float length = glm::length(out);
            if (length <= depth || std::abs(out.y) > length * ground_rise) continue;
            deepest = &each;
            push = out;
            depth = length;
        }
        if (!deepest) return;
        deepest->m_hit = true;
        self.m_center += direction_of(flat(push)) * std::min(depth, limit);
        limit -= depth;
    }
}

void character_controller::move(vec3 motion) {
    if (!is_live() || motion == vec3{}) return;
    shape self = world_shape();
    const vec3 start = self.m_center;
    find_obstacles(self, motion);

    const float length = glm::length(motion);
    const int steps =
        to_int(std::clamp(std::ceil(ratio(length, self.m_radius * k_step_per_radius)), 1.0F, k_max_steps));
    for (int i = 0; i < steps; ++i) {
        self.m_center += motion / static_cast<float>(steps);
        // Two that were put on the same spot part at walking pace, and nobody is ever pushed into a wall.
        leave_obstacles(self, true, k_parting_pace * length / static_cast<float>(steps));
        leave_obstacles(self, false, INFINITY);
    }
    owner().set_position(owner().position() + self.m_center - start);
    follow_node();

    if (m_on_hit.empty()) return;
    std::vector<collider*> hits;
    for (const obstacle& each : m_obstacles) {
        if (each.m_hit && each.m_collider) hits.push_back(each.m_collider);
    }
    for (collider* each : hits) m_on_hit(*each);
}

void character_controller::simple_move(vec3 velocity) {
    const float drop = use<physics>().m_ground_height - owner().position().y;
    m_fall_speed = drop < -k_resting_depth ? m_fall_speed + k_gravity * delta_time() : 0;
    const float fall = m_fall_speed > 0 ? std::max(drop, -m_fall_speed * delta_time()) : 0;
    move(flat(velocity) * delta_time() + k_up * fall);
}

}  // namespace dw
