#pragma once

#include "platform/render/model_data.h"

#include <functional>
#include <optional>

namespace dw::recipe {

/// The text of a file that a recipe names with `use`, or none when there is no such file.
using library = std::function<std::optional<std::string>(const std::string& path)>;

/// Builds every `model` of a recipe file (docs/models.md). A model's name is that of its root node.
/// A mistake throws a fault that names file and line.
std::vector<model_data> build_models(std::string_view text, const std::string& file, const library& shared);

}  // namespace dw::recipe
