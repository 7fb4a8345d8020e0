#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/service.h"

namespace dw {

/// The local key-value store, and the owner of the data folder. Changes are seen at once and reach the disk, all
/// together or not at all, at the next flush() or when the game ends.
class store : public service {
public:
    /// Makes the folder when needed. Throws when another running game has it, or when the store cannot be read.
    explicit store(std::filesystem::path data_folder);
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

    /// The disk has stopped taking changes. Fires again only after it has taken some.
    event<> m_on_failure;

private:
    struct disk;
    enum class e_change { plain, secret, erased };

    void read_all();
    void change(std::string_view key, std::string_view value, e_change kind);

    std::filesystem::path m_folder;
    std::unique_ptr<disk> m_disk;
    std::map<std::string, std::string, std::less<>> m_values;
    std::map<std::string, e_change> m_changes;
    bool m_erase_all = false;
    bool m_failing = false;
    bool m_closed = false;
};

}  // namespace dw
