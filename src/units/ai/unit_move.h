#pragma once

#include "platform/scene/node.h"

namespace dw {

class character_controller;
class unit;

/// Drives an actor's body by its steering, pushes and knock-back, and turns it smoothly.
class unit_move : public component {
public:
    static constexpr int k_update_order = 1;  ///< After the brains have steered.

    void on_create() override;
    void start() override;
    void update() override;

    /// Sets the facing to turn to; a zero direction changes nothing.
    void set_rotation(vec3 dir);
    void set_rotation(quat q);
    void set_move_dir(vec3 dir) { m_move = dir; }
    void set_multiple_speed(float multiple) { m_multiple_speed = multiple; }
    void stop_move() { m_move = {}; }
    void push(vec3 dir) { m_push = dir; }
    /// Adds knock-back, as a velocity that dies away. Super armour ignores it.
    void blast(vec3 dir);

    float m_speed = 1;
    float m_rot_speed = 1;
    float m_multiple_speed = 1;
    vec3 m_move{};
    vec3 m_push{};
    vec3 m_blast{};
    quat m_rotation = k_no_rotation;
    bool m_can_move = true;  ///< False while the path agent drives.

private:
    void move();
    void rotation();

    ref<character_controller> m_unit_controller;
    ref<unit> m_unit;
    quat m_last_facing = k_no_rotation;
};

}  // namespace dw
