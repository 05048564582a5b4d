/*
 * Wraps SQLite's C interface so that destructors release the handles and error codes become
 * SqliteFailure exceptions. A connection prepares statements; a caller binds values, steps through
 * the rows, reads columns of the current one, and resets the statement to run it again. A
 * statement keeps a plain pointer to its connection, so the connection has to outlive it.
 */
#include "engine/platform/sqlite_database.hpp"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstring>
#include <utility>

namespace rotfang {

namespace {

constexpr int BusyTimeoutMs = 2000;

}  // namespace

// The mask drops SQLite's extended bits: 778, a failed write, is 10 | 3 << 8 and gives 10,
// SQLITE_IOERR. The failure has to be built before anything is finalised or closed, since the
// message belongs to the connection's latest call.
SqliteFailure MakeSqliteFailure(sqlite3* database, int code) {
    const int primary = code & 0xff;
    if (primary == SQLITE_FULL) {
        return SqliteFailure(primary, "the disk is full");
    }
    std::string reason = database == nullptr ? sqlite3_errstr(code) : sqlite3_errmsg(database);
    const int systemError = database == nullptr ? 0 : sqlite3_system_errno(database);
    if (systemError != 0) {
        reason += fmt::format(" ({})", std::strerror(systemError));
    }
    return SqliteFailure(primary, reason);
}

SqliteStatement::SqliteStatement(sqlite3* database, std::string_view sql) : _database(database) {
    const int result = sqlite3_prepare_v2(_database, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr);
    if (result != SQLITE_OK) {
        throw MakeSqliteFailure(_database, result);
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_statement);
}

// The source is left with null, which sqlite3_finalize ignores, so the handle is finalised once.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _database(other._database), _statement(std::exchange(other._statement, nullptr)) {}

SqliteStatement& SqliteStatement::Reset() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the view need only live until this
    // call returns.
    const int result =
        sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (result != SQLITE_OK) {
        throw MakeSqliteFailure(_database, result);
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t number) {
    const int result = sqlite3_bind_int64(_statement, index, number);
    if (result != SQLITE_OK) {
        throw MakeSqliteFailure(_database, result);
    }
    return *this;
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    throw MakeSqliteFailure(_database, result);
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

bool SqliteStatement::IsInteger(int column) const {
    return sqlite3_column_type(_statement, column) == SQLITE_INTEGER;
}

bool SqliteStatement::IsText(int column) const {
    return sqlite3_column_type(_statement, column) == SQLITE_TEXT;
}

std::int64_t SqliteStatement::Integer(int column) const {
    return sqlite3_column_int64(_statement, column);
}

std::string SqliteStatement::Text(int column) const {
    // The text is fetched before its size because fetching may convert the value, and the size
    // must be that of the converted text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    const int size = sqlite3_column_bytes(_statement, column);
    return text == nullptr ? std::string{} : std::string(text, static_cast<std::size_t>(size));
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
    const int result = sqlite3_open_v2(file.c_str(), &_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        // A failed open usually still yields a handle. The message is read from it before closing,
        // and closing is done here because a constructor that throws never reaches the destructor.
        const SqliteFailure failure = MakeSqliteFailure(_database, result);
        sqlite3_close(_database);
        throw failure;
    }
    sqlite3_extended_result_codes(_database, 1);
    sqlite3_busy_timeout(_database, BusyTimeoutMs);
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(_database);
}

void SqliteDatabase::Execute(std::string_view sql) {
    std::string_view rest = sql;
    while (!rest.empty()) {
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        // Each pass compiles one statement and tail points behind it. In "A;B;" the second pass
        // starts at B; a remainder of only spaces or comments compiles to null and ends the loop.
        int result = sqlite3_prepare_v2(_database, rest.data(), static_cast<int>(rest.size()), &statement, &tail);
        if (result != SQLITE_OK) {
            throw MakeSqliteFailure(_database, result);
        }
        if (statement == nullptr) {
            break;
        }
        do {
            result = sqlite3_step(statement);
        } while (result == SQLITE_ROW);
        if (result != SQLITE_DONE) {
            const SqliteFailure failure = MakeSqliteFailure(_database, result);
            sqlite3_finalize(statement);
            throw failure;
        }
        sqlite3_finalize(statement);
        rest.remove_prefix(static_cast<std::size_t>(tail - rest.data()));
    }
}

std::optional<std::string> SqliteDatabase::Query(std::string_view sql) {
    SqliteStatement statement = Prepare(sql);
    if (!statement.Step()) {
        return std::nullopt;
    }
    return statement.Text(0);
}

bool SqliteDatabase::IsReadOnly() const {
    return sqlite3_db_readonly(_database, "main") == 1;
}

void SqliteDatabase::RollBackAfterFailure() noexcept {
    // Some errors make SQLite roll back by itself; autocommit is then on again and a second
    // ROLLBACK would itself fail.
    if (sqlite3_get_autocommit(_database) == 0) {
        sqlite3_exec(_database, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

}  // namespace rotfang
