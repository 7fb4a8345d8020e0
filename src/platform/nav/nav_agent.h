#pragma once

#include <vector>

#include "platform/scene/node.h"

namespace dw {

class character_controller;

/// Walks its node to a destination along the navigation graph, through the node's character controller if it has one.
/// Fields: `max_speed`, `turn_speed` (degrees a second), `repath_rate` (seconds).
class nav_agent : public component {
public:
    void fields(field_list& f) override;
    void on_create() override;
    void update() override;

    /// Has a new path searched before the next step, unless the present one is fresh and ends at the destination.
    void search_path();

    vec3 m_destination{};
    float m_max_speed = 1;
    float m_turn_speed = 540;
    float m_repath_rate = 0.5F;
    bool m_can_move = false;

private:
    void find_path();
    void walk();

    ref<character_controller> m_controller;
    std::vector<vec3> m_path;  ///< The corners still ahead, the next one last.
    vec3 m_searched_for{};
    double m_search_due = 0;
};

}  // namespace dw
