#pragma once

#include "bake/model/scope.h"
#include "platform/render/model_data.h"

namespace dw::recipe {

/// Samples a `clip` block into linear keys for the bones that `model` has so far.
clip build_clip(const statement& block, const scope& around, const model_data& model, dice& chance);

}  // namespace dw::recipe
