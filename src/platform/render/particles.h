#pragma once

#include "platform/base/random.h"
#include "platform/render/sprite_effects.h"

namespace dw {

enum class emitter_area { sphere, box, disc, ring };

enum class particle_facing {
    viewer,
    /// In the emitter's xz plane, with its top toward +Z.
    flat,
    /// Toward the viewer, with its top along its motion.
    motion,
    /// Toward the viewer, standing on its place.
    upright,
};

/// Emits and moves sprites. It starts afresh each time it is enabled. Its fields are listed in docs/effects.md.
class particle_emitter : public sprite_source {
public:
    void fields(field_list& f) override;
    void on_enable() override;
    void late_update() override;

    /// For an emitter inside the interface the sprites are in its node's own space, with y up.
    void add_sprites(sprite_list& sprites) const override;

    void play();
    /// Stops emitting; what is under way lives on.
    void stop() { m_playing = false; }
    void clear() { m_particles.clear(); }
    bool is_playing() const { return m_playing; }
    size_t particle_count() const { return m_particles.size(); }

    float m_rate = 0;  ///< particles a second
    color m_color = k_white;
    /// It is left to a canvas to draw, and runs on real time.
    bool m_in_interface = false;

private:
    struct particle {
        vec3 m_position, m_velocity;
        float m_age, m_life, m_size, m_angle, m_spin;
    };

    bool is_local() const { return m_local || m_in_interface; }
    void emit_due(float step);
    void emit_one();
    vec3 pick_place();
    vec3 pick_direction();
    float pick(vec2 range) { return m_chance.between(range.x, range.y); }
    void advance(particle& each, float step) const;
    rgba8 color_at(float progress) const;

    sprite_shape m_shape = sprite_shape::glow;
    particle_facing m_facing = particle_facing::viewer;
    float m_additive = 1;
    color m_end_color{-1};  ///< unset: the start colour
    vec2 m_fade{0.1F, 0.5F};

    bool m_autoplay = true;
    int m_burst = 0;
    float m_delay = 0;
    float m_duration = 0;
    float m_period = 0;

    emitter_area m_area = emitter_area::sphere;
    vec3 m_extent{0};
    vec3 m_direction = k_up;
    float m_spread = 180;
    vec2 m_speed{0};
    float m_outward = 0;
    float m_orbit = 0;
    float m_gravity = 0;
    float m_drag = 0;
    bool m_bounce = false;
    bool m_local = false;

    vec2 m_life{1};
    vec2 m_size{0.3F};
    float m_grow = 1;
    float m_aspect = 1;
    vec2 m_angle{0};
    vec2 m_spin{0};

    std::vector<particle> m_particles;
    random_source m_chance{0};
    bool m_playing = false;
    float m_clock = 0, m_next_burst = 0, m_owed = 0;
};

/// Plays, stops or clears every emitter on and below a node.
void play_particles(const node& root);
void stop_particles(const node& root);
void clear_particles(const node& root);

}  // namespace dw
