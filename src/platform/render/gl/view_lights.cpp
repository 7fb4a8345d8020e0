/*
 * Sifts the roster of lights once for a view, keeping the suns and the lamps whose range touches
 * the frustum, and then ranks them for one box at a time. The constructor fills m_sources and on()
 * only reads it, so one instance serves many boxes.
 */
#include "platform/render/gl/view_lights.h"

#include "platform/render/light.h"

#include <bit>

namespace dw::gl {

view_lights::view_lights(const frustum& view) {
    constexpr float k_sun_distance = 1e4F;
    for (const light* each : use<roster<light>>().members()) {
        const vec3 at = each->owner().position();
        const float range = each->m_range;
        const bool sun = each->m_kind == light_kind::directional;
        if (!sun && (range <= 0 || !view.touches({at - range, at + range}))) continue;
        // With a w of 0 the falloff in on() is 1 at any distance, so a sun never fades.
        const vec4 place = sun ? vec4(-each->owner().forward() * k_sun_distance, 0) : vec4(at, 1 / (range * range));
        m_sources.push_back({place, linear(each->m_color) * each->strength(), each->m_layers.m_bits});
    }
}

std::vector<vec4> view_lights::on(const bounds& box, int layer, size_t most) const {
    constexpr float k_faintest = 0.004F;
    std::vector<std::pair<float, const source*>> ranked;
    for (const source& each : m_sources) {
        const float distance = box.distance_to(each.m_place);
        const float near = std::max(0.F, 1 - distance * distance * each.m_place.w);
        const float strength = near * near * near * (each.m_color.r + each.m_color.g + each.m_color.b);
        // Negated, so that the ascending sort puts the strongest first.
        if (strength > k_faintest && each.m_layers & layer_bit(layer)) ranked.emplace_back(-strength, &each);
    }
    std::ranges::sort(ranked);
    ranked.resize(std::min(ranked.size(), most));

    // Three lights take four places, which is eight vectors; the unused place stays zero and so
    // adds no light.
    std::vector<vec4> vectors(2 * std::bit_ceil(std::max<size_t>(ranked.size(), 2)), vec4(0));
    for (size_t i = 0; i < ranked.size(); ++i) {
        vectors[2 * i] = ranked[i].second->m_place;
        vectors[2 * i + 1] = vec4(ranked[i].second->m_color, 0);
    }
    return vectors;
}

}  // namespace dw::gl
