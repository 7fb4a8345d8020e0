#pragma once

#include "units/combat/projectiles.h"

// Hazards without a skill or a side: they take a share of anybody's maximum health.

namespace dw {

/// A zone that hurts on entry, and then everyone inside every `interval` seconds.
class scene_trap_range : public component, public trigger_listener {
public:
    void fields(field_list& f) override;
    void start() override;
    void on_disable() override { m_units.clear(); }
    void on_trigger_enter(collider& other) override;
    void on_trigger_exit(collider& other) override;

    void attack();
    void release(unit& cunit);

private:
    hit_feedback m_feedback;
    float m_attack = 0.1F;
    float m_interval = 1;
    int m_buffer_id = 0;
    std::vector<ref<unit>> m_units;
};

/// A trap's dart.
class scene_trap_bow : public component {
public:
    void fields(field_list& f) override;
    void start() override { m_flight.begin(owner()); }
    void update() override;

    void release(unit& cunit);

private:
    arrow_flight m_flight;
    float m_attack = 0.1F;
};

/// A pressure plate: it starts an action of a trap actor whenever somebody steps on it.
class scene_trap_trigger : public component, public trigger_listener {
public:
    void fields(field_list& f) override;
    void on_trigger_enter(collider& other) override;

private:
    ref<unit> m_unit;
    std::string m_action;
};

}  // namespace dw
