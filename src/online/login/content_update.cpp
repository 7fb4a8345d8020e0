#include "online/login/content_update.h"

#include <fmt/format.h>

#include "core/data/reader/cvs.h"
#include "core/data/reader/table_registry.h"
#include "platform/assets/package.h"
#include "platform/formats/files.h"
#include "platform/formats/text.h"
#include "platform/formats/xml.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t k_largest_update = 1u << 30;
constexpr std::string_view k_version_package = "res_version";
constexpr std::string_view k_version_asset = "version/version";
constexpr std::string_view k_update_texts = "update/t_lang_update";

struct version_number {
    explicit version_number(const std::string& text) {
        const auto parts = split(text, '.');
        if (parts.size() < 3) throw format_error(fmt::format("\"{}\" is not a version", text));
        m_major = to_int(parts[0]);
        m_minor = to_int(parts[1]);
        m_patch = to_int(parts[2]);
    }

    int m_major, m_minor, m_patch;
};

/// A folder that exists for as long as this does.
struct scratch_folder {
    explicit scratch_folder(fs::path path) : m_path(std::move(path)) { fs::remove_all(m_path); }
    ~scratch_folder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }

    fs::path m_path;
};

/// The names that an update may write: the packages of the installed content, but for the manifest, which is only
/// ever read from there.
std::set<std::string> package_names(const fs::path& installed_packages) {
    std::set<std::string> names;
    for (const fs::directory_entry& file : fs::directory_iterator(installed_packages)) {
        const std::string name = file.path().filename().string();
        if (file.is_regular_file() && name != k_manifest_package) names.insert(name);
    }
    return names;
}

/// Where an entry goes, relative to the data folder: nowhere but in place of a package of the content.
fs::path destination_of(const std::string& entry, const std::set<std::string>& allowed) {
    if (!allowed.contains(entry))
        throw format_error(fmt::format("the entry \"{}\" is no package of the content", entry));
    return entry;
}

/// Every asset unpacks, and every document among them reads: a scene or a screen that does not would greet each
/// start with nothing to press.
void check_asset_package(const fs::path& file) {
    package contents(file);
    for (const std::string& name : contents.names()) {
        const std::optional<asset_file> asset = contents.read(name);
        if (asset && asset->m_extension == "xml") const xml_file document(asset->m_bytes, asset->name());
    }
}

/// Reads an asset as the game will once the update is in place: from the update, else as the game reads it now.
class updated_content {
public:
    updated_content(fs::path unpacked, fs::path data_folder, fs::path installed)
        : m_folders{std::move(unpacked), std::move(data_folder), std::move(installed)} {}

    std::string read(const std::string& path) {
        const std::string name = package_name_of(path);
        for (const fs::path& folder : m_folders) {
            if (!fs::is_regular_file(folder / name)) continue;
            std::optional<asset_file> file = package(folder / name).read(file_name_of(path));
            if (!file) throw format_error(path + ": the asset is missing");
            return std::move(file->m_bytes);
        }
        throw format_error(path + ": the package is missing");
    }

private:
    std::array<fs::path, 3> m_folders;
};

void check_version(updated_content& content, const std::string& expected) {
    const xml_file document(content.read(std::string(k_version_asset)), "the update's version");
    const auto found = required_attribute<std::string>(required_child(document.root("root"), "version"), "ver");
    if (found != expected)
        throw format_error(
            fmt::format("the package is version \"{}\", where the list promised \"{}\"", found, expected));
}

/// The tables and texts that the game reads at start, which must load for it to start at all.
void check_what_starts_the_game(updated_content& content) {
    cvs update_texts;
    update_texts.load(std::string(k_update_texts), content.read(std::string(k_update_texts)));
    read_tables([&](const std::string& path) { return content.read(path); }, 0);
}

/// Fails now for what would otherwise fail half way through the move.
void check_room_for(const fs::path& file, const fs::path& data_folder) {
    bool blocked = fs::is_directory(data_folder / file);
    for (fs::path folder = file.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        blocked = blocked || fs::is_regular_file(data_folder / folder);
    }
    if (blocked) throw format_error(fmt::format("something is in the way of \"{}\"", file.string()));
}

}  // namespace

update_plan update_plan::read(const xml_file& version_list, const std::string& installed) {
    update_plan plan;
    std::string target = installed;
    for (const pugi::xml_node entry : required_child(version_list.root("root"), "versionlist").children("version")) {
        if (plan.m_packages.empty() && required_attribute<std::string>(entry, "ver") != installed) continue;
        target = required_attribute<std::string>(entry, "high_ver");
        plan.m_packages.push_back(required_attribute<std::string>(entry, "ab_version"));
        plan.m_versions.push_back(target);
    }
    const version_number from(installed), to(target);
    if (from.m_major < to.m_major || from.m_minor < to.m_minor) {
        plan.m_kind = e_kind::new_application;
    } else if (from.m_patch < to.m_patch) {
        plan.m_kind = e_kind::packages;
    }
    return plan;
}

void install_package(const std::string& zip_bytes, const fs::path& data_folder, const update_terms& terms) {
    const std::set<std::string> allowed = package_names(terms.m_installed_packages);
    const scratch_folder scratch(data_folder / ".update");
    write_file(scratch.m_path / "package.zip", zip_bytes);
    zip_reader archive(scratch.m_path / "package.zip");

    const fs::path unpacked = scratch.m_path / "files";
    std::set<fs::path> files;
    std::size_t total_size = 0;
    for (const std::string& entry : archive.names()) {
        if (entry.empty() || entry.ends_with('/')) continue;
        const fs::path file = destination_of(entry, allowed);
        const std::string bytes = archive.read(entry);
        total_size += bytes.size();
        if (total_size > k_largest_update) throw format_error("the package is too large");
        write_file(unpacked / file, bytes);
        check_asset_package(unpacked / file);
        check_room_for(file, data_folder);
        files.insert(file);
    }
    updated_content content(unpacked, data_folder, terms.m_installed_packages);
    check_version(content, terms.m_version);
    check_what_starts_the_game(content);

    // The version moves last: should the game die before that, the update is simply offered again.
    const bool has_version = files.erase(k_version_package) > 0;
    for (const fs::path& file : files) fs::rename(unpacked / file, data_folder / file);
    if (has_version) fs::rename(unpacked / k_version_package, data_folder / k_version_package);
}

}  // namespace dw
