#include "bake/check.h"
#include "platform/assets/assets.h"
#include "platform/render/model_data.h"

namespace dw {
namespace {

/// Reads every model as the game will, which matters most for those that were not made here.
void check_models(check_context& context) {
    for (const std::string& path : context.m_assets.list("model/")) {
        const std::optional<asset_file> file = context.m_assets.read(path);
        try {
            if (file && file->m_extension == "glb") model_data::load(*file);
        } catch (const fault& error) {
            context.error(error.what());
        }
    }
}

const bake_check k_check("models", check_models);

}  // namespace
}  // namespace dw
