#pragma once

#include "bake/model/model_recipe.h"
#include "platform/render/texture.h"

#include <map>

namespace dw::recipe {

/// Draws every `picture` of a recipe file (docs/models.md), by name. A mistake throws a fault with file and line.
std::map<std::string, texture> build_pictures(std::string_view text, const std::string& file, const library& shared);

}  // namespace dw::recipe
