#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dw {

class xml_file;

/// What the content server's version list asks of an installation.
struct update_plan {
    enum class e_kind { up_to_date, packages, new_application };

    /// Throws format_error when the list or a version in it is malformed.
    static update_plan read(const xml_file& version_list, const std::string& installed);

    e_kind m_kind = e_kind::up_to_date;
    std::vector<std::string> m_packages;  ///< Their names without extension, in order.
    std::vector<std::string> m_versions;  ///< The version that each of them reaches.
};

/// What an update package must agree with.
struct update_terms {
    /// The installed content. Only the names of its packages may be replaced, and what an update leaves out is read
    /// from there when the update is checked.
    std::filesystem::path m_installed_packages;
    /// The version that the list says this package reaches; its own version package must say the same.
    std::string m_version;
};

/// Reads every asset of a package with the reader that the game uses for its kind, one at a time: a document must
/// parse, a picture decode within the size that a picture may have, a model and a sound load. Throws format_error,
/// naming the asset, at the first that fails. Safe to run on a worker thread.
void check_package_assets(const std::filesystem::path& file);

/// Unpacks an update package beside the installed content, checks it with the game's own readers (every asset, the
/// version, the config tables and the update texts), and only then moves it into the data folder. Throws, leaving that
/// folder as it was, when the package is damaged, holds what does not load, is not the version it should be, or names
/// a file that is no package of the content; and, before unpacking what would not fit, when it unpacks (its packages
/// and their assets together) to more than a few times what the installed packages weigh, or holds an asset larger
/// than its kind allows. Throws format_error for whatever is the package's own fault. Safe to run on a worker thread.
void install_package(const std::string& zip_bytes, const std::filesystem::path& data_folder, const update_terms& terms);

}  // namespace dw
