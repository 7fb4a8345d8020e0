/*
 * Names the fields of lights and scene atmospheres, and derives a light's strength from the time
 * since it was enabled.
 */
#include "platform/render/light.h"

namespace dw {

DW_COMPONENT(light);
DW_COMPONENT(scene_atmosphere);

void light::fields(field_list& f) {
    f("kind", m_kind, "point directional");
    f("color", m_color);
    f("intensity", m_intensity);
    f("range", m_range);
    f("flicker", m_flicker);
    f("duration", m_duration);
    f("layers", m_layers);
}

void light::on_enable() {
    listed::on_enable();
    m_enabled_at = game_time();
}

// The two waves' weights sum to 1, so a flicker of 0.5 keeps the wavering factor between 0.5 and
// 1.5. The range shifts the first wave, so lights of different range waver out of step.
float light::strength() const {
    const float age = game_time() - m_enabled_at;
    const float waver = 0.6F * std::sin(age * 9.1F + m_range) + 0.4F * std::sin(age * 23.7F);
    return m_intensity * (1 + m_flicker * waver) * clamp01(1 - ratio(age, m_duration));
}

void scene_atmosphere::fields(field_list& f) {
    f("ambient", m_values.m_ambient);
    f("fog", m_values.m_fog);
    f("fog_color", m_values.m_fog_color);
    f("fog_start", m_values.m_fog_start);
    f("fog_end", m_values.m_fog_end);
    f("vignette", m_values.m_vignette);
    f("floor", m_values.m_floor);
    f("floor_patch", m_values.m_floor_patch);
    f("wall", m_values.m_wall);
    f("top", m_values.m_top);
}

// Replaces all the shared values at once, so the scene enabled last wins.
void scene_atmosphere::on_enable() { static_cast<atmosphere_values&>(use<atmosphere>()) = m_values; }

}  // namespace dw
