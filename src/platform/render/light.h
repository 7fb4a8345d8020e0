#pragma once

#include "platform/render/roster.h"

namespace dw {

enum class light_kind { point, directional };

/// A point light, or a directional one that shines along its node's +Z. `use<roster<light>>()` lists the live ones.
class light : public listed<light> {
public:
    void fields(field_list& f) override;
    void on_enable() override;

    /// The intensity at this moment, with flicker and fade.
    float strength() const;

    light_kind m_kind = light_kind::point;
    color m_color = k_white;
    float m_intensity = 1;
    float m_range = 6;
    float m_flicker = 0;   ///< the share of the intensity that wavers
    float m_duration = 0;  ///< above 0: dies away over that many seconds after being enabled
    layer_set m_layers;    ///< what it lights

private:
    float m_enabled_at = 0;
};

/// The air of a scene and the colours of its rock.
struct atmosphere_values {
    color m_ambient{0.45F, 0.47F, 0.6F, 1};
    bool m_fog = false;
    color m_fog_color{0.05F, 0.05F, 0.1F, 1};  ///< also what lies behind everything
    float m_fog_start = 14;
    float m_fog_end = 40;
    float m_vignette = 0;  ///< how far the picture's corners fade into the fog

    // What a terrain material's faces are painted with.
    color m_floor{0.6F, 0.46F, 0.36F, 1};
    color m_floor_patch{0.52F, 0.42F, 0.36F, 1};
    color m_wall{0.55F, 0.48F, 0.5F, 1};
    color m_top{0.25F, 0.25F, 0.36F, 1};
};

/// The values in force: `use<atmosphere>().m_fog = false`.
class atmosphere : public service, public atmosphere_values {};

/// Puts its values in force when it is enabled. Each scene has one.
class scene_atmosphere : public component {
public:
    void fields(field_list& f) override;
    void on_enable() override;

private:
    atmosphere_values m_values;
};

}  // namespace dw
