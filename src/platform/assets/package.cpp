#include "platform/assets/package.h"

#include "platform/formats/text.h"

namespace dw {

std::string package_name_of(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? "res" : "res_" + replace_all(path.substr(0, slash), "/", "_");
}

std::string_view file_name_of(std::string_view path) { return path.substr(path.rfind('/') + 1); }

std::string_view without_extension(std::string_view file) {
    return file_name_of(file).find('.') == std::string_view::npos ? file : file.substr(0, file.rfind('.'));
}

std::string_view extension_of(std::string_view file) {
    const std::string_view dotted = file.substr(without_extension(file).size());
    return dotted.empty() ? dotted : dotted.substr(1);
}

package::package(const std::filesystem::path& file) : m_archive(file) {
    for (const std::string& entry : m_archive.names()) m_entries.emplace(without_extension(entry), entry);
}

std::optional<asset_file> package::read(std::string_view name) {
    const auto found = m_entries.find(name);
    if (found == m_entries.end()) return std::nullopt;
    return asset_file{found->first, std::string(extension_of(found->second)), m_archive.read(found->second)};
}

std::vector<std::string> package::names() const {
    std::vector<std::string> names;
    names.reserve(m_entries.size());
    for (const auto& [name, entry] : m_entries) names.push_back(name);
    return names;
}

}  // namespace dw
