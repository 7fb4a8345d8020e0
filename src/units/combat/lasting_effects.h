#pragma once

#include "platform/physics/collider.h"
#include "units/combat/skill_base.h"

// The effects that last: pulsing areas, pull fields, walls and storms.

namespace dw {

/// Applies its skill to each enemy inside its trigger, at once and then every `attack_interval` seconds.
class skill_interval_ex : public skill_base, public trigger_listener {
public:
    void fields(field_list& f) override;
    void update() override;
    void on_disable() override { m_skill_intervals.clear(); }
    void on_trigger_enter(collider& other) override;
    void on_trigger_exit(collider& other) override;

private:
    struct skill_ray_intercal {
        ref<unit> m_unit;
        float m_time = 0;  ///< To its next pulse.
    };

    void pulse(unit& victim);

    hit_feedback m_feedback;
    float m_attack_interval = 1;
    std::vector<skill_ray_intercal> m_skill_intervals;
};

/// Applies a skill to one target over and over.
class skill_interval : public component {
public:
    void init(std::shared_ptr<skill> cskill, unit& target, float interval);
    void release();

private:
    std::shared_ptr<skill> m_skill;
    ref<unit> m_target;
};

/// Draws the enemies inside its trigger toward it, or with a negative `force` snatches them to it. It may wander.
class skill_vortex : public skill_base, public trigger_listener {
public:
    void fields(field_list& f) override;
    void start() override;
    void late_update() override;
    void on_disable() override { m_units.clear(); }
    void on_trigger_enter(collider& other) override;
    void on_trigger_exit(collider& other) override;

private:
    void wander();
    void grab(unit& victim) const;
    void pull(unit& victim) const;

    bool m_boss = false;  ///< Bosses are left alone.
    float m_force = 1;
    int m_random_move_max = 0;
    ref<node> m_root;  ///< What wanders.
    float m_speed = 1;
    std::vector<ref<unit>> m_units;
};

/// Turns to face its caster. Its colliders do the blocking.
class skill_wall : public skill_base {
public:
    void start() override;
};

/// Strikes every enemy that its caster can see within `range`, every `interval` seconds.
class skill_thunderstorm : public skill_base {
public:
    void fields(field_list& f) override;
    void update() override;

private:
    void strike();
    void make_bolt(unit& target);

    float m_range = 10;
    std::vector<ref<unit>> m_units;  ///< Whom a storm without a skill sends its bolts to.
    std::shared_ptr<node_template> m_thunder_res;
    float m_thunder_time = 1;
    float m_interval = 0.1F;
    float m_time = -1;
};

/// Keeps the two ends of a lightning bolt on a storm and its victim.
class skill_thunder : public component {
public:
    void fields(field_list& f) override;
    void start() override;
    void update() override;

    ref<node> m_start;
    ref<unit> m_target;

private:
    ref<node> m_src, m_des;
};

}  // namespace dw
