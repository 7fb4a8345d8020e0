/*
 * Ties components to bodies in the collision world. Enabling a collider only queues it; when the
 * world places it, `world_shape` combines the local fields with the node's transform. Disabling
 * takes the body out and drops its contacts. A `static_box` has no component and enters the world
 * straight from its constructor.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/physics/physics.h"

namespace dw {

DW_COMPONENT(box_collider);
DW_COMPONENT(sphere_collider);
DW_COMPONENT(capsule_collider);

void collider::fields(field_list& f) {
    f("center", m_center);
    f("trigger", m_trigger);
    f("static", m_static);
}

void collider::on_enable() {
    m_body.m_collider = this;
    use<physics>().admit(*this);
}

void collider::on_disable() {
    m_contacts.clear();
    use<physics>().remove(m_body);
}

void collider::refresh() {
    if (is_live()) use<physics>().place(*this);
}

void collider::follow_node() {
    // Does nothing for a collider that is not in a tree, or whose node still has the transform
    // version noted at the last placing.
    if (m_body.m_tree && m_seen_version != owner().transform_version()) use<physics>().place(*this);
}

void box_collider::fields(field_list& f) {
    collider::fields(f);
    f("size", m_size);
}

shape box_collider::world_shape() const {
    return shape::box(owner().to_world(m_center), m_size * owner().world_scale() * 0.5F, owner().rotation());
}

void sphere_collider::fields(field_list& f) {
    collider::fields(f);
    f("radius", m_radius);
}

shape sphere_collider::world_shape() const {
    const vec3 scale = glm::abs(owner().world_scale());
    // A sphere cannot stretch unevenly, so the largest scale wins: radius 0.5 under a scale of (1,
    // 2, 3) becomes 1.5.
    return shape::sphere(owner().to_world(m_center), m_radius * std::max({scale.x, scale.y, scale.z}));
}

void capsule_collider::fields(field_list& f) {
    collider::fields(f);
    f("radius", m_radius);
    f("height", m_height);
    f("axis", m_axis, "x y z");
}

shape capsule_collider::world_shape() const {
    const int along = static_cast<int>(m_axis) % 3;
    const vec3 scale = glm::abs(owner().world_scale());
    const float radius = m_radius * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    vec3 half{};
    // Half the distance between the cap centres: height 2 and radius 0.5 give 1 - 0.5 = 0.5. A
    // height below the diameter gives 0, which leaves a sphere.
    half[along] = std::max(0.0F, m_height * scale[along] / 2 - radius);
    half = owner().rotation() * half;
    const vec3 center = owner().to_world(m_center);
    return shape::capsule(center - half, center + half, radius);
}

sphere_collider& add_trigger_sphere(node& owner, float radius, vec3 center) {
    auto& sphere = owner.add<sphere_collider>();
    // Setting fields after `add` is in time, because enabling only queues the collider and its
    // shape is read later.
    sphere.m_trigger = true;
    sphere.m_radius = radius;
    sphere.m_center = center;
    return sphere;
}

static_box::static_box(vec3 center, vec3 size, int layer, quat rotation) {
    m_body.m_shape = shape::box(center, size * 0.5F, rotation);
    m_body.m_layer = layer;
    set_enabled(true);
}

void static_box::set_enabled(bool enabled) {
    if (enabled && !m_body.m_tree) use<physics>().add_static(m_body);
    // The destructor also comes through here, possibly when the world is already gone, hence
    // `try_use`.
    if (physics* const world = try_use<physics>(); world && !enabled) world->remove(m_body);
}

}  // namespace dw
