/*
 * Indexes the content folder once, then rewrites messages by lookup alone. The constructor maps
 * each file's path, and each asset path that has a single source, to that file. `rewrite` cuts a
 * message into runs of path characters and replaces those that read as a place, copying the rest
 * unchanged.
 */
#include "places.h"

#include "platform/formats/files.h"

namespace dw {
namespace {

// Colons, brackets and quotes are left out, so they end a path and `rewrite` can test them as its
// neighbours.
bool is_path_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == '/';
}

}  // namespace

// A trailing slash leaves the last path part empty, so the parent supplies the name:
// `game/content/` and `game/content` both give `content/`.
source_places::source_places(const std::filesystem::path& content_folder)
    : m_prefix((content_folder.filename().empty() ? content_folder.parent_path() : content_folder).filename().string() +
               "/") {
    std::map<std::string, int> makers;
    const auto files = list_files(content_folder);
    for (const std::string& file : files) {
        const size_t dot = file.rfind('.');
        // Without a slash, `rfind` returns npos and adding 1 wraps to 0. The test thus skips names
        // that start with their last dot, such as `.hidden`, and dots in folder names.
        if (dot != std::string::npos && dot > file.rfind('/') + 1) ++makers[file.substr(0, dot)];
    }
    for (const std::string& file : files) {
        m_sources.emplace(file, file);
        const size_t dot = file.rfind('.');
        if (dot == std::string::npos || dot <= file.rfind('/') + 1) continue;
        const std::string asset = file.substr(0, dot);
        // An asset that several sources make, such as a table of many files, names no one of them.
        if (makers[asset] == 1) m_sources.emplace(asset, file);
    }
}

std::string source_places::rewrite(std::string_view message) const {
    std::string out;
    size_t at = 0;
    while (at < message.size()) {
        if (!is_path_character(message[at])) {
            out += message[at++];
            continue;
        }
        size_t end = at;
        while (end < message.size() && is_path_character(message[end])) ++end;
        const std::string_view word = message.substr(at, end - at);
        const bool quoted = at > 0 && (message[at - 1] == '"' || message[at - 1] == '\'');
        const bool placed = end < message.size() && (message[end] == ':' || message[end] == ')');
        const auto source = m_sources.find(word);
        const bool open = at == 0 || !is_path_character(message[at - 1]);
        // The slash requirement keeps ordinary words before a colon, such as `error:`, from being
        // taken for an asset.
        if (open && placed && !quoted && word.find('/') != std::string_view::npos && source != m_sources.end())
            out += m_prefix + source->second;
        else
            out += word;
        at = end;
    }
    return out;
}

}  // namespace dw
