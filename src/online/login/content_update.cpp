#include "online/login/content_update.h"

#include <fmt/format.h>

#include "platform/assets/package.h"
#include "platform/formats/files.h"
#include "platform/formats/text.h"
#include "platform/formats/xml.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t k_largest_update = 1u << 30;
constexpr std::string_view k_version_package = "res_version";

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

/// Where an entry goes, relative to the data folder.
fs::path destination_of(const std::string& entry) {
    fs::path path = fs::path(entry).lexically_normal();
    const std::string top = path.empty() ? "" : to_lower(path.begin()->string());
    const bool reserved = top.starts_with('.') || top.starts_with("store.") || top == "server";
    if (!is_contained_path(path.string()) || reserved)
        throw format_error(fmt::format("the entry \"{}\" is not allowed", entry));
    return path;
}

void check_asset_package(const fs::path& file) {
    package contents(file);
    for (const std::string& name : contents.names()) contents.read(name);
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
    }
    const version_number from(installed), to(target);
    if (from.m_major < to.m_major || from.m_minor < to.m_minor) {
        plan.m_kind = e_kind::new_application;
    } else if (from.m_patch < to.m_patch) {
        plan.m_kind = e_kind::packages;
    }
    return plan;
}

void install_package(const std::string& zip_bytes, const fs::path& data_folder) {
    const scratch_folder scratch(data_folder / ".update");
    write_file(scratch.m_path / "package.zip", zip_bytes);
    zip_reader archive(scratch.m_path / "package.zip");

    const fs::path unpacked = scratch.m_path / "files";
    std::set<fs::path> files;
    std::size_t total_size = 0;
    for (const std::string& entry : archive.names()) {
        if (entry.empty() || entry == "./") continue;
        const fs::path file = destination_of(entry);
        if (entry.ends_with('/')) continue;
        const std::string bytes = archive.read(entry);
        total_size += bytes.size();
        if (total_size > k_largest_update) throw format_error("the package is too large");
        write_file(unpacked / file, bytes);
        if (file.string().starts_with("res_") && !file.has_parent_path()) check_asset_package(unpacked / file);
        check_room_for(file, data_folder);
        files.insert(file);
    }

    // The version moves last: should the game die before that, the update is simply offered again.
    const bool has_version = files.erase(k_version_package) > 0;
    for (const fs::path& file : files) {
        fs::create_directories((data_folder / file).parent_path());
        fs::rename(unpacked / file, data_folder / file);
    }
    if (has_version) fs::rename(unpacked / k_version_package, data_folder / k_version_package);
}

}  // namespace dw
