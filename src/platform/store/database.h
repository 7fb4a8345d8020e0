#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace dw {

/// A SQLite file whose commits survive a power cut. Failures throw std::runtime_error naming the file.
/// One process and one thread at a time.
class database {
public:
    using value = std::variant<std::int64_t, std::string>;
    using row = std::vector<std::string>;

    explicit database(const std::filesystem::path& file);

    /// Runs one statement with its '?' places bound to `values`, and gives every row of the answer as texts.
    std::vector<row> query(const char* sql, std::initializer_list<value> values = {});
    /// Keeps all that `work` does, or none of it when it throws.
    void transaction(const std::function<void()>& work);

private:
    [[noreturn]] void fail() const;

    std::string m_file;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_connection;
};

}  // namespace dw
