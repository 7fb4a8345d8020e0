#pragma once

#include "platform/base/random.h"
#include "platform/render/roster.h"
#include "platform/render/sprites.h"

#include <deque>

namespace dw {

class camera;

/// The chance behind effects, apart from the game's so that they never change what happens.
class decoration_random : public service, public random_source {
public:
    decoration_random() : random_source(1) {}
};

/// Base of what is drawn as sprites, after all meshes.
class sprite_source : public listed<sprite_source> {
public:
    virtual void add_sprites(sprite_list& sprites) const = 0;
};

/// One lasting sprite that lies in its node's xz plane, top toward +Z: a marker on the floor.
class decal : public sprite_source {
public:
    void fields(field_list& f) override;
    void add_sprites(sprite_list& sprites) const override;

    color m_color = k_white;
    vec2 m_size{1};

protected:
    /// Adds the sprite on those axes, turned and pulsed for this moment.
    void add_on(sprite_list& sprites, vec3 centre, vec3 right, vec3 up) const;

private:
    sprite_shape m_shape = sprite_shape::glow;
    float m_additive = 1;
    float m_spin = 0;   ///< degrees a second
    float m_pulse = 0;  ///< the share of its alpha that comes and goes
};

/// The same, turned toward the viewer: the glow around a lamp.
class halo : public decal {
public:
    void add_sprites(sprite_list& sprites) const override;
};

/// What ribbons have in common: a soft band with a bright core.
class ribbon : public sprite_source {
public:
    void fields(field_list& f) override;

    color m_color = k_white;
    float m_width = 0.2F;

protected:
    /// `strengths` scale the width and alpha at each place.
    void add_band(sprite_list& sprites, std::span<const vec3> places, std::span<const float> strengths) const;

private:
    float m_additive = 1;
    float m_core = 0;  ///< the share of the width that is white
};

/// A ribbon that follows its node and thins away.
class trail_renderer : public ribbon {
public:
    void fields(field_list& f) override;
    void on_enable() override;
    void late_update() override;
    void add_sprites(sprite_list& sprites) const override;

    void clear() { m_marks.clear(); }

private:
    struct mark {
        vec3 m_place;
        float m_time;
    };

    float m_life = 0.25F;
    std::deque<mark> m_marks;
};

/// A ribbon through given points, with pulses running along it.
class line_renderer : public ribbon {
public:
    void fields(field_list& f) override;
    void add_sprites(sprite_list& sprites) const override;

    std::vector<vec3> m_points;
    bool m_world_space = true;
    float m_texture_scale = 1;   ///< pulses along the whole line
    float m_texture_offset = 0;  ///< in pulses
};

/// A crackling bolt between two nodes.
class lightning_bolt : public ribbon {
public:
    void fields(field_list& f) override;
    void add_sprites(sprite_list& sprites) const override;

    ref<node> m_start, m_end;
    /// Its kinks are laid out across this camera's view; with none, across that of whichever draws it.
    ref<camera> m_camera;

private:
    float m_chaos = 0.35F;
};

}  // namespace dw
