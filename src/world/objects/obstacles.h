#pragma once

#include <vector>

#include "platform/physics/collider.h"

namespace dw {

/// Has the navigation graph look again under its colliders whenever it is switched on or off: a door, a barricade.
class dynamic_obstacle : public component {
public:
    void fields(field_list& f) override { f("colliders", m_colliders); }
    void start() override;
    void on_enable() override { update_graphs(); }
    void on_disable() override { update_graphs(); }

    void init();
    void update_graphs();

private:
    std::vector<ref<collider>> m_colliders;
};

/// The same for a blocker that moves: now and then it compares its box with the one that the graph knows.
class moving_obstacle : public component {
public:
    struct box {
        vec3 m_min{};
        vec3 m_max{};
    };

    void fields(field_list& f) override;
    void on_create() override;
    void update() override;
    void on_disable() override;

    void rescan_changed_region();
    static float box_volume(const box& region);

private:
    box bounds() const;
    bool has_moved() const;

    ref<collider> m_collider;
    float m_update_error = 1;   ///< World units.
    float m_check_time = 0.2F;  ///< Real seconds.
    box m_prev_bounds;
    quat m_prev_rotation = k_no_rotation;
    bool m_prev_enabled = false;
    double m_last_check_time = -9999;
};

}  // namespace dw
