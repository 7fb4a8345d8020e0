// Every picture loads as the game loads it, so that one the game would refuse, such as an icon drawn too large, fails
// the build rather than the panel that first shows it.

#include <filesystem>

#include "bake/check.h"
#include "bake/ledger.h"
#include "platform/assets/assets.h"
#include "platform/formats/files.h"
#include "platform/render/texture.h"

namespace dw {
namespace {

/// The source that the baker drew a picture from, by the ledger of the bake ("icon/items.icons"); empty when the job
/// is no one file of the content.
std::map<std::string, std::string> sources_of_outputs(const check_context& context) {
    std::map<std::string, std::string> sources;
    for (const auto& [job, record] : ledger::load(context.m_baked_folder / "ledger.json").m_jobs) {
        const bool is_file = std::filesystem::is_regular_file(context.m_content_folder / job);
        for (const auto& [output, hash] : record.m_outputs) sources.emplace(output, is_file ? job : "");
    }
    return sources;
}

void check_pictures(check_context& context) {
    const auto sources = sources_of_outputs(context);
    for (const std::string& file : list_files(context.m_baked_folder / "loose")) {
        if (!file.ends_with(".png")) continue;
        try {
            texture::load(context.m_assets.read(file.substr(0, file.size() - 4)).value());
        } catch (const std::exception& error) {
            const auto source = sources.find(file);
            const bool placed = source != sources.end() && !source->second.empty() && source->second != file;
            context.error(placed ? source->second + ": " + error.what() : error.what());
        }
    }
}

const bake_check k_check("pictures", check_pictures);

}  // namespace
}  // namespace dw
