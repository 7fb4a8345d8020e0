#pragma once

#include "platform/render/texture.h"

#include <span>

namespace dw {

/// The white shapes of the sprite sheet. Those with a direction point up.
enum class sprite_shape {
    glow,
    disc,
    ring,
    star,
    streak,
    smoke,
    square,
    shard,
    frame,
    arc,
    rune,
    flame,
    plus,
    shadow,
    beam,
    arrow
};
inline constexpr std::string_view k_sprite_shape_names =
    "glow disc ring star streak smoke square shard frame arc rune flame plus shadow beam arrow";

/// Draws the sheet that the texture coordinates of a `sprite_list` refer to.
std::shared_ptr<texture> make_sprite_sheet();

struct sprite_vertex {
    vec3 m_position;
    vec2 m_uv;
    rgba8 m_color;  ///< premultiplied; alpha 0 adds light
};

/// Whether the vertex belongs to a shape with sharp lines, which must be filtered to look right when drawn large.
bool is_crisp(const sprite_vertex& corner);

/// A colour as a `sprite_vertex` holds it. `additive` goes from 0 (covers what is behind) to 1 (adds to it).
rgba8 sprite_color(vec4 tint, float additive);

struct ribbon_point {
    vec3 m_position;
    float m_width;
    rgba8 m_color;
};

/// Quads of four vertices each, all drawn at once with the blend (ONE, ONE_MINUS_SRC_ALPHA).
struct sprite_list {
    std::vector<sprite_vertex> m_vertices;
    /// Where the viewer is, and its axes.
    vec3 m_eye{0, 0, -1000}, m_right{1, 0, 0}, m_up{0, 1, 0};

    /// `right` and `up` reach from the centre to the edges.
    void add(sprite_shape shape, vec3 centre, vec3 right, vec3 up, rgba8 tint);
    /// A soft-edged band through the points, turned toward the viewer.
    void add_ribbon(std::span<const ribbon_point> points);
};

}  // namespace dw
