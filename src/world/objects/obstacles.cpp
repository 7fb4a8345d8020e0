/*
 * Keeps the navigation graph in step with blockers by asking it to rescan boxes of the world. One
 * component rescans around its colliders when it is switched on or off. The other remembers the
 * box, rotation and enabled state of its last rescan, polls for a difference, and rescans both the
 * old place and the new.
 */
#include "world/objects/obstacles.h"

#include "platform/nav/nav_graph.h"

namespace dw {
namespace {

constexpr float k_rescan_margin = 1.2F;
constexpr double k_first_rescan_delay = 0.1;

void rescan(const moving_obstacle::box& region) {
    use<nav_graph>().rescan((region.m_min + region.m_max) / 2.0F, region.m_max - region.m_min);
}

}  // namespace

DW_COMPONENT(dynamic_obstacle);
DW_COMPONENT(moving_obstacle);

void dynamic_obstacle::start() {
    after(k_first_rescan_delay, [this] { update_graphs(); });
}

void dynamic_obstacle::init() {
    // A list without null entries is kept; an empty one, or one with a lost collider, is gathered
    // anew from the node.
    if (!m_colliders.empty() && std::ranges::find(m_colliders, ref<collider>()) == m_colliders.end()) return;
    const std::vector<collider*> own = owner().get_all<collider>();
    m_colliders.assign(own.begin(), own.end());
}

void dynamic_obstacle::update_graphs() {
    init();
    for (const ref<collider>& each : m_colliders) {
        // The margin widens the box about its centre: a collider 2 units wide is rescanned over
        // 2.4.
        use<nav_graph>().rescan(each->bounds_center(), each->bounds_size() * k_rescan_margin);
    }
}

void moving_obstacle::fields(field_list& f) {
    f("collider", m_collider);
    f("update_error", m_update_error);
    f("check_time", m_check_time);
}

void moving_obstacle::on_create() {
    if (!m_collider) fail("\"{}\" needs a collider to be a moving obstacle", owner().name());
    m_prev_bounds = bounds();
    m_prev_rotation = owner().rotation();
    use<nav_graph>().m_on_scanned.add(this, [this] { m_prev_enabled = m_collider && m_collider->is_enabled(); });
}

moving_obstacle::box moving_obstacle::bounds() const {
    const vec3 half = m_collider->bounds_size() / 2.0F;
    return {m_collider->bounds_center() - half, m_collider->bounds_center() + half};
}

float moving_obstacle::box_volume(const box& region) {
    const vec3 size = region.m_max - region.m_min;
    return std::abs(size.x * size.y * size.z);
}

bool moving_obstacle::has_moved() const {
    const box now = bounds();
    // A quaternion and its negative are the same rotation, hence the absolute value. The cutoff
    // below also keeps rounding above 1 away from acos, which would give NaN.
    const float alike = std::abs(glm::dot(m_prev_rotation, owner().rotation()));
    const float turn = alike > 0.999999F ? 0 : 2 * std::acos(alike);
    // The last term is roughly the arc that a corner travels: with a diagonal of 4, a turn of 90
    // degrees gives 2 * 1.57 = 3.14, above the default error of 1.
    return std::max({glm::distance(now.m_min, m_prev_bounds.m_min), glm::distance(now.m_max, m_prev_bounds.m_max),
                     glm::distance(now.m_min, now.m_max) / 2 * turn}) > m_update_error;
}

void moving_obstacle::update() {
    if (!m_collider) {
        log_error("the collider of the moving obstacle \"{}\" was removed", owner().name());
        return set_enabled(false);
    }
    if (!use<nav_graph>().is_active() || real_time() - m_last_check_time < m_check_time) return;
    m_last_check_time = real_time();
    // An enabled collider needs a rescan when it was off before or has moved; a disabled one only
    // when it was on before.
    if (m_collider->is_enabled() ? !m_prev_enabled || has_moved() : m_prev_enabled) rescan_changed_region();
}

void moving_obstacle::rescan_changed_region() {
    if (!m_collider) return;
    if (m_collider->is_enabled()) {
        const box now = bounds();
        const box merged{glm::min(now.m_min, m_prev_bounds.m_min), glm::max(now.m_max, m_prev_bounds.m_max)};
        // One rescan is cheaper while the boxes lie close. A 2x2x2 box shifted by 1 merges to 12,
        // less than 8 + 8; shifted by 3 it merges to 20, so each box is rescanned alone.
        if (box_volume(merged) < box_volume(now) + box_volume(m_prev_bounds)) {
            rescan(merged);
        } else {
            rescan(m_prev_bounds);
            rescan(now);
        }
        m_prev_bounds = now;
    } else {
        rescan(m_prev_bounds);
    }
    m_prev_enabled = m_collider->is_enabled();
    m_prev_rotation = owner().rotation();
    m_last_check_time = real_time();
}

void moving_obstacle::on_disable() {
    rescan(m_prev_bounds);
    // Makes the next update with an enabled collider rescan, even if nothing has moved.
    m_prev_enabled = false;
}

}  // namespace dw
