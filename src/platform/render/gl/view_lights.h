#pragma once

#include "platform/render/bounds.h"

#include <vector>

namespace dw::gl {

/// The lights that reach into one view.
class view_lights {
public:
    explicit view_lights(const frustum& view);

    /// Two shader vectors for each of the strongest lights on a box, `most` at most, padded to a power of two so that
    /// a few shaders serve every case.
    std::vector<vec4> on(const bounds& box, int layer, size_t most) const;

private:
    struct source {
        vec4 m_place;  ///< and 1 / range^2
        vec3 m_color;
        unsigned m_layers;
    };

    std::vector<source> m_sources;
};

/// Light adds up in proportion to about the square of the colour that it shows.
inline vec3 linear(color shown) { return shown * shown; }

}  // namespace dw::gl
