#pragma once

#include "platform/scene/node.h"

namespace dw {

class mesh_renderer;
class scene_manager;

/// A flat frame around the map, level with the rock tops, that fades to black and hides the void beyond.
class scene_edge : public component {
public:
    void fields(field_list& f) override;
    void start() override { updata_tile(); }

    /// Fits the frame to the grid.
    void updata_tile();

private:
    ref<mesh_renderer> m_mesh;
    ref<scene_manager> m_scene;
    float m_edge = 1;  ///< The width of the fading band.
    float m_height = 2;
};

}  // namespace dw
