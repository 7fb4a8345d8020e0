#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/formats/format_error.h"

struct zip;

namespace dw {

/// One file of an archive to be written.
struct zip_entry {
    std::string m_name;
    std::string m_bytes;
};

/// An open zip archive. Failures are format_errors that name the file. One thread at a time.
class zip_reader {
public:
    explicit zip_reader(const std::filesystem::path& file);

    /// The entries' names as stored (folders end in '/'). They are untrusted: see is_contained_path.
    const std::vector<std::string>& names() const { return m_names; }
    std::string read(const std::string& name);

private:
    std::string m_file;
    std::unique_ptr<zip, void (*)(zip*)> m_archive;
    std::vector<std::string> m_names;
};

enum class e_zip_method { stored, deflated };

/// Writes or replaces an archive, which needs at least one entry.
void write_zip(const std::filesystem::path& file, const std::vector<zip_entry>& entries,
               e_zip_method method = e_zip_method::deflated);

}  // namespace dw
