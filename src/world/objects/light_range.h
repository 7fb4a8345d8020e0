#pragma once

#include <vector>

#include "platform/physics/collider.h"

namespace dw {

class unit;

/// Tells actors when they stand in this node's light, where monsters can see them from afar.
class light_range : public component, public trigger_listener {
public:
    void fields(field_list& f) override;
    void start() override;
    void on_disable() override;
    void on_trigger_enter(collider& other) override;
    void on_trigger_exit(collider& other) override;

    ref<unit> m_exclude;
    float m_range = 6;  ///< The radius when the node has no light to take it from.

private:
    ref<unit> actor_of(const collider& other) const;

    std::vector<ref<unit>> m_units;
};

}  // namespace dw
