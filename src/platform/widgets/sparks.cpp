/*
 * Collects the sprites of all particle emitters on the node and draws them one by one as textured,
 * tinted four-cornered polygons.
 */
#include "platform/widgets/sparks.h"

#include "platform/render/particles.h"
#include "platform/widgets/paint/painter.h"

namespace dw {
namespace {

struct sprite_sheet : service {
    std::shared_ptr<texture> m_picture = make_sprite_sheet();
};

}  // namespace

DW_COMPONENT(sparks);

void sparks::draw(painter& out, const area&) {
    sprite_list sprites;
    for (const particle_emitter* each : owner().get_all<particle_emitter>()) each->add_sprites(sprites);
    // Four vertices in a row make one sprite. Their colour bytes are scaled from 0..255 to 0..1
    // before `m_color` tints them.
    for (size_t first = 0; first < sprites.m_vertices.size(); first += 4) {
        std::array<painter::corner, 4> corners;
        for (size_t i = 0; i < corners.size(); ++i) {
            const auto& [position, uv, bytes] = sprites.m_vertices[first + i];
            corners[i] = {position, uv, color(bytes[0], bytes[1], bytes[2], bytes[3]) / 255.f * m_color};
        }
        out.polygon(corners, use<sprite_sheet>().m_picture.get());
    }
}

}  // namespace dw
