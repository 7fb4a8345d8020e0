#include "platform/store/database.h"

#include <fmt/format.h>
#include <sqlite3.h>

namespace dw {

database::database(const std::filesystem::path& file) : m_file(file.string()), m_connection(nullptr, sqlite3_close) {
    sqlite3* connection = nullptr;
    const int status = sqlite3_open(file.c_str(), &connection);
    m_connection.reset(connection);
    if (status != SQLITE_OK) fail();
    // One process to a file: the log's index then lies in our memory, not in a shared mapping, whose pages would kill
    // the process with a bus error if the disk turned read-only.
    query("PRAGMA locking_mode = EXCLUSIVE");
    query("PRAGMA journal_mode = WAL");
    query("PRAGMA synchronous = FULL");
    query("PRAGMA secure_delete = ON");
}

std::vector<database::row> database::query(const char* sql, std::initializer_list<value> values) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_connection.get(), sql, -1, &statement, nullptr) != SQLITE_OK) fail();
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> cleanup(statement, sqlite3_finalize);

    int place = 0;
    for (const value& each : values) {
        const auto* text = std::get_if<std::string>(&each);
        const int status =
            text ? sqlite3_bind_text64(statement, ++place, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8)
                 : sqlite3_bind_int64(statement, ++place, std::get<std::int64_t>(each));
        if (status != SQLITE_OK) fail();
    }

    std::vector<row> rows;
    for (int status; (status = sqlite3_step(statement)) != SQLITE_DONE;) {
        if (status != SQLITE_ROW) fail();
        row& cells = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            cells.emplace_back(std::string_view(bytes, sqlite3_column_bytes(statement, column)));
        }
    }
    return rows;
}

void database::transaction(const std::function<void()>& work) {
    query("BEGIN IMMEDIATE");
    try {
        work();
        query("COMMIT");
    } catch (...) {
        sqlite3_exec(m_connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void database::fail() const {
    throw std::runtime_error(fmt::format("{}: {}", m_file, sqlite3_errmsg(m_connection.get())));
}

}  // namespace dw
