#pragma once

#include "platform/physics/collider.h"

// Small things on the map that notice actors, or that actors notice.

namespace dw {

/// A noise: every AI that comes within `radius` goes to see what made it.
class hearing : public component, public trigger_listener {
public:
    void fields(field_list& f) override { f("radius", m_radius); }
    void start() override { add_trigger_sphere(owner(), m_radius, k_up); }
    void on_trigger_enter(collider& other) override;

    float m_radius = 5;
};

enum class heal_type { Fixed, Percent };

/// Heals the hero every `time` seconds while the hero stands in its trigger.
class healing_range : public component, public trigger_listener {
public:
    void fields(field_list& f) override;
    void on_trigger_enter(collider& other) override;
    void on_trigger_stay(collider& other) override;

private:
    heal_type m_type = heal_type::Percent;
    float m_value = 0;  ///< Points of health, or a share of the maximum.
    float m_time = 1;
    float time = 0;  ///< To the next heal.
};

/// One marker of a trail. It goes when the hero has passed it, or after `time` seconds.
class guide : public component {
public:
    void fields(field_list& f) override { f("time", time); }
    void update() override;

    /// `from_target` is the marker's own distance from where the trail leads.
    void Init(node& leads_to, float from_target);

private:
    float time = 30;
    float distance = 0;
    ref<node> target;
};

/// Says how far a sound carries.
class sound_trigger : public component {
public:
    void fields(field_list& f) override { f("radius", m_radius); }

    float m_radius = 1;
};

}  // namespace dw
