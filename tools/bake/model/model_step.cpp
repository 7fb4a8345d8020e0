#include "bake/model/model_recipe.h"
#include "bake/step.h"

namespace dw {
namespace {

/// Each model of "a/b.model" becomes the asset "a/" + its name.
void bake_models(bake_job& job) {
    const auto shared = [&](const std::string& path) -> std::optional<std::string> {
        if (!std::filesystem::is_regular_file(job.content_folder() / path)) return std::nullopt;
        return job.read(path);
    };
    const std::string folder = job.source().substr(0, job.source().rfind('/') + 1);
    for (const model_data& model : recipe::build_models(job.text(), job.source(), shared))
        job.write(folder + model.m_nodes[0].m_name + ".glb", write_gltf(model));
}

const bake_step_registration k_step({.m_extension = "model", .m_version = 1, .m_run = bake_models});
/// What recipes share is no asset in itself.
const bake_step_registration k_shared_step({.m_extension = "inc", .m_version = 1, .m_run = [](bake_job&) {}});

}  // namespace
}  // namespace dw
