#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

/// Nothing when the file cannot be read.
std::optional<std::string> read_file(const std::filesystem::path& path);

/// Replaces the file in one step, making its folders, so that nobody ever sees half of it. Throws on failure.
void write_file(const std::filesystem::path& path, std::string_view bytes);

/// Every file below a folder, as sorted relative paths; hidden files are left out.
std::vector<std::string> list_files(const std::filesystem::path& folder);

/// Whether a relative path stays below the folder that it is joined to: not empty, not absolute, no "..".
bool is_contained_path(std::string_view path);

/// Now, as the sortable part of a file name: what is kept aside is named by when it was.
std::string file_stamp();

/// A path in `folder` named `stem` and `extension` that does not exist yet, numbered when the plain one does.
std::filesystem::path unused_file(const std::filesystem::path& folder, const std::string& stem,
                                  std::string_view extension);

}  // namespace dw
