/*
 * Gives a bake step its access to files and keeps a record of what passes through. Contents read
 * and folder listings gather in one map, finished assets in another, and both stay in memory here.
 * Failures are thrown as format_error with the job's source in front. Steps themselves are found
 * through one shared list, which registration objects join as they are constructed.
 */
#include "step.h"

#include <fmt/format.h>

#include "platform/assets/package.h"
#include "platform/formats/files.h"
#include "platform/formats/text.h"

namespace dw {
namespace {

// The list is built on first use, so a registration in another .cpp file can join it during static
// initialisation, whichever file is initialised first.
std::vector<const bake_step_registration*>& registrations() {
    static std::vector<const bake_step_registration*> list;
    return list;
}

}  // namespace

bake_job::bake_job(std::filesystem::path content_folder, std::vector<std::string> sources)
    : m_content_folder(std::move(content_folder)), m_sources(std::move(sources)) {}

std::string bake_job::asset_path() const { return std::string(without_extension(source())); }

const std::string& bake_job::read(const std::string& name) {
    if (!is_contained_path(name)) {
        throw format_error(
            fmt::format("{}: \"{}\" lies outside the content; name it from the content folder", source(), name));
    }
    return remember(name, m_content_folder / name);
}

// The ledger finds an input again by joining its name to the content folder, which an absolute path replaces.
const std::string& bake_job::read_installed(const std::filesystem::path& file) { return remember(file.string(), file); }

const std::string& bake_job::remember(const std::string& name, const std::filesystem::path& file) {
    // A name is read from disk once; later reads return the same bytes. Adding to a std::map moves
    // no entries, so references handed out earlier stay valid.
    if (const auto known = m_inputs.find(name); known != m_inputs.end()) return known->second;
    auto bytes = read_file(file);
    if (!bytes) throw format_error(fmt::format("{}: cannot read {}", source(), name));
    return m_inputs[name] = *std::move(bytes);
}

std::vector<std::string> bake_job::list(const std::string& folder) {
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    auto names = list_files(m_content_folder / prefix);
    // The listing is stored under a name ending in '/', apart from file names, so adding or
    // removing a file changes this input. For "sound", a listed "a.tune" is returned as
    // "sound/a.tune".
    m_inputs[prefix] = join_list(names);
    for (std::string& name : names) name.insert(0, prefix);
    return names;
}

void bake_job::write(std::string name, std::string bytes) {
    if (!is_contained_path(name)) throw format_error(fmt::format("{}: \"{}\" is not an asset path", source(), name));
    if (m_outputs.contains(name)) throw format_error(fmt::format("{}: {} is made twice", source(), name));
    m_outputs.emplace(std::move(name), std::move(bytes));
}

void bake_job::fail(int line, std::string_view message) const {
    throw format_error(fmt::format("{}:{}: {}", source(), line, message));
}

bake_step_registration::bake_step_registration(bake_step step, std::source_location where)
    : m_step(std::move(step)), m_code_file(where.file_name()) {
    // The list keeps this object's address, so a registration must stay where it was constructed
    // for as long as all() is used.
    registrations().push_back(this);
}

const std::vector<const bake_step_registration*>& bake_step_registration::all() { return registrations(); }

}  // namespace dw
