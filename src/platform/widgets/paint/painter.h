#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/math.h"
#include "platform/widgets/area.h"
#include "platform/widgets/paint/atlas.h"
#include "platform/widgets/paint/shade.h"

namespace dw {

class texture;

/// Turns the interface's shapes into coloured triangles, in window pixels with y up. Clipping happens here, on the
/// triangles, so that scroll views and filled bars need no state changes and only a new picture starts a new batch.
class painter {
public:
    struct vertex {
        vec2 position, uv;
        std::array<std::uint8_t, 4> rgba;
    };
    struct corner {
        vec2 position, uv;
        color paint;  ///< Premultiplied.
    };
    /// Large plain areas skip the texture, and opaque ones the blending too: a software renderer pays for every pixel.
    enum class e_fill { textured, grey, plain, opaque };
    struct batch {
        const texture* picture;  ///< None for the atlas.
        e_fill fill;
        size_t first, count;  ///< Its indices.
    };
    /// What a node's shapes are drawn with.
    struct pen {
        placement to_window;
        float alpha = 1;
        float brightness = 1;
        bool grey = false;
    };
    /// Cuts off what is drawn while it lives. Its limits are given in the pen's space.
    class clip {
    public:
        explicit clip(painter& target) : m_painter(target), m_depth(target.m_edges.size()) {}
        clip(const clip&) = delete;
        ~clip() { m_painter.m_edges.resize(m_depth); }

        /// Keeps what lies left of the line through `from` and `to`.
        void keep_left_of(vec2 from, vec2 to);
        void keep_inside(const area& box);
        void keep_inside_ellipse(const area& box);

    private:
        painter& m_painter;
        size_t m_depth;
    };

    explicit painter(font_library& fonts) : m_atlas(fonts) {}

    /// Forgets the last frame. `pixels_per_unit` is the scale of the canvas.
    void begin(vec2 window, float pixels_per_unit);
    /// Lays out the indices of all batches; call it once everything is painted.
    void finish();
    void set_pen(const pen& next) { m_pen = next; }
    const pen& current_pen() const { return m_pen; }
    /// False when nothing inside `box` could show.
    bool reaches(const area& box) const;

    /// A box with round corners; only its rim when `border` is above 0.
    void rounded(const area& box, float radius, const shade& paint, float border = 0);
    /// A box that fades to nothing over the outer `reach` units.
    void soft(const area& box, float reach, const color& paint);
    /// `part` is in shares of the picture, y up.
    void picture(const area& box, const texture& source, const area& part, const color& tint);
    /// A glyph with its pen at `at`, `size` units to the em; grown by `outline` units.
    void letter(const glyph& shape, vec2 at, float size, const color& paint, float outline = 0);
    void triangle(const std::array<vec2, 3>& corners, const std::array<color, 3>& paints);
    /// A convex piece of a picture.
    void polygon(std::span<const corner> corners, const texture* source);

    const std::vector<vertex>& vertices() const { return m_vertices; }
    std::span<const std::uint32_t> indices() const { return m_indices; }
    std::span<const batch> batches() const { return m_batches; }
    atlas& shapes() { return m_atlas; }
    /// True when something opaque fills the whole window. What lay beneath it has been dropped.
    bool covers_window() const { return m_covers_window; }

private:
    /// The half-plane in which dot(normal, p) >= offset.
    struct edge {
        vec2 normal;
        float offset;
    };

    vec2 solid_uv();
    float scale() const;
    area snapped(const area& box) const;
    void sliced(const area& box, float reach, const atlas_cell& quarter, const shade& paint, bool hollow);
    void quad(const area& box, const area& uv, const shade& paint, const texture* source);
    void fill(const area& box, const shade& paint);
    void set_quad(const area& box, const area& uv, const shade& paint);
    void add_polygon(const texture* source, e_fill how = e_fill::textured);
    size_t batch_for(const texture* source, e_fill how, const area& reach);
    void forget_shapes();
    void cut_polygon(const edge& limit);

    atlas m_atlas;
    pen m_pen;
    vec2 m_window{0};
    float m_pixels_per_unit = 1;
    bool m_covers_window = false;
    std::vector<edge> m_edges;
    std::vector<corner> m_polygon, m_spare;
    std::vector<vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<batch> m_batches;
    /// Per batch while painting: its indices, and the box that its shapes cover in the window.
    std::vector<std::vector<std::uint32_t>> m_batch_indices;
    std::vector<area> m_batch_reach;
};

}  // namespace dw
