#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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

/// An open zip archive. Failures are format_errors that name the file; an archive that gives a name twice is one. One
/// thread at a time.
class zip_reader {
public:
    explicit zip_reader(const std::filesystem::path& file);

    const std::string& file() const { return m_file; }
    /// The entries' names as stored (folders end in '/'), each given once. They are untrusted: see is_contained_path.
    const std::vector<std::string>& names() const { return m_names; }
    std::string read(const std::string& name);
    /// What the entry says it unpacks to. Reading it never yields more: an entry that would is damaged.
    std::uint64_t size_of(const std::string& name);
    /// The entry's bytes a block at a time, for one that need not be held whole. Throws as read does.
    void read_in_blocks(const std::string& name, const std::function<void(std::string_view)>& take);

private:
    struct entry_facts {
        std::uint64_t m_index, m_size;
    };

    entry_facts facts_of(const std::string& name);
    format_error damaged(const std::string& name) const;

    std::string m_file;
    std::unique_ptr<zip, void (*)(zip*)> m_archive;
    std::vector<std::string> m_names;
};

enum class e_zip_method { stored, deflated };

/// Writes or replaces an archive, which needs at least one entry.
void write_zip(const std::filesystem::path& file, const std::vector<zip_entry>& entries,
               e_zip_method method = e_zip_method::deflated);

}  // namespace dw
