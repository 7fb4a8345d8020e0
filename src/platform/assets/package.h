#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_file.h"
#include "platform/formats/zip.h"

namespace dw {

/// The name of the package that lists every other package and what it depends on.
inline constexpr std::string_view k_manifest_package = "main";

/// The package of an asset path: "res_a_b" for "a/b/c", "res" for a path without a folder.
std::string package_name_of(std::string_view path);
/// The text after the last '/'.
std::string_view file_name_of(std::string_view path);
/// "ui/bag" for "ui/bag.xml".
std::string_view without_extension(std::string_view file);
/// "xml" for "ui/bag.xml".
std::string_view extension_of(std::string_view file);
/// The most that an asset of a kind ("xml") may unpack to. The game holds an asset whole when it loads it, and parses a
/// document into several times what it weighs.
std::uint64_t largest_asset_of_kind(std::string_view extension);

/// The assets of one folder in one zip archive, addressed by their extension-less file names.
class package {
public:
    /// Throws format_error when the file is not a package, or names an asset twice.
    explicit package(const std::filesystem::path& file);

    bool contains(std::string_view name) const { return m_entries.contains(name); }
    /// Nothing when there is no such asset; throws format_error when it is damaged or larger than its kind allows.
    std::optional<asset_file> read(std::string_view name);
    /// Reads an asset through, a block at a time, and throws as read would.
    void verify(std::string_view name);
    /// The extension of an asset of the package, "xml".
    std::string_view kind_of(std::string_view name) const;
    std::vector<std::string> names() const;
    /// What all its entries declare that they unpack to; reading them never yields more.
    std::uint64_t unpacked_size();

private:
    /// The entry of an asset that may be read, or nothing when there is no such asset.
    const std::string* readable_entry(std::string_view name);

    zip_reader m_archive;
    std::map<std::string, std::string, std::less<>> m_entries;  ///< asset name to entry name
};

}  // namespace dw
