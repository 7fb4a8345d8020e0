#include "online/login/content_update.h"

#include <fmt/format.h>

#include <fstream>

#include "core/data/reader/cvs.h"
#include "core/data/reader/table_registry.h"
#include "platform/assets/package.h"
#include "platform/audio/sound_clip.h"
#include "platform/base/fault.h"
#include "platform/formats/files.h"
#include "platform/formats/text.h"
#include "platform/formats/xml.h"
#include "platform/render/model_data.h"
#include "platform/render/texture.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

/// An update may unpack, its packages and their assets together, at most this many times what the installed packages
/// weigh. They weigh 52 MiB and unpack to as much again, so an update that replaced every one of them would unpack
/// twice their weight; the rest is room for the content to grow.
constexpr std::uint64_t k_update_to_content = 4;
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

/// The installed packages, but for the manifest, which is only ever read from there: the names that an update may
/// write.
struct installed_packages {
    explicit installed_packages(const fs::path& folder) {
        for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
            if (!file.is_regular_file()) continue;
            m_weight += file.file_size();
            if (const std::string name = file.path().filename().string(); name != k_manifest_package)
                m_names.insert(name);
        }
    }

    std::set<std::string> m_names;
    std::uint64_t m_weight = 0;  ///< of every file, the manifest's too
};

/// What an update may still unpack. It is charged what the entries declare before they are read, which reading never
/// exceeds, so nothing past it is ever unpacked.
class unpack_budget {
public:
    explicit unpack_budget(std::uint64_t room) : m_room(room), m_left(room) {}

    void charge(std::uint64_t size, std::string_view what) {
        if (size > m_left)
            throw format_error(
                fmt::format("the update is too large: with \"{}\" it would unpack more than {} bytes", what, m_room));
        m_left -= size;
    }

private:
    std::uint64_t m_room, m_left;
};

/// Where an entry goes, relative to the data folder: nowhere but in place of a package of the content.
fs::path destination_of(const std::string& entry, const std::set<std::string>& allowed) {
    if (!allowed.contains(entry))
        throw format_error(fmt::format("the entry \"{}\" is no package of the content", entry));
    return entry;
}

/// The packages of an update: entry, and where it goes.
using planned_files = std::vector<std::pair<std::string, fs::path>>;

/// The packages of an update, once the whole of them is known to fit the budget.
planned_files plan_files(zip_reader& archive, const installed_packages& installed, unpack_budget& budget) {
    planned_files files;
    for (const std::string& entry : archive.names()) {
        if (entry.empty() || entry.ends_with('/')) continue;
        files.emplace_back(entry, destination_of(entry, installed.m_names));
        budget.charge(archive.size_of(entry), entry);
    }
    return files;
}

void unpack(zip_reader& archive, const std::string& entry, const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    archive.read_in_blocks(entry, [&](std::string_view block) { out.write(block.data(), std::ssize(block)); });
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

/// Unpacks the packages of an update into a folder, and weighs them all before any asset of theirs is unpacked.
void unpack_and_weigh(zip_reader& archive, const planned_files& files, const fs::path& folder, unpack_budget& budget) {
    for (const auto& [entry, file] : files) {
        unpack(archive, entry, folder / file);
        budget.charge(package(folder / file).unpacked_size(), entry);
    }
}

/// Reads one asset as the game will: a document, a picture down to its last pixel, a model, a sound; any other kind is
/// unpacked through. What the game's reader would refuse is the package's own fault.
void read_as_the_game_does(package& contents, const std::string& package_name, const std::string& name) {
    const std::string_view kind = contents.kind_of(name);
    if (kind != "xml" && kind != "png" && kind != "glb" && kind != "wav") return contents.verify(name);
    const std::optional<asset_file> asset = contents.read(name);
    if (!asset) return;
    try {
        if (kind == "xml") {
            const xml_file document(asset->m_bytes, asset->name());
        } else if (kind == "png") {
            const auto picture = texture::load(*asset, most_pixels_of_picture_in(package_name));
            if (picture->is_encoded() && !picture->decode_copy())
                throw format_error(asset->name() + ": the picture does not decode");
        } else if (kind == "glb") {
            model_data::load(*asset);
        } else {
            sound_clip::load(*asset);
        }
    } catch (const fault& refused) {
        throw format_error(refused.what());
    }
}

}  // namespace

void check_package_assets(const fs::path& file) {
    package contents(file);
    for (const std::string& name : contents.names()) {
        try {
            read_as_the_game_does(contents, file.filename().string(), name);
        } catch (const format_error& refused) {
            throw format_error(fmt::format("{}: {}", file.filename().string(), refused.what()));
        }
    }
}

namespace {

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
    const installed_packages installed(terms.m_installed_packages);
    const scratch_folder scratch(data_folder / ".update");
    write_file(scratch.m_path / "package.zip", zip_bytes);
    zip_reader archive(scratch.m_path / "package.zip");
    unpack_budget budget(k_update_to_content * installed.m_weight);

    const fs::path unpacked = scratch.m_path / "files";
    const planned_files planned = plan_files(archive, installed, budget);
    unpack_and_weigh(archive, planned, unpacked, budget);
    std::set<fs::path> files;
    for (const auto& [entry, file] : planned) {
        check_package_assets(unpacked / file);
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
