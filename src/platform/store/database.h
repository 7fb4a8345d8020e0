#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_blob;

namespace dw {

/// A database file that is not one, or whose pages contradict each other.
class database_damaged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A SQLite file whose commits survive a power cut. Failures throw std::runtime_error naming the file, and
/// database_damaged when the file itself is at fault.
/// One process and one thread at a time.
class database {
public:
    using value = std::variant<std::int64_t, std::string>;
    using row = std::vector<std::string>;

    explicit database(const std::filesystem::path& file);
    /// Opens a damaged file only to read what is left of it: pages that the header says are there and are not, and
    /// such faults as stop the ordinary opening, are passed over.
    static std::unique_ptr<database> open_damaged(const std::filesystem::path& file);

    /// Looks over every page, and throws database_damaged unless the file holds together.
    void check_pages();

    /// Runs one statement with its '?' places bound to `values`, and gives every row of the answer as texts.
    std::vector<row> query(const char* sql, std::initializer_list<value> values = {});
    /// As query(), handing each row to `take` as it is read: the rows before a failure are had even when it throws.
    void each_row(const char* sql, std::initializer_list<value> values, const std::function<void(row)>& take);
    /// Keeps all that `work` does, or none of it when it throws.
    void transaction(const std::function<void()>& work);

    /// The bytes of a text or blob cell, counted without reading them; nothing for a number or a null.
    std::optional<std::int64_t> size_of(const char* table, const char* column, std::int64_t row_id);
    /// Hands the bytes of a text or blob cell to `take` in pieces of at most `piece` bytes, so that a cell of any
    /// size is read in little memory.
    void read_in_pieces(const char* table, const char* column, std::int64_t row_id, std::int64_t piece,
                        const std::function<void(std::string_view)>& take);

private:
    database(const std::filesystem::path& file, bool damaged);
    [[noreturn]] void fail() const;

    std::string m_file;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_connection;
};

}  // namespace dw
