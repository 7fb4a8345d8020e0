#include "platform/store/store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/base/fault.h"
#include "platform/formats/encoding.h"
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
        m_file = ::open((folder / "store.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (m_file < 0) fail("The data folder {} cannot be written.", folder.string());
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

}  // namespace

struct store::disk {
    explicit disk(const std::filesystem::path& folder)
        : m_lock(folder),
          m_cipher(persistent_secret(folder / "store.key", k_key_digits)),
          m_database(folder / "store.db") {}

    folder_lock m_lock;
    cipher m_cipher;
    database m_database;
};

store::store(std::filesystem::path data_folder)
    : m_folder(std::move(data_folder)), m_disk(std::make_unique<disk>(m_folder)) {
    m_disk->m_database.query("CREATE TABLE IF NOT EXISTS entry (key TEXT PRIMARY KEY, value TEXT, sealed INTEGER)");
    read_all();
}

store::~store() { flush(); }

void store::read_all() {
    for (const auto& row : m_disk->m_database.query("SELECT key, value, sealed FROM entry")) {
        const auto value = row[2] == "1" ? open_sealed(m_disk->m_cipher, row[1]) : row[1];
        if (value) {
            m_values[row[0]] = *value;
        } else {
            log_warning("The stored \"{}\" was encrypted under another key, or damaged, and is ignored", row[0]);
        }
    }
}

std::string store::get(std::string_view key, std::string_view fallback) const {
    const auto found = m_values.find(key);
    return std::string(found == m_values.end() ? fallback : found->second);
}

void store::set(std::string_view key, std::string_view value) { change(key, value, e_change::plain); }
void store::set_secret(std::string_view key, std::string_view value) { change(key, value, e_change::secret); }

void store::change(std::string_view key, std::string_view value, e_change kind) {
    m_values[std::string(key)] = value;
    m_changes[std::string(key)] = kind;
}

void store::erase(std::string_view key) {
    m_changes[std::string(key)] = e_change::erased;
    m_values.erase(std::string(key));
}

void store::erase_all() {
    m_values.clear();
    m_changes.clear();
    m_erase_all = true;
}

void store::erase_for_good() {
    erase_all();
    flush();
    m_closed = true;
}

void store::flush() {
    if (m_closed || (m_changes.empty() && !m_erase_all)) return;
    database& file = m_disk->m_database;
    const auto write_changes = [&] {
        if (m_erase_all) file.query("DELETE FROM entry");
        for (const auto& [key, kind] : m_changes) {
            if (kind == e_change::erased) {
                file.query("DELETE FROM entry WHERE key = ?", {key});
                continue;
            }
            const bool sealed = kind == e_change::secret;
            const std::string& value = m_values.at(key);
            file.query("REPLACE INTO entry VALUES (?, ?, ?)",
                       {key, sealed ? base64_encode(m_disk->m_cipher.seal(value)) : value, std::int64_t{sealed}});
        }
    };
    const bool written = guarded("writing the store", [&] { file.transaction(write_changes); });
    if (!std::exchange(m_failing, !written) && !written) m_on_failure();
    if (!written) return;
    m_changes.clear();
    m_erase_all = false;
}

}  // namespace dw
