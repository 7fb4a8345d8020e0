#pragma once

#include "bake/model/scope.h"
#include "platform/render/mesh.h"

#include <optional>
#include <set>

namespace dw::recipe {

/// The options that a shape statement takes beyond the common ones; none when `verb` is not a shape.
std::optional<std::set<std::string>> shape_options(const std::string& verb);

/// Appends the shape of `line` to `target`, placed and painted as `where` says. Joint 0 of each vertex is its bone.
void add_shape(mesh& target, const statement& line, const scope& where, dice& chance);

}  // namespace dw::recipe
