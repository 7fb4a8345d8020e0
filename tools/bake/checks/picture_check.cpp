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

bool is_word_character(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

/// The line of `source` that names the picture `file` ("icon/item_bone.png" is drawn by the line that begins
/// "item_bone"): the first that holds its name as a whole word, or 0.
int line_naming(const check_context& context, const std::string& source, const std::string& file) {
    const std::string_view name =
        std::string_view(file).substr(file.rfind('/') + 1, file.rfind('.') - file.rfind('/') - 1);
    const std::string text = read_file(context.m_content_folder / source).value_or("");
    int line = 1;
    for (std::size_t start = 0; start < text.size(); ++line) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view here = std::string_view(text).substr(start, end - start);
        for (std::size_t at = here.find(name); at != std::string_view::npos; at = here.find(name, at + 1)) {
            const bool whole = (at == 0 || !is_word_character(here[at - 1])) &&
                               (at + name.size() == here.size() || !is_word_character(here[at + name.size()]));
            if (whole) return line;
        }
        start = end + 1;
    }
    return 0;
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
            if (!placed) {
                context.error(error.what());
            } else if (const int line = line_naming(context, source->second, file); line > 0) {
                context.error(source->second, line, error.what());
            } else {
                context.error(source->second + ": " + error.what());
            }
        }
    }
}

const bake_check k_check("pictures", check_pictures);

}  // namespace
}  // namespace dw
