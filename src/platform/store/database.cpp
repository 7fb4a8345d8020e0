/*
 * Wraps one SQLite connection: opening, queries, transactions, a check for damage and reading
 * large cells in pieces. Statements go through each_row(), which binds the values, steps through
 * the result and hands over each row as text; query() merely collects those rows. Errors end in
 * fail(), which tells a damaged file from other trouble by the type it throws.
 */
#include "platform/store/database.h"

#include <fmt/format.h>
#include <sqlite3.h>

namespace dw {

database::database(const std::filesystem::path& file) : database(file, false) {}

std::unique_ptr<database> database::open_damaged(const std::filesystem::path& file) {
    return std::unique_ptr<database>(new database(file, true));
}

database::database(const std::filesystem::path& file, bool damaged)
    : m_file(file.string()), m_connection(nullptr, sqlite3_close) {
    sqlite3* connection = nullptr;
    const int status = sqlite3_open(file.c_str(), &connection);
    // Taken over before the status is looked at, since SQLite usually gives a connection even when
    // opening fails; it must be closed, and fail() reads the message from it.
    m_connection.reset(connection);
    if (status != SQLITE_OK) fail();
    if (damaged) {
        // With this setting SQLite puts up with a schema it cannot fully parse, so the readable
        // tables stay within reach. The next setting bars changes to the file, and the journal
        // settings below are left out.
        query("PRAGMA writable_schema = ON");
        query("PRAGMA query_only = ON");
        return;
    }
    // One process to a file: the log's index then lies in our memory, not in a shared mapping, whose pages would kill
    // the process with a bus error if the disk turned read-only.
    query("PRAGMA locking_mode = EXCLUSIVE");
    query("PRAGMA journal_mode = WAL");
    // Syncs the log at every commit, so that a finished transaction outlasts a power cut.
    query("PRAGMA synchronous = FULL");
    // Overwrites deleted content with zeros instead of leaving it in free pages.
    query("PRAGMA secure_delete = ON");
}

std::vector<database::row> database::query(const char* sql, std::initializer_list<value> values) {
    std::vector<row> rows;
    each_row(sql, values, [&](row cells) { rows.push_back(std::move(cells)); });
    return rows;
}

void database::each_row(const char* sql, std::initializer_list<value> values, const std::function<void(row)>& take) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_connection.get(), sql, -1, &statement, nullptr) != SQLITE_OK) fail();
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> cleanup(statement, sqlite3_finalize);

    int place = 0;
    for (const value& each : values) {
        const auto* text = std::get_if<std::string>(&each);
        // SQLite counts parameters from 1, hence the increment before use. SQLITE_STATIC means the
        // text is not copied, which holds because the values outlive the statement.
        const int status =
            text ? sqlite3_bind_text64(statement, ++place, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8)
                 : sqlite3_bind_int64(statement, ++place, std::get<std::int64_t>(each));
        if (status != SQLITE_OK) fail();
    }

    for (int status; (status = sqlite3_step(statement)) != SQLITE_DONE;) {
        if (status != SQLITE_ROW) fail();
        row cells;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            // The text is asked for before its length, since this call may convert the cell: the
            // integer 42 arrives as "42" with length 2. NULL gives no bytes and becomes an empty
            // text, the same as an empty string.
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            cells.emplace_back(std::string_view(bytes, sqlite3_column_bytes(statement, column)));
        }
        take(std::move(cells));
    }
}

void database::transaction(const std::function<void()>& work) {
    // Takes the write lock at the start, not at the first write. It stands outside the try block,
    // so a failed BEGIN rolls nothing back here; a nested call fails at this line, and the outer
    // one then rolls back.
    query("BEGIN IMMEDIATE");
    try {
        work();
        query("COMMIT");
    } catch (...) {
        // Called directly and its status ignored, so that a failing rollback cannot replace the
        // exception on its way out.
        sqlite3_exec(m_connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void database::check_pages() {
    // Asks for one finding at most: a sound file answers with the single row "ok", a damaged one
    // with its first problem.
    const auto verdict = query("PRAGMA quick_check(1)");
    if (verdict.empty() || verdict.front().empty() || verdict.front().front() != "ok") {
        throw database_damaged(
            fmt::format("{}: {}", m_file, verdict.empty() || verdict.front().empty() ? "" : verdict.front().front()));
    }
}

std::optional<std::int64_t> database::size_of(const char* table, const char* column, std::int64_t row_id) {
    const auto kind = query(fmt::format("SELECT typeof({}) FROM {} WHERE rowid = ?", column, table).c_str(), {row_id});
    // A missing row, a NULL or a number has no size here; SQLite cannot open such cells as blobs.
    if (kind.empty() || (kind[0][0] != "text" && kind[0][0] != "blob")) return std::nullopt;
    sqlite3_blob* cell = nullptr;
    if (sqlite3_blob_open(m_connection.get(), "main", table, column, row_id, 0, &cell) != SQLITE_OK) {
        sqlite3_blob_close(cell);
        fail();
    }
    // Known without reading the content. For text it counts bytes, not characters.
    const std::int64_t bytes = sqlite3_blob_bytes(cell);
    sqlite3_blob_close(cell);
    return bytes;
}

void database::read_in_pieces(const char* table, const char* column, std::int64_t row_id, std::int64_t piece,
                              const std::function<void(std::string_view)>& take) {
    sqlite3_blob* opened = nullptr;
    const int status = sqlite3_blob_open(m_connection.get(), "main", table, column, row_id, 0, &opened);
    // Closes the cell on every way out, and only after fail() has read the error.
    const std::unique_ptr<sqlite3_blob, decltype(&sqlite3_blob_close)> cell(opened, sqlite3_blob_close);
    if (status != SQLITE_OK) fail();
    const std::int64_t bytes = sqlite3_blob_bytes(cell.get());
    std::string buffer;
    for (std::int64_t done = 0; done < bytes; done += std::ssize(buffer)) {
        // Ten bytes in pieces of 4 come as 4, 4 and 2. The piece must be above 0 for the loop to
        // advance, and an empty cell makes no call at all. The buffer is reused, so the view
        // passed on holds only during that call.
        buffer.resize(static_cast<std::size_t>(std::min(piece, bytes - done)));
        if (sqlite3_blob_read(cell.get(), buffer.data(), static_cast<int>(buffer.size()), static_cast<int>(done)) !=
            SQLITE_OK) {
            fail();
        }
        take(buffer);
    }
}

void database::fail() const {
    const std::string message = fmt::format("{}: {}", m_file, sqlite3_errmsg(m_connection.get()));
    const int status = sqlite3_errcode(m_connection.get());
    if (status == SQLITE_CORRUPT || status == SQLITE_NOTADB) throw database_damaged(message);
    throw std::runtime_error(message);
}

}  // namespace dw
