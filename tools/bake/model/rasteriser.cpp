/*
 * Draws a mesh into a texture on the CPU. draw_picture projects and shades each triangle, fill
 * writes it into a grid finer than the pixels, outline marks the empty samples near the subject,
 * and average folds the samples into pixels. Alpha in the grid tells whether a sample was drawn,
 * which outline and average both depend on, so outline must wait until the last triangle is in.
 */
#include "bake/model/rasteriser.h"

#include <glm/gtc/matrix_transform.hpp>

namespace dw::recipe {
namespace {

constexpr int k_samples = 3;  ///< each way in a pixel
constexpr vec4 k_outline_color{0.06F, 0.055F, 0.1F, 1};

/// `normal` is as the viewer has it: +z points into the picture.
vec3 shaded(const mesh_vertex& vertex, vec3 normal, vec3 rim) {
    const auto facing = [&](vec3 toward) { return std::max(0.F, glm::dot(normal, glm::normalize(toward))); };
    // A constant base, a main light from the upper left on the viewer's side, and a rim light from
    // behind on the right. Full glow skips all three and leaves a slight change with the normal's
    // y.
    const vec3 light = vec3(0.26F, 0.26F, 0.38F) + vec3(1.15F, 0.95F, 0.72F) * facing({-0.5F, 0.65F, -0.7F}) +
                       rim * 1.1F * facing({1, 0.3F, 0.35F});
    return vec3(vertex.m_color) * glm::mix(glm::sqrt(light), vec3(1 + 0.15F * normal.y), vertex.m_glow);
}

float cross2(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }

class sample_grid {
public:
    struct corner {
        vec3 m_place;  ///< in samples, with the depth from -1 to 1
        vec3 m_color;
    };

    explicit sample_grid(ivec2 size)
        : m_size(size), m_colors(std::size_t(size.x) * size.y, vec4(0)), m_depths(m_colors.size(), 1) {}

    void fill(const std::array<corner, 3>& corners) {
        const vec3 a = corners[0].m_place, b = corners[1].m_place, c = corners[2].m_place;
        const float area = cross2(b - a, c - a);
        // Triangles that face the viewer run clockwise here, which makes the area negative.
        // Written this way, the test also drops a zero or NaN area, so the division below is never
        // by zero.
        if (!(area < 0)) return;  // it looks away
        const ivec2 low(glm::clamp(vec2(glm::min(a, glm::min(b, c))), vec2(0), vec2(m_size)));
        // `high` is exclusive, hence the added 1: a corner at x 4.7 gives 5, so sample 4 with its
        // centre at 4.5 is still tested.
        const ivec2 high(glm::clamp(vec2(glm::max(a, glm::max(b, c))) + 1.F, vec2(0), vec2(m_size)));
        for (int y = low.y; y < high.y; ++y)
            for (int x = low.x; x < high.x; ++x) {
                const vec3 p(x + 0.5F, y + 0.5F, 0);
                // The weights of the three corners, which add up to 1. At least one is negative
                // when the sample lies outside the triangle.
                const vec3 share = vec3(cross2(b - p, c - p), cross2(c - p, a - p), cross2(a - p, b - p)) / area;
                const float depth = glm::dot(share, vec3(a.z, b.z, c.z));
                if (std::min({share.x, share.y, share.z}) < 0 || depth >= m_depths[index(x, y)]) continue;
                m_depths[index(x, y)] = depth;
                const vec3 tint = glm::mat3(corners[0].m_color, corners[1].m_color, corners[2].m_color) * share;
                m_colors[index(x, y)] = vec4(glm::min(tint, 1.F), 1);
            }
    }

    /// Darkens the empty samples within `width` of a drawn one, found by sweeping distances forth and back.
    void outline(float width) {
        std::vector<float> distances;
        for (const vec4& each : m_colors) distances.push_back(each.a > 0 ? 0 : width + 1);
        // The first sweep carries distances on from lower rows and columns, the second from higher
        // ones. Border columns and each sweep's starting row are left out so that the neighbours
        // read exist.
        for (const int way : {1, -1})
            for (int row = 1; row < m_size.y; ++row)
                for (int column = 1; column + 1 < m_size.x; ++column) {
                    const int x = way > 0 ? column : m_size.x - 1 - column, y = way > 0 ? row : m_size.y - 1 - row;
                    float& own = distances[index(x, y)];
                    own =
                        std::min({own, distances[index(x - way, y)] + 1, distances[index(x, y - way)] + 1,
                                  distances[index(x - 1, y - way)] + 1.41F, distances[index(x + 1, y - way)] + 1.41F});
                }
        for (size_t i = 0; i < m_colors.size(); ++i)
            if (distances[i] > 0 && distances[i] <= width) m_colors[i] = k_outline_color;
    }

    color average(int pixel_x, int pixel_y) const {
        vec4 sum(0);
        for (int i = 0; i < k_samples * k_samples; ++i)
            sum += m_colors[index(pixel_x * k_samples + i % k_samples, pixel_y * k_samples + i / k_samples)];
        // Empty samples add nothing, so dividing by the number of drawn ones keeps edges from
        // darkening: 3 drawn of 9 give their mean colour and an alpha of a third.
        return {vec3(sum) / std::max(sum.a, 1.F), sum.a / (k_samples * k_samples)};
    }

private:
    size_t index(int x, int y) const { return size_t(y) * m_size.x + x; }

    ivec2 m_size;
    std::vector<vec4> m_colors;
    std::vector<float> m_depths;
};

}  // namespace

texture draw_picture(const mesh& subject, const picture_view& view) {
    constexpr float k_near = 0.5F, k_far = 100;
    const vec2 samples = view.m_size * k_samples;
    const mat4 eye = glm::lookAtLH(view.m_from, view.m_to, k_up);
    const mat4 lens = glm::perspectiveLH_NO(glm::radians(view.m_field_of_view), samples.x / samples.y, k_near, k_far);
    sample_grid grid(view.m_size * k_samples);
    for (size_t first = 0; first < subject.m_triangles.size(); first += 3) {
        std::array<sample_grid::corner, 3> corners{};
        bool in_front = true;
        for (size_t i = 0; i < 3; ++i) {
            const mesh_vertex& vertex = subject.m_vertices[subject.m_triangles[first + i]];
            const vec4 clip = lens * eye * vec4(vertex.m_position, 1);
            // w is the distance in front of the eye. A triangle with a corner too near is dropped
            // whole, not cut.
            in_front &= clip.w > k_near;
            corners[i] = {{(vec2(clip) / clip.w + 1.F) / 2.F * samples, clip.z / clip.w},
                          shaded(vertex, eye * vec4(vertex.m_normal, 0), view.m_rim)};
        }
        if (in_front) grid.fill(corners);
    }
    grid.outline(view.m_outline * k_samples);

    texture picture(view.m_size.x, view.m_size.y);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.set_pixel(x, y, grid.average(x, y));
    return picture;
}

}  // namespace dw::recipe
