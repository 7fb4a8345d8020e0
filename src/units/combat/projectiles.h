#pragma once

#include "platform/physics/physics.h"
#include "units/combat/skill_base.h"

// The effects that travel. Balls, shells and missiles deal no damage themselves: their release effects do.

namespace dw {

/// The flight that arrows and trap darts share. Fields: `move` (a velocity on its own axes), `destroy_time`,
/// `penetrate`, and those of `hit_feedback`.
class arrow_flight {
public:
    void fields(field_list& f);
    void begin(node& arrow);

    /// Looks along the way flown in the last frame, then flies on. Actors that `is_victim` refuses are flown through;
    /// each other one is given to `hit` once.
    void step(node& arrow, const std::function<bool(unit&)>& is_victim, const std::function<void(unit&)>& hit);

    hit_feedback m_feedback;

private:
    vec3 m_move{};
    float m_destroy_time = 10;
    bool m_penetrate = false;
    vec3 m_old_pos{};
    std::vector<ref<unit>> m_hurts;
};

/// An arrow: it applies its skill to the enemies that it meets.
class skill_bow : public skill_base {
public:
    void fields(field_list& f) override;
    void start() override { m_flight.begin(owner()); }
    void update() override;

private:
    arrow_flight m_flight;
};

/// A ball that flies straight and bursts on the first wall or foe.
class skill_magic_ball : public skill_base {
public:
    void fields(field_list& f) override;
    void start() override;
    void update() override;

private:
    bool touches_something() const;
    void explode();

    vec3 m_move{};
    std::vector<std::shared_ptr<node_template>> m_release_effects;
    float m_destroy_time = 10;  ///< Of flight.
    vec2 m_random_angle{};      ///< The least and the greatest turn at launch.
    float m_radius = 0.25F;
};

/// Base of the projectiles that carry their release effects inside them.
class skill_shell_base : public skill_base {
public:
    void fields(field_list& f) override;

protected:
    void show_trail(bool shown);
    void arrive(vec3 point);

    bool m_arrived = false;

private:
    ref<node> m_trail;
    std::vector<ref<node>> m_release_effects;
    float m_destroy_time = 0;  ///< After the impact.
};

/// A shell that arcs to a point.
class skill_cannon : public skill_shell_base {
public:
    void start() override;
    void update() override;

    vec3 m_target_pos{};
    float m_speed = 1;

private:
    vec3 m_start_pos{};
    float m_height = 0;
    float m_max_time = 0;  ///< Both are distances: the flight's length, and how much of it is done.
    float m_cur_time = 0;
};

/// A missile that may home in on an actor.
class skill_missile_ex : public skill_shell_base {
public:
    void fields(field_list& f) override;
    void start() override;
    void update() override;

    ref<unit> m_target;

private:
    std::optional<physics_hit> find_impact() const;
    void home_in();

    bool m_olny_ground = false;  ///< Only rock stops it.
    float m_move_speed = 10;
    float m_angle_speed = 10;
    float m_track_delay = 0;
    float m_track_min = 0;  ///< Nearer than this it stops homing for good.
    bool m_track = true;
    float m_life = 10;
    vec3 m_old_pos{};
};

/// Fires volleys of missiles at the enemies ahead of its caster. The missiles are copies of nodes inside it.
class skill_missile_launcher : public skill_base {
public:
    void fields(field_list& f) override;
    void on_enable() override { m_units.clear(); }
    void update() override;

private:
    void find_targets();
    void fire();

    std::vector<ref<node>> m_missile_effect;
    float m_interval = 0;
    int m_num = 0;
    float m_max_angle = 0;
    float m_max_distance = 0;
    float m_time = -1;
    std::vector<ref<unit>> m_units;
};

/// Fires scattered volleys of copies of a node inside it.
class skill_launcher : public skill_base {
public:
    void fields(field_list& f) override;
    void update() override;

private:
    ref<node> m_missile_effect;
    float m_interval = 0;
    float m_scatteri = 0;  ///< Degrees about each axis.
    int m_num = 0;
    float m_time = -1;
};

/// A beam. It stretches its node's trigger capsule to the first thing in its way; a `skill_interval_ex` beside it
/// hurts.
class skill_ray : public skill_base {
public:
    void fields(field_list& f) override;
    void on_enable() override { show(true); }
    void on_disable() override { show(false); }
    void update() override;

private:
    void show(bool shown);
    void draw(vec3 origin, vec3 end);

    ref<node> beamStart, beamEnd, beam;
    float beamEndOffset = 1;
    float textureScrollSpeed = 8;
    float textureLengthScale = 3;
    ref<unit> m_unit;
    bool m_look_at = false;  ///< It points at that actor's first target rather than straight ahead.
};

}  // namespace dw
