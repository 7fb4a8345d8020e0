#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/assets/asset_file.h"
#include "platform/scene/service.h"

namespace dw {

class package;

/// Finds baked content by extension-less path ("config/t_item", "model/actor/snag").
///
/// Until use_packages() is called everything comes from the loose files. After it, an asset is looked for in the
/// package of its folder (a downloaded copy before the installed one) and only then among the loose files.
class assets : public service {
public:
    /// `content_folder` is what the baker wrote: it holds "loose" and "packages".
    explicit assets(std::filesystem::path content_folder);
    ~assets() override;

    /// Nothing when there is no such asset. A path that is absolute or holds ".." is refused with a logged error.
    std::optional<asset_file> read(std::string_view path);
    bool exists(std::string_view path);
    /// The sorted paths of the installed assets that begin with the prefix.
    std::vector<std::string> list(std::string_view prefix) const;

    /// The asset as a T, made by `static std::shared_ptr<T> T::load(const asset_file&)` and then shared by all who ask
    /// for that path and type. Null when the asset is missing; what T::load throws reaches the caller.
    template <class T>
    std::shared_ptr<T> load(std::string_view path) {
        using plain = std::remove_const_t<T>;
        const auto make = [](const asset_file& file) -> std::shared_ptr<const void> { return plain::load(file); };
        return std::const_pointer_cast<plain>(std::static_pointer_cast<const plain>(load_as(typeid(T), path, make)));
    }

    /// Drops the loaded assets that nobody else holds.
    void release_unused();

    /// Switches to packages. `download_folder` is where updates lie, under the same names as the installed packages.
    void use_packages(std::filesystem::path download_folder);
    bool uses_packages() const { return !m_download_folder.empty(); }
    std::filesystem::path installed_package_folder() const { return m_content_folder / "packages"; }
    /// Reads the manifest; from now on a package is opened together with those it depends on.
    void load_manifest();
    /// The package of that file name, or null. It stays open; one that would not open is tried again next time.
    package* open_package(const std::string& name);
    void open_dependencies(const std::string& name);

private:
    using maker = std::shared_ptr<const void> (*)(const asset_file&);

    std::shared_ptr<const void> load_as(std::type_index type, std::string_view path, maker make);
    std::optional<asset_file> read_packed(const std::string& path);
    std::optional<asset_file> read_loose(const std::string& path) const;

    std::filesystem::path m_content_folder;
    std::filesystem::path m_download_folder;
    std::map<std::string, std::string, std::less<>> m_loose;  ///< path to extension
    std::map<std::string, std::unique_ptr<package>> m_packages;
    std::optional<std::map<std::string, std::vector<std::string>>> m_manifest;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> m_loaded;
};

}  // namespace dw
