#pragma once

#include "platform/physics/collider.h"

namespace dw {

/// An upright capsule that walks on flat ground and slides along whatever is in its way.
/// Further fields: `step_offset` (lower things are walked over) and `passes` (layers that do not stop it, "11|16").
class character_controller : public capsule_collider {
public:
    character_controller();
    void fields(field_list& f) override;

    /// Moves the node as far as it can go. Height is taken as given.
    void move(vec3 motion);

    /// Walks for one frame at a horizontal velocity, and falls when above the ground.
    void simple_move(vec3 velocity);

    /// Fires after a move for each collider that was in the way.
    event<collider&> m_on_hit;

    float m_step_offset = 0.3F;
    float m_slope_limit = 45;  ///< Degrees. A surface less steep than this is ground rather than wall.
    std::vector<int> m_passes;

private:
    struct obstacle {
        shape m_shape;
        collider* m_collider;
        bool m_is_character;
        bool m_hit = false;
    };

    void find_obstacles(const shape& self, vec3 motion);
    void leave_obstacles(shape& self, bool characters, float limit);

    float m_fall_speed = 0;
    std::vector<obstacle> m_obstacles;
};

}  // namespace dw
