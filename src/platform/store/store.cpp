/*
 * Keeps the store's entries in memory and mirrors them to a SQLite file in the data folder. A
 * start takes the folder's lock, then the key, then opens the database and reads its rows into
 * m_values; a damaged file is moved aside and a copy of it salvaged into a new one. Later changes
 * go to m_values at once and are noted by kind in m_changes, from which flush() writes them in a
 * single transaction. Secret values lie plain in memory and are sealed on the way to disk. Sealed
 * files pass by m_values and flush() and are read and written directly.
 */
#include "platform/store/store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <ctime>
#include <variant>

#include "platform/base/fault.h"
#include "platform/formats/date_time.h"
#include "platform/formats/encoding.h"
#include "platform/formats/files.h"
#include "platform/store/database.h"
#include "platform/store/secrets.h"

namespace dw {
namespace {

constexpr int k_key_digits = 64;

/// Keeps other games out of a data folder. The system lets go of it even when the game is killed.
class folder_lock {
public:
    explicit folder_lock(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        // O_CLOEXEC keeps the descriptor from a program started by exec, which would otherwise
        // hold the lock on after the game has ended.
        m_file = ::open((folder / "store.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (m_file < 0) fail("The data folder {} cannot be written.", folder.string());
        // LOCK_NB makes a taken lock fail at once instead of waiting for the other game. The
        // descriptor is then closed by hand, as a constructor that throws runs no destructor.
        if (::flock(m_file, LOCK_EX | LOCK_NB) == 0) return;
        ::close(m_file);
        fail("Another running game is using the data folder {}.", folder.string());
    }
    ~folder_lock() { ::close(m_file); }
    folder_lock(const folder_lock&) = delete;
    folder_lock& operator=(const folder_lock&) = delete;

private:
    int m_file;
};

/// The plain value of a sealed entry; nothing when it was sealed under another key or has been damaged.
std::optional<std::string> open_sealed(const cipher& key, std::string_view stored) {
    try {
        return key.open(base64_decode(stored));
    } catch (const format_error&) {
        return std::nullopt;
    }
}

/// Far longer than any name the game gives an entry.
constexpr std::int64_t k_longest_key = 4 << 10;
constexpr std::int64_t k_longest_flag = 8;
constexpr std::int64_t k_copy_piece = 1 << 16;

/// The name of an entry as a safe part of a file name.
std::string file_name_part(std::string_view key) {
    std::string part;
    // Only the first 48 bytes count, and whatever is not a letter or digit becomes an underscore:
    // "save/slot 1" gives "save_slot_1".
    for (const char each : key.substr(0, 48)) part += std::isalnum(static_cast<unsigned char>(each)) ? each : '_';
    return part.empty() ? "entry" : part;
}

struct stored_entry {
    std::string m_key;
    std::string m_value;
    bool m_sealed = false;
};

/// Reads one entry, refusing cells larger than any the game writes before they are read. Nothing, with the reason,
/// when the entry cannot be had.
std::variant<stored_entry, std::string> read_entry(database& file, const cipher& key, std::int64_t row_id) {
    const auto larger = [&](const char* column, std::int64_t most) {
        // A number or a null has no size and counts as 0, so the usual integer in "sealed" passes.
        return file.size_of("entry", column, row_id).value_or(0) > most;
    };
    if (larger("key", k_longest_key) || larger("sealed", k_longest_flag) || larger("value", store::k_largest_entry)) {
        return std::string("is larger than any entry the game writes");
    }
    const auto cells = file.query("SELECT key, value, sealed FROM entry WHERE rowid = ?", {row_id});
    if (cells.empty()) return std::string("has gone");
    stored_entry entry{.m_key = cells[0][0], .m_sealed = cells[0][2] == "1"};
    const auto value = entry.m_sealed ? open_sealed(key, cells[0][1]) : cells[0][1];
    if (!value) return std::string("was encrypted under another key, or damaged");
    entry.m_value = *value;
    return entry;
}

/// The rows of the entry table, into `rows` as they are listed: those before a failure stay. The table itself is
/// walked, so that a lost index hides nothing.
void list_rows(database& file, std::vector<std::int64_t>& rows) {
    file.each_row("SELECT rowid FROM entry NOT INDEXED", {},
                  [&](const database::row& cells) { rows.push_back(std::stoll(cells.front())); });
}

void remove_database_files(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(file.string() + suffix);
}

}  // namespace

// The order of the members matters: the lock is held before the key file is read or made, and, as
// members are destroyed in reverse, the database closes before the lock is let go.
struct store::disk {
    explicit disk(const std::filesystem::path& folder)
        : m_lock(folder), m_cipher(persistent_secret(folder / "store.key", k_key_digits)) {}

    folder_lock m_lock;
    cipher m_cipher;
    std::unique_ptr<database> m_database;
};

store::store(std::filesystem::path data_folder)
    : m_folder(std::move(data_folder)), m_disk(std::make_unique<disk>(m_folder)) {
    // Only damage leads to a new store. Other failures, such as a disk that refuses the file,
    // leave the constructor, and the file stays where it is.
    try {
        open_database();
        return;
    } catch (const database_damaged& damage) {
        log_error("The store cannot be read: {}", damage.what());
    }
    // The connection is closed before its file is renamed, and values read before the damage
    // showed are dropped, since salvage() gathers what it can from the copy.
    m_disk->m_database = nullptr;
    m_values.clear();
    set_database_aside();
    open_database();
    salvage(m_set_aside.back());
    flush();
}

store::~store() { flush(); }

void store::open_database() {
    m_disk->m_database = std::make_unique<database>(m_folder / "store.db");
    database& file = *m_disk->m_database;
    file.check_pages();
    file.query("CREATE TABLE IF NOT EXISTS entry (key TEXT PRIMARY KEY, value TEXT, sealed INTEGER)");
    read_all();
}

/// The damaged file is kept as it is, under a dated name, and never deleted: only a person may decide it is lost.
void store::set_database_aside() {
    const std::filesystem::path file = m_folder / "store.db";
    const std::filesystem::path kept = unused_file(m_folder, "store-damaged-" + file_stamp(), ".db");
    // SQLite finds these companions by name, so they move under the same new stem; the "-wal" file
    // may hold commits that the main file does not have yet.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::filesystem::path part = file.string() + suffix;
        if (std::filesystem::exists(part)) std::filesystem::rename(part, kept.string() + suffix);
    }
    log_warning("The damaged store is kept as {}, and a new one begun", kept.string());
    m_set_aside.push_back(kept);
    m_began_anew = true;
}

/// Takes into the new store every entry that can still be read from a copy of the damaged one. The copy is worked
/// on, so that the kept file stays as it was found.
void store::salvage(const std::filesystem::path& damaged) {
    const std::filesystem::path copy = m_folder / "store-salvage.db";
    int saved = 0;
    try {
        remove_database_files(copy);
        std::filesystem::copy_file(damaged, copy);
        if (std::filesystem::exists(damaged.string() + "-wal"))
            std::filesystem::copy_file(damaged.string() + "-wal", copy.string() + "-wal");
        const auto old = database::open_damaged(copy);
        std::vector<std::int64_t> rows;
        // A failure while listing ends only the list: the rows found so far are still read below.
        try {
            list_rows(*old, rows);
        } catch (const std::exception& error) {
            log_warning("The damaged store lists no more entries: {}", error.what());
        }
        for (const std::int64_t row : rows) {
            // Each row has its own try, so one broken entry does not cost the rest. An entry that
            // read_entry() refuses with a reason is passed over and remains in the kept file.
            try {
                auto entry = read_entry(*old, m_disk->m_cipher, row);
                if (auto* found = std::get_if<stored_entry>(&entry)) {
                    // Goes through change() so that flush() writes it to the new database; a
                    // secret keeps its kind and is sealed again there.
                    change(found->m_key, found->m_value, found->m_sealed ? e_change::secret : e_change::plain);
                    ++saved;
                }
            } catch (const std::exception& error) {
                log_warning("An entry of the damaged store cannot be read: {}", error.what());
            }
        }
    } catch (const std::exception& error) {
        log_warning("Nothing more can be read from the damaged store: {}", error.what());
    }
    guarded("removing the copy of the damaged store", [&] { remove_database_files(copy); });
    log_warning("{} entries were read back from the damaged store", saved);
}

void store::read_all() {
    database& file = *m_disk->m_database;
    // The row numbers are gathered first, because set_entry_aside() deletes rows and the table
    // should not change while it is walked.
    std::vector<std::int64_t> rows;
    list_rows(file, rows);
    for (const std::int64_t row : rows) {
        auto entry = read_entry(file, m_disk->m_cipher, row);
        if (auto* found = std::get_if<stored_entry>(&entry)) {
            // Set directly and not through change(), since the value is already on disk and needs
            // no flush.
            m_values[found->m_key] = std::move(found->m_value);
        } else {
            set_entry_aside(row, std::get<std::string>(entry));
        }
    }
}

void store::set_entry_aside(std::int64_t row_id, const std::string& why) {
    database& file = *m_disk->m_database;
    const bool short_key = file.size_of("entry", "key", row_id).value_or(0) <= k_longest_key;
    const auto named =
        short_key ? file.query("SELECT key FROM entry WHERE rowid = ?", {row_id}) : std::vector<database::row>{};
    const std::string key = named.empty() ? "(a name too long to tell)" : named[0][0];
    const std::filesystem::path kept =
        unused_file(m_folder, fmt::format("entry-{}-{}", file_stamp(), file_name_part(key)), ".txt");

    // Written in pieces, so that an entry of any size takes little memory, and kept before it is forgotten.
    const bool written = guarded("keeping an unreadable entry", [&] {
        const int out = ::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (out < 0) fail("cannot write {}", kept.string());
        bool sound = true;
        try {
            // A number or a null has no bytes to copy and leaves the file empty. A sealed value is
            // written as stored, still encrypted.
            if (file.size_of("entry", "value", row_id)) {
                file.read_in_pieces("entry", "value", row_id, k_copy_piece, [&](std::string_view piece) {
                    sound = sound && ::write(out, piece.data(), piece.size()) == std::ssize(piece);
                });
            }
            sound = sound && ::fsync(out) == 0;
        } catch (...) {
            ::close(out);
            throw;
        }
        ::close(out);
        if (!sound) fail("cannot write {}", kept.string());
        // Reached only when the writes and fsync() have succeeded, so the row is not given up
        // before its value is on disk elsewhere.
        file.query("DELETE FROM entry WHERE rowid = ?", {row_id});
    });
    // The entry is then missing from m_values, so has() denies it though its row remains; a later
    // set() of the key replaces the row at the next flush.
    if (!written) {
        log_error("The stored \"{}\" {}, and cannot be kept aside: it stays in the store until it is written anew", key,
                  why);
        return;
    }
    log_warning("The stored \"{}\" {}, and is kept in {}", key, why, kept.string());
    m_set_aside.push_back(kept);
}

std::optional<std::string> store::read_sealed_file(const std::string& name) {
    constexpr std::uintmax_t k_largest_sealed_file = 64 << 10;
    const std::filesystem::path file = m_folder / name;
    std::error_code missing;
    const std::uintmax_t bytes = std::filesystem::file_size(file, missing);
    if (missing) return std::nullopt;
    // A file over 64 KiB is not read at all, and is kept aside like one that does not open.
    const std::optional<std::string> stored = bytes <= k_largest_sealed_file ? read_file(file) : std::nullopt;
    std::optional<std::string> value = stored ? open_sealed(m_disk->m_cipher, *stored) : std::nullopt;
    if (value) return value;
    const std::filesystem::path kept = unused_file(m_folder, fmt::format("{}-unreadable-{}", name, file_stamp()), "");
    std::filesystem::rename(file, kept);
    log_warning("The sealed {} was encrypted under another key, or damaged, and is kept as {}", name, kept.string());
    m_set_aside.push_back(kept);
    return std::nullopt;
}

void store::write_sealed_file(const std::string& name, std::string_view value) {
    write_private_file(m_folder / name, base64_encode(m_disk->m_cipher.seal(value)));
}

std::vector<std::filesystem::path> store::take_set_aside() { return std::exchange(m_set_aside, {}); }

std::string store::get(std::string_view key, std::string_view fallback) const {
    const auto found = m_values.find(key);
    return std::string(found == m_values.end() ? fallback : found->second);
}

void store::set(std::string_view key, std::string_view value) { change(key, value, e_change::plain); }
void store::set_secret(std::string_view key, std::string_view value) { change(key, value, e_change::secret); }

// The two maps change together, as flush() looks up the value of each change that is not an
// erasure. The last kind wins: set() and then set_secret() on one key leave a single sealed write.
void store::change(std::string_view key, std::string_view value, e_change kind) {
    m_values[std::string(key)] = value;
    m_changes[std::string(key)] = kind;
}

void store::erase(std::string_view key) {
    m_changes[std::string(key)] = e_change::erased;
    m_values.erase(std::string(key));
}

// Waiting changes are dropped as the whole table goes anyway; those made after this call are
// written after the deletion.
void store::erase_all() {
    m_values.clear();
    m_changes.clear();
    m_erase_all = true;
}

void store::erase_for_good() {
    erase_all();
    // Must come before m_closed is set, for flush() does nothing once it is.
    flush();
    m_closed = true;
}

void store::flush() {
    if (m_closed || (m_changes.empty() && !m_erase_all)) return;
    database& file = *m_disk->m_database;
    const auto write_changes = [&] {
        if (m_erase_all) file.query("DELETE FROM entry");
        for (const auto& [key, kind] : m_changes) {
            if (kind == e_change::erased) {
                file.query("DELETE FROM entry WHERE key = ?", {key});
                continue;
            }
            const bool sealed = kind == e_change::secret;
            const std::string& value = m_values.at(key);
            // The key column is the primary key, so REPLACE drops the old row of that key.
            file.query("REPLACE INTO entry VALUES (?, ?, ?)",
                       {key, sealed ? base64_encode(m_disk->m_cipher.seal(value)) : value, std::int64_t{sealed}});
        }
    };
    const bool written = guarded("writing the store", [&] { file.transaction(write_changes); });
    // The old state of m_failing decides, so failures in succession fire once: fail, fail,
    // success, fail fires at the first and the last.
    if (!std::exchange(m_failing, !written) && !written) m_on_failure();
    if (!written) return;
    m_changes.clear();
    m_erase_all = false;
}

}  // namespace dw
