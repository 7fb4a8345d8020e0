#pragma once

#include "platform/render/bounds.h"
#include "platform/render/gl/mesh_copy.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_data.h"

#include <map>

namespace dw::gl {

/// Merges static meshes, square by square of the world, so that a cave takes a few draws.
///
/// Nobody reports changes: a square's members are fingerprinted whenever it is in view, and it is merged again when
/// the fingerprint differs. So it can never show what has been switched off. Only the device keeps a merged mesh.
class static_batches {
public:
    struct batch {
        std::shared_ptr<const mesh_copy> m_copy;
        int m_layer = 0;
        uint64_t m_fingerprint = 0;
        long m_last_seen = 0;
    };

    static bool takes(const mesh_renderer& renderer);

    /// The batches that may be in view, up to date. They stay valid until the next call.
    std::vector<const batch*> gather(device& gpu, const frustum& view, vec3 eye, layer_set layers, float facet_size);

private:
    struct member {
        const mesh* m_mesh;
        const material* m_material;
        mat4 m_frame;
        bool m_gives_way = false;  ///< sinks where it would hide the camera's focus, as rock does
    };
    using square = std::array<int, 3>;  ///< column, row, layer

    static std::map<square, std::vector<member>> members_in_view(const frustum& view, vec3 eye, layer_set layers);
    static uint64_t fingerprint(const std::vector<member>& members, float facet_size);
    static mesh merge(const std::vector<member>& members, float facet_size);

    std::map<square, batch> m_batches;
    long m_views = 0;
};

}  // namespace dw::gl
