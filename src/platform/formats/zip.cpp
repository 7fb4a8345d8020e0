/*
 * Reads and writes zip archives over libzip. The reader opens an archive read-only and collects
 * its names once; after that, each request looks up the entry's index and stated size afresh,
 * unpacks exactly that many bytes and then demands that the entry ends there. An entry that is
 * absent, too large, short, overlong or corrupt ends in the same exception. The writer hands
 * libzip pointers to the caller's bytes, and the archive is only put together when it is closed.
 */
#include "platform/formats/zip.h"

#include <fmt/format.h>
#include <zip.h>

#include <unordered_set>

namespace dw {
namespace {

// This is 536,870,912 bytes. It bounds what read() allocates on the word of the archive's own
// directory.
constexpr zip_uint64_t k_largest_entry = 512u << 20;
constexpr std::size_t k_block = 64u << 10;

using open_entry = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

/// The checksum is compared only on reaching the end, hence the read beyond it.
bool at_end(zip_file_t* entry) {
    // libzip gives 0 at a good end, 1 when more data follows and -1 on an error such as a wrong
    // checksum, so both bad cases count as not being at the end.
    char beyond = 0;
    return zip_fread(entry, &beyond, 1) == 0;
}

}  // namespace

zip_reader::zip_reader(const std::filesystem::path& file)
    : m_file(file.string()), m_archive(zip_open(file.c_str(), ZIP_RDONLY, nullptr), zip_discard) {
    if (!m_archive) throw format_error(fmt::format("{}: not a readable zip archive", m_file));
    // A name given twice would be read as its first entry however often it is asked for, and which of them is meant
    // is anybody's guess.
    std::unordered_set<std::string_view> seen;
    // The views in the set point at names that libzip owns, which stay valid while the archive is
    // open.
    const zip_int64_t count = zip_get_num_entries(m_archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(m_archive.get(), index, 0);
        if (!name) continue;
        if (!seen.insert(name).second)
            throw format_error(fmt::format("{}: the entry \"{}\" is given more than once", m_file, name));
        m_names.emplace_back(name);
    }
}

std::string zip_reader::read(const std::string& name) {
    const entry_facts facts = facts_of(name);
    const open_entry entry(zip_fopen_index(m_archive.get(), facts.m_index, 0), zip_fclose);
    std::string bytes(facts.m_size, '\0');
    // The order matters: the end can be tested only after the stated size has been read. An entry
    // stated as 10 bytes must give 10, then nothing.
    if (!entry || zip_fread(entry.get(), bytes.data(), bytes.size()) != std::ssize(bytes) || !at_end(entry.get())) {
        throw damaged(name);
    }
    return bytes;
}

std::uint64_t zip_reader::size_of(const std::string& name) { return facts_of(name).m_size; }

void zip_reader::read_in_blocks(const std::string& name, const std::function<void(std::string_view)>& take) {
    const entry_facts facts = facts_of(name);
    const open_entry entry(zip_fopen_index(m_archive.get(), facts.m_index, 0), zip_fclose);
    if (!entry) throw damaged(name);
    std::string block(k_block, '\0');
    // An entry of 150,000 bytes arrives as blocks of 65,536, 65,536 and 18,928. An empty one never
    // calls `take`.
    for (std::uint64_t left = facts.m_size; left > 0;) {
        const std::uint64_t wanted = std::min<std::uint64_t>(left, block.size());
        if (zip_fread(entry.get(), block.data(), wanted) != static_cast<zip_int64_t>(wanted)) throw damaged(name);
        // The next round overwrites the block, so `take` must copy what it wants to keep.
        take(std::string_view(block.data(), wanted));
        left -= wanted;
    }
    // A wrong checksum shows only here, after `take` has had every block: a caller must not treat
    // the data as good until this method returns.
    if (!at_end(entry.get())) throw damaged(name);
}

zip_reader::entry_facts zip_reader::facts_of(const std::string& name) {
    zip_stat_t facts;
    if (zip_stat(m_archive.get(), name.c_str(), 0, &facts) != 0 || facts.size > k_largest_entry) throw damaged(name);
    return {facts.index, facts.size};
}

format_error zip_reader::damaged(const std::string& name) const {
    return format_error(fmt::format("{}: cannot unpack \"{}\"", m_file, name));
}

void write_zip(const std::filesystem::path& file, const std::vector<zip_entry>& entries, e_zip_method method) {
    const auto failed = [&] { return format_error(fmt::format("{}: cannot write the archive", file.string())); };
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::unique_ptr<zip, void (*)(zip*)> archive(zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr),
                                                 zip_discard);
    if (!archive) throw failed();
    for (const auto& [name, bytes] : entries) {
        // The last 0 means that libzip neither copies nor frees the bytes. It reads them in
        // zip_close, so `entries` must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive.get(), bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive owns the source only once zip_file_add succeeds; on failure it is still
            // ours to free.
            zip_source_free(source);
            throw failed();
        }
        zip_set_file_compression(archive.get(), index, method == e_zip_method::stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 0);
    }
    // A failed close leaves the archive open, and the unique_ptr then discards it. After a good
    // close it must let go, or the archive would be freed twice.
    if (zip_close(archive.get()) != 0) throw failed();
    static_cast<void>(archive.release());  // zip_close has freed it
}

}  // namespace dw
