#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/service.h"

namespace dw {

/// The local key-value store, and the owner of the data folder. Changes are seen at once and reach the disk, all
/// together or not at all, at the next flush() or when the game ends.
class store : public service {
public:
    /// Makes the folder when needed. Throws when another running game has it, or when the disk refuses the store. A
    /// store file that is damaged is kept aside and a new one begun with what could still be read from it; an entry
    /// that cannot be read, or is larger than any the game writes, is kept aside in a file of its own.
    explicit store(std::filesystem::path data_folder);

    /// The most that one entry holds: far above a full save, and what a packed save may unpack to.
    static constexpr std::int64_t k_largest_entry = 8 << 20;
    ~store() override;

    /// Where the game keeps whatever it writes: backups, downloaded packages, logs.
    const std::filesystem::path& folder() const { return m_folder; }

    bool has(std::string_view key) const { return m_values.contains(key); }
    std::string get(std::string_view key, std::string_view fallback = "") const;
    void set(std::string_view key, std::string_view value);
    /// As set(), for credentials: on disk the value is encrypted under a key that only the user can read.
    void set_secret(std::string_view key, std::string_view value);
    void erase(std::string_view key);
    void erase_all();
    /// Erases everything on disk at once, and writes nothing more in this run.
    void erase_for_good();
    /// A failure is logged, and the changes wait for the next flush.
    void flush();

    /// A secret of the device, sealed under the store's key in a file of its own beside the store. It outlasts the
    /// entries being erased or damaged, as a phone's own accounts outlast the game's data. Nothing when there is none;
    /// a file that cannot be opened is kept aside under a dated name, and nothing is given.
    std::optional<std::string> read_sealed_file(const std::string& name);
    /// Throws when the disk refuses it.
    void write_sealed_file(const std::string& name, std::string_view value);

    /// The files in the data folder that keep what this start could not read, each named once: the next call gives
    /// only those made since.
    std::vector<std::filesystem::path> take_set_aside();
    /// The store file itself was damaged at this start.
    bool began_anew() const { return m_began_anew; }

    /// The disk has stopped taking changes. Fires again only after it has taken some.
    event<> m_on_failure;

private:
    struct disk;
    enum class e_change { plain, secret, erased };

    void open_database();
    void set_database_aside();
    void read_all();
    void salvage(const std::filesystem::path& damaged);
    /// Writes an entry that cannot be read into a file of its own and forgets it.
    void set_entry_aside(std::int64_t row_id, const std::string& why);
    void change(std::string_view key, std::string_view value, e_change kind);

    std::filesystem::path m_folder;
    std::unique_ptr<disk> m_disk;
    std::map<std::string, std::string, std::less<>> m_values;
    std::map<std::string, e_change> m_changes;
    bool m_erase_all = false;
    bool m_failing = false;
    bool m_closed = false;
    bool m_began_anew = false;
    std::vector<std::filesystem::path> m_set_aside;
};

}  // namespace dw
