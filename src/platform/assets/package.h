#pragma once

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

/// The assets of one folder in one zip archive, addressed by their extension-less file names.
class package {
public:
    /// Throws format_error when the file is not a package.
    explicit package(const std::filesystem::path& file);

    bool contains(std::string_view name) const { return m_entries.contains(name); }
    /// Nothing when there is no such asset; throws format_error when it is damaged.
    std::optional<asset_file> read(std::string_view name);
    std::vector<std::string> names() const;

private:
    zip_reader m_archive;
    std::map<std::string, std::string, std::less<>> m_entries;  ///< asset name to entry name
};

}  // namespace dw
