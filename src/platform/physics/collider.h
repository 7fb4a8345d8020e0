#pragma once

#include <vector>

#include "platform/physics/body.h"
#include "platform/scene/node.h"

namespace dw {

class collider;

/// For a component on a trigger's own node that wants to know what touches the trigger.
/// A trigger senses solid colliders that are not static. One that is switched off forgets them without a word, and
/// reports them as entering when it comes back on.
class trigger_listener {
public:
    virtual void on_trigger_enter(collider& /*other*/) {}
    /// Every frame after the one of entering.
    virtual void on_trigger_stay(collider& /*other*/) { m_wants_stay = false; }
    /// Also when `other` was switched off, but not when it was destroyed.
    virtual void on_trigger_exit(collider& /*other*/) {}

protected:
    ~trigger_listener() = default;

private:
    friend class physics;
    bool m_wants_stay = true;  ///< Until the default above is seen to run: sensing spheres touch hundreds of bodies.
};

/// A shape in the collision world, on its node's layer. Fields: `center`, `trigger`, `static`.
class collider : public component {
public:
    void fields(field_list& f) override;
    void on_enable() override;
    void on_disable() override;

    /// The shape as it stands in the world now.
    virtual shape world_shape() const = 0;
    vec3 bounds_center() const { return world_shape().m_center; }
    vec3 bounds_size() const { return world_shape().extents() * 2.0F; }
    vec3 closest_point(vec3 point) const { return world_shape().closest_point(point); }

    /// Call after changing a field of a collider that has been in the world for a while.
    void refresh();

    vec3 m_center{};
    bool m_trigger = false;
    bool m_static = false;  ///< It never moves once placed: it costs nothing per frame, and triggers do not sense it.

protected:
    /// Brings the collision world up to date with the node at once.
    void follow_node();

private:
    friend class physics;

    struct contact {
        std::uint64_t m_serial;
        ref<collider> m_other;
    };

    body m_body;
    unsigned m_seen_version = 0;
    std::vector<contact> m_contacts;  ///< What a trigger touches, by serial.
};

/// Field: `size`.
class box_collider : public collider {
public:
    void fields(field_list& f) override;
    shape world_shape() const override;

    vec3 m_size{1};
};

/// Field: `radius`.
class sphere_collider : public collider {
public:
    void fields(field_list& f) override;
    shape world_shape() const override;

    float m_radius = 0.5F;
};

/// Fields: `radius`, `height` (caps included) and `axis` (x, y or z).
class capsule_collider : public collider {
public:
    enum class axis { x, y, z };

    void fields(field_list& f) override;
    shape world_shape() const override;

    float m_radius = 0.5F;
    float m_height = 2;
    axis m_axis = axis::y;
};

sphere_collider& add_trigger_sphere(node& owner, float radius, vec3 center = {});

/// A solid box that needs no node, for the thousands that a map is made of. Hits on it name a layer but no collider.
class static_box {
public:
    static_box(vec3 center, vec3 size, int layer, quat rotation = k_no_rotation);
    ~static_box() { set_enabled(false); }
    static_box(const static_box&) = delete;
    static_box& operator=(const static_box&) = delete;

    void set_enabled(bool enabled);

private:
    body m_body;
};

}  // namespace dw
