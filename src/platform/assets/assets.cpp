/*
 * Finds assets by path and shares the objects made from them. A path is checked and normalised
 * first; read then tries the package of its folder and falls back on the index of loose files that
 * the constructor took. load_as goes through read too and remembers its results by type and path.
 * Packages are opened on demand and stay in m_packages until use_packages empties it. Dependencies
 * are followed just for packages opened after load_manifest has found a manifest.
 */
#include "platform/assets/assets.h"

#include "platform/assets/package.h"
#include "platform/base/log.h"
#include "platform/formats/files.h"
#include "platform/formats/text.h"

namespace dw {
namespace {

/// The path with forward slashes, or nothing when it tries to leave the content.
std::optional<std::string> checked_path(std::string_view path) {
    if (path.empty()) return std::nullopt;
    // The keys of m_loose and the split into package and file name both rely on '/', so "ui\bag"
    // becomes "ui/bag" here.
    if (is_contained_path(path)) return replace_all(path, "\\", "/");
    log_error("Refused the asset path \"{}\": it must be relative and hold no \"..\"", path);
    return std::nullopt;
}

std::unique_ptr<package> try_open(const std::filesystem::path& file) {
    // With an error code, exists() does not throw: a file that cannot be reached counts as missing
    // and gives null without a message. A file that is there but malformed is logged.
    std::error_code unreachable;
    if (!std::filesystem::exists(file, unreachable)) return nullptr;
    try {
        return std::make_unique<package>(file);
    } catch (const format_error& error) {
        log_error("{}", error.what());
        return nullptr;
    }
}

}  // namespace

assets::assets(std::filesystem::path content_folder) : m_content_folder(std::move(content_folder)) {
    for (const std::string& file : list_files(m_content_folder / "loose")) {
        // emplace keeps the first entry, so of two files that differ in extension alone the first
        // one listed is served.
        m_loose.emplace(without_extension(file), extension_of(file));
    }
}

assets::~assets() = default;

std::optional<asset_file> assets::read(std::string_view path) {
    const auto checked = checked_path(path);
    if (!checked) return std::nullopt;
    auto packed = read_packed(*checked);
    // A package that is missing, lacks the asset or fails with a format_error leads to the loose
    // file alike.
    return packed ? std::move(packed) : read_loose(*checked);
}

bool assets::exists(std::string_view path) {
    const auto checked = checked_path(path);
    if (!checked) return false;
    // The index is asked first because it costs no file access; the package may have to be opened.
    if (m_loose.contains(*checked)) return true;
    const package* holder = uses_packages() ? open_package(package_name_of(*checked)) : nullptr;
    return holder && holder->contains(file_name_of(*checked));
}

std::vector<std::string> assets::list(std::string_view prefix) const {
    std::vector<std::string> paths;
    // The map is sorted, so all paths with the prefix stand together and the first mismatch ends
    // the walk. An empty prefix lists everything in the index.
    for (auto at = m_loose.lower_bound(prefix); at != m_loose.end() && at->first.starts_with(prefix); ++at) {
        paths.push_back(at->first);
    }
    return paths;
}

std::optional<asset_file> assets::read_packed(const std::string& path) {
    package* holder = uses_packages() ? open_package(package_name_of(path)) : nullptr;
    if (!holder) return std::nullopt;
    try {
        auto file = holder->read(file_name_of(path));
        // The package knows just "bag"; the full "ui/bag" is put back so that name() is right in
        // error messages.
        if (file) file->m_path = path;
        return file;
    } catch (const format_error& error) {
        log_error("{}", error.what());
        return std::nullopt;
    }
}

std::optional<asset_file> assets::read_loose(const std::string& path) const {
    const auto found = m_loose.find(path);
    if (found == m_loose.end()) return std::nullopt;
    asset_file file{path, found->second, {}};
    auto bytes = read_file(m_content_folder / "loose" / file.name());
    if (!bytes) return std::nullopt;
    file.m_bytes = *std::move(bytes);
    return file;
}

std::shared_ptr<const void> assets::load_as(std::type_index type, std::string_view path, maker make) {
    // The type is part of the key because one file can be loaded as two types, and load() casts
    // the stored pointer back without a check.
    auto key = std::pair(type, std::string(path));
    if (const auto found = m_loaded.find(key); found != m_loaded.end()) return found->second;
    const auto file = read(path);
    auto made = file ? make(*file) : nullptr;
    // A null result is not stored, so a missing asset is looked for again at the next call. The
    // same holds when make throws.
    if (made) m_loaded.emplace(std::move(key), made);
    return made;
}

void assets::release_unused() {
    // Dropping one asset can let go of the last hold on another.
    while (std::erase_if(m_loaded, [](const auto& entry) { return entry.second.use_count() == 1; }) > 0) continue;
}

void assets::use_packages(std::filesystem::path download_folder) {
    m_download_folder = std::move(download_folder);
    // Closing everything makes the next request look in the new folder. Pointers that open_package
    // gave out earlier dangle after this.
    m_packages.clear();
}

void assets::load_manifest() {
    // Opened apart from m_packages and closed on return; it is taken from the installed folder
    // alone.
    const auto main = try_open(installed_package_folder() / k_manifest_package);
    const auto file = main ? main->read("manifest") : std::nullopt;
    if (!file) return;
    m_manifest.emplace();
    for (const std::string& line : split(file->m_bytes, '\n')) {
        const auto names = split_words(line);
        // A line "a b c" stores a -> {b, c}. When a name begins two lines, the later one replaces
        // the earlier.
        if (!names.empty()) (*m_manifest)[names.front()].assign(names.begin() + 1, names.end());
    }
}

package* assets::open_package(const std::string& name) {
    // The entry is made first, which also stops packages that depend on each other from looping.
    std::unique_ptr<package>& slot = m_packages[name];
    if (slot) return slot.get();
    if (uses_packages()) slot = try_open(m_download_folder / name);
    if (!slot) slot = try_open(installed_package_folder() / name);
    // The slot is filled before the recursion, and a std::map keeps references valid while entries
    // are added, so slot still holds afterwards.
    if (slot) open_dependencies(name);
    return slot.get();
}

void assets::open_dependencies(const std::string& name) {
    if (!m_manifest) return;
    const auto listed = m_manifest->find(name);
    if (listed == m_manifest->end()) return log_info("manifest不正确");
    for (const std::string& dependency : listed->second) {
        // contains() is true for an empty slot as well: a dependency that is just being opened, or
        // that failed before, is passed over.
        if (!m_packages.contains(dependency)) open_package(dependency);
    }
}

}  // namespace dw
