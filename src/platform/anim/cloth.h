#pragma once

#include "platform/scene/node.h"

#include <map>

namespace dw {

class node_template;

/// A ball that cloth stays out of.
class cloth_collider : public component {
public:
    void fields(field_list& f) override { f("radius", m_radius); }

    float m_radius = 0.2F;
};

/// Lets a chain of bones, and so the cape or scarf on them, trail behind what carries it.
class cloth : public component {
public:
    void fields(field_list& f) override;
    void on_enable() override { m_links.clear(); }
    void late_update() override;

    void add_collider(ref<cloth_collider> collider);

private:
    /// A bone and the free end that it points at.
    struct link {
        ref<node> m_bone;
        vec3 m_reach;  ///< to the end, in the bone's space
        vec3 m_end, m_velocity;
    };

    void gather_links();
    void swing(link& each, float step) const;

    ref<node> m_chain;  ///< the first bone; each further one is the first child of the last
    float m_stiffness = 60;
    float m_damping = 7;
    float m_gravity = 6;
    std::vector<ref<cloth_collider>> m_colliders;
    std::vector<link> m_links;
};

/// A body that wears cloth pieces. A piece's template says with a `bone_mount` where it hangs.
class cloth_avatar : public component {
public:
    /// Answers a handle, never 0.
    int attach(const node_template& piece);
    /// Nothing for a handle that is not attached.
    void detach(int handle);

private:
    std::map<int, ref<node>> m_pieces;
    int m_last_handle = 0;
};

}  // namespace dw
