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
};

/// Unpacks an update package beside the installed content, checks it, and only then moves it into the data folder.
/// Throws, leaving that folder as it was, when the package is damaged, too large, or names a place that is not its own.
/// Safe to run on a worker thread.
void install_package(const std::string& zip_bytes, const std::filesystem::path& data_folder);

}  // namespace dw
