/*
 * Reads a material from markup, with a default for each attribute, and puts the root's place
 * before a fault.
 */
#include "platform/render/material.h"

#include "platform/scene/markup.h"

namespace dw {

std::shared_ptr<material> material::load(const asset_file& file) {
    const std::shared_ptr<markup> root = markup::load(file);
    try {
        if (root->m_tag != "material") fail("the root is not <material>");
        const std::string surface = root->get<std::string>("surface", "solid");
        // The names must keep the order of surface_kind, as the parsed choice is cast to it.
        return std::make_shared<material>(
            material{surface_kind(detail::parse_choice(surface, "solid terrain translucent additive")),
                     root->get("color", k_white), root->get("glow", 0.F)});
    } catch (const fault& error) {
        fail("{}: {}", root->m_place, error.what());
    }
}

}  // namespace dw
