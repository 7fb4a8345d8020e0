/*
 * Reads, replaces and lists files, reporting a failed read as an empty optional and a failed write
 * as an exception. Writing goes through a dot-named draft beside the target, and listing passes
 * over dot-named files, so a draft left by an interrupted write does not turn up in a list.
 */
#include "platform/formats/files.h"

#include <algorithm>
#include <ctime>
#include <fstream>

#include <fmt/format.h>

#include "platform/formats/date_time.h"

namespace dw {

namespace fs = std::filesystem;

std::optional<std::string> read_file(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    std::ifstream file(path, std::ios::binary);
    if (!file.read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

void write_file(const fs::path& path, std::string_view bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // The draft lies in the target's own folder because a rename cannot move a file across file
    // systems: "save/a.txt" is first written as "save/.a.txt.part".
    const fs::path draft = path.parent_path() / ("." + path.filename().string() + ".part");
    std::ofstream file(draft, std::ios::binary);
    file.write(bytes.data(), std::ssize(bytes));
    // Closing flushes what is still buffered, so the check below also sees those last bytes fail,
    // before the old file is replaced.
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path.string());
    fs::rename(draft, path);
}

std::vector<std::string> list_files(const fs::path& folder) {
    std::vector<std::string> files;
    // Joining "" adds the closing separator: "data" gives 5, which turns "data/a/b.txt" into
    // "a/b.txt".
    const std::size_t prefix_size = (folder / "").native().size();
    std::error_code missing;
    // A folder that cannot be opened gives an empty list.
    for (const auto& entry : fs::recursive_directory_iterator(folder, missing)) {
        if (entry.is_regular_file() && !entry.path().filename().native().starts_with('.')) {
            files.push_back(entry.path().generic_string().substr(prefix_size));
        }
    }
    std::ranges::sort(files);
    return files;
}

bool is_contained_path(std::string_view path) {
    constexpr auto k_none = std::string_view::npos;
    return !path.empty() && !path.starts_with('/') && !path.starts_with('\\') && path.find("..") == k_none &&
           path.find('\0') == k_none;
}

std::string file_stamp() { return date_time::from_unix_seconds(std::time(nullptr)).format("yyyy-MM-ddTHH-mm-ss"); }

fs::path unused_file(const fs::path& folder, const std::string& stem, std::string_view extension) {
    fs::path file = folder / fmt::format("{}{}", stem, extension);
    for (int copy = 2; fs::exists(file); ++copy) file = folder / fmt::format("{}-{}{}", stem, copy, extension);
    return file;
}

}  // namespace dw
