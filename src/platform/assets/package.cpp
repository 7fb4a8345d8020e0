/*
 * Maps asset paths to package and entry names, and reads the entries of one zip archive under a
 * size limit for each kind. The constructor indexes the archive by extension-less name; read and
 * verify both pass through readable_entry, which looks up that index and checks the size before
 * anything is unpacked. The path helpers return views into their argument, which must outlive
 * them.
 */
#include "platform/assets/package.h"

#include <fmt/format.h>

#include "platform/formats/text.h"

namespace dw {
namespace {

constexpr std::uint64_t k_mebibyte = 1u << 20;

/// Ample room above the largest of each kind in the content: documents of 200 KiB, models and pictures of 400 KiB,
/// tunes of 6 MiB.
constexpr std::pair<std::string_view, std::uint64_t> k_largest_by_kind[] = {
    {"xml", 2 * k_mebibyte},   {"csv", 2 * k_mebibyte},  {"story", 1 * k_mebibyte}, {"txt", 1 * k_mebibyte},
    {"bytes", 4 * k_mebibyte}, {"png", 16 * k_mebibyte}, {"glb", 16 * k_mebibyte},  {"wav", 64 * k_mebibyte},
};
// Also applies to an entry without an extension.
constexpr std::uint64_t k_largest_of_another_kind = 16 * k_mebibyte;

}  // namespace

std::string package_name_of(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? "res" : "res_" + replace_all(path.substr(0, slash), "/", "_");
}

// Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned.
std::string_view file_name_of(std::string_view path) { return path.substr(path.rfind('/') + 1); }

std::string_view without_extension(std::string_view file) {
    // The dot is sought in the file name alone, so "ui.old/bag" stays whole. Just the last
    // extension goes: "a.b.xml" gives "a.b".
    return file_name_of(file).find('.') == std::string_view::npos ? file : file.substr(0, file.rfind('.'));
}

std::string_view extension_of(std::string_view file) {
    // What follows the stem is empty or starts with the dot: "ui/bag.xml" leaves ".xml", and the
    // next line drops the dot.
    const std::string_view dotted = file.substr(without_extension(file).size());
    return dotted.empty() ? dotted : dotted.substr(1);
}

std::uint64_t largest_asset_of_kind(std::string_view extension) {
    for (const auto& [kind, largest] : k_largest_by_kind) {
        if (kind == extension) return largest;
    }
    return k_largest_of_another_kind;
}

package::package(const std::filesystem::path& file) : m_archive(file) {
    for (const std::string& entry : m_archive.names()) {
        // An asset is asked for without its extension, so two that differ in it alone are one name given twice.
        if (!m_entries.emplace(without_extension(entry), entry).second)
            throw format_error(fmt::format("{}: the asset \"{}\" is given more than once", m_archive.file(),
                                           without_extension(entry)));
    }
}

std::optional<asset_file> package::read(std::string_view name) {
    const std::string* entry = readable_entry(name);
    if (!entry) return std::nullopt;
    // m_path is the bare file name here; assets::read_packed replaces it with the full path.
    return asset_file{std::string(name), std::string(extension_of(*entry)), m_archive.read(*entry)};
}

void package::verify(std::string_view name) {
    // The blocks are thrown away, since reading them is the test. An unknown name does nothing and
    // does not throw.
    if (const std::string* entry = readable_entry(name)) m_archive.read_in_blocks(*entry, [](std::string_view) {});
}

// Empty both for an unknown name and for an asset without an extension. The view points into
// m_entries, so it must not outlive the package.
std::string_view package::kind_of(std::string_view name) const {
    const auto found = m_entries.find(name);
    return found == m_entries.end() ? std::string_view() : extension_of(found->second);
}

// The pointer stays good as long as the package, because m_entries is filled in the constructor
// and not changed later.
const std::string* package::readable_entry(std::string_view name) {
    const auto found = m_entries.find(name);
    if (found == m_entries.end()) return nullptr;
    const std::string& entry = found->second;
    const std::uint64_t largest = largest_asset_of_kind(extension_of(entry));
    // A size equal to the limit passes: an "xml" may have 2,097,152 bytes, and one more throws.
    if (m_archive.size_of(entry) > largest) {
        throw format_error(fmt::format("{}: \"{}\" unpacks to more than the {} MiB that an asset of its kind may",
                                       m_archive.file(), entry, largest / k_mebibyte));
    }
    return &entry;
}

std::vector<std::string> package::names() const {
    std::vector<std::string> names;
    names.reserve(m_entries.size());
    for (const auto& [name, entry] : m_entries) names.push_back(name);
    return names;
}

std::uint64_t package::unpacked_size() {
    std::uint64_t size = 0;
    // Adds the sizes without applying the limits by kind.
    for (const std::string& entry : m_archive.names()) size += m_archive.size_of(entry);
    return size;
}

}  // namespace dw
