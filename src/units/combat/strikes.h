#pragma once

#include "platform/physics/physics.h"
#include "units/combat/skill_base.h"

// The effects of a blow at close quarters. An action shows them for a moment.

namespace dw {

/// Base of sweeps, lines and areas: whom they hit, and that they hide again.
/// Fields: `show_time`, `dis`, `identify`, and those of `hit_feedback`.
class skill_strike : public skill_base {
public:
    void fields(field_list& f) override;
    void on_enable() override;
    void on_disable() override { cancel("hide"); }
    void hide() { owner().set_active(false); }

protected:
    /// The actor that a touch of this collider hits, if any. Whatever else can be set off by it is set off.
    unit* victim_of(collider& touched) const;

    hit_feedback m_feedback;

private:
    float m_show_time = 0;
    float m_dis = 0;         ///< Above 0: the farthest that a hit counts from the effect.
    bool m_identify = true;  ///< Only enemies are hit.
};

/// Base of the strikes that can make a hit land hard. Further fields: `hit_action`, `shake_cam`, `slow_time`.
class skill_blade : public skill_strike {
public:
    void fields(field_list& f) override;
    void on_enable() override;

protected:
    void stagger(unit& victim);

private:
    void hit_stop();

    std::string m_hit_action;
    float m_shake_cam = 0;
    float m_slow_time = 0;  ///< Of game time, which nearly stands still meanwhile.
    bool m_slow_index = false;
};

/// Follows points on a swinging blade. It only gives the feedback of a hit; the action itself deals the damage.
class skill_cut : public skill_blade {
public:
    void fields(field_list& f) override;
    void on_enable() override;
    void update() override;

private:
    void touch(collider& touched, vec3 point);

    std::vector<ref<node>> m_points;
    std::vector<vec3> m_starts;
    std::vector<ref<unit>> m_units;
};

/// Hits what crosses its lines. The children of each node in `lines` are the corners of one.
class skill_line : public skill_blade {
public:
    void fields(field_list& f) override;
    void on_enable() override;
    void update() override;

private:
    void cut(vec3 from, vec3 to);

    std::vector<ref<node>> m_lines;
    std::vector<ref<node>> m_objects;
};

/// Hits whoever enters its trigger, and may blast the rock around it.
class skill_range : public skill_strike, public trigger_listener {
public:
    void fields(field_list& f) override;
    void on_enable() override;
    void on_trigger_enter(collider& other) override;

private:
    void blast_rock() const;

    int m_destroy_tile = 0;        ///< The radius of the blast, in cells.
    bool m_player_attack = false;  ///< A hit ends the caster's own lunge.
};

}  // namespace dw
