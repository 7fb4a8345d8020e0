/*
 * Registers the bake steps that turn recipe files into .glb models and .png pictures written
 * beside their source. A step hands the job's text and a reader for named files to a builder, then
 * writes whatever comes back; shared recipes get a step that does nothing.
 */
#include "bake/model/model_recipe.h"
#include "bake/model/picture_recipe.h"
#include "bake/step.h"

namespace dw {
namespace {

// The returned function holds `job` by reference and must not outlive it. A path that is no
// regular file gives none, which the builders report at the `use` line.
recipe::library files_of(bake_job& job) {
    return [&job](const std::string& path) -> std::optional<std::string> {
        if (!std::filesystem::is_regular_file(job.content_folder() / path)) return std::nullopt;
        return job.read(path);
    };
}

/// Everything that a recipe makes lands beside it, under its own name.
std::string folder_of(const bake_job& job) { return job.source().substr(0, job.source().rfind('/') + 1); }

void bake_models(bake_job& job) {
    for (const model_data& model : recipe::build_models(job.text(), job.source(), files_of(job)))
        job.write(folder_of(job) + model.m_nodes[0].m_name + ".glb", write_gltf(model));
}

void bake_pictures(bake_job& job) {
    for (const auto& [name, picture] : recipe::build_pictures(job.text(), job.source(), files_of(job)))
        job.write(folder_of(job) + name + ".png", picture.to_png());
}

const bake_step_registration k_model_step({.m_extension = "model", .m_version = 1, .m_run = bake_models});
const bake_step_registration k_picture_step({.m_extension = "pictures", .m_version = 1, .m_run = bake_pictures});
/// What recipes share is no asset in itself.
const bake_step_registration k_shared_step({.m_extension = "inc", .m_version = 1, .m_run = [](bake_job&) {}});

}  // namespace
}  // namespace dw
