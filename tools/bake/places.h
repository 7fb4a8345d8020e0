#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace dw {

/// Turns the places that the baker's messages name ("ui/ui_notebook.xml:4", "map/hero_start:4") into paths that open
/// from the folder that holds the content ("content/ui/ui_notebook.xml:4", "content/map/hero_start.map:4").
class source_places {
public:
    explicit source_places(const std::filesystem::path& content_folder);

    /// The message with each place rewritten: a path followed by ':' or ')' that is a source, or the asset of exactly
    /// one source. Quoted names and what matches no source are left as they are.
    std::string rewrite(std::string_view message) const;

private:
    std::string m_prefix;
    std::map<std::string, std::string, std::less<>> m_sources;  ///< by the source's path and by its asset
};

}  // namespace dw
