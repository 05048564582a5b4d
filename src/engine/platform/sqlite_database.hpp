#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace rotfang {

/// A failed SQLite call: its result code and a one-line reason, with the system's error where there is one.
class SqliteFailure : public std::runtime_error {
public:
    SqliteFailure(int code, const std::string& what) : std::runtime_error(what), _code(code) {}

    /// The primary result code (SQLITE_FULL, SQLITE_CORRUPT, ...), without the extended bits.
    int Code() const { return _code; }

private:
    int _code;
};

/// One prepared statement. Text is always bound, never spliced into the SQL.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* database, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    /// Clears the previous run and its bindings; parameters count from 1.
    SqliteStatement& Reset();
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, std::int64_t number);

    /// Steps once: true while there is a row to read. Throws SqliteFailure.
    bool Step();
    /// Steps until the statement is done.
    void Run();

    bool IsInteger(int column) const;
    bool IsText(int column) const;
    std::int64_t Integer(int column) const;
    std::string Text(int column) const;

private:
    sqlite3* _database;
    sqlite3_stmt* _statement = nullptr;
};

/// One connection to a database file.
class SqliteDatabase {
public:
    /// Opens the file for reading and writing, creating it when it is missing. Throws SqliteFailure.
    explicit SqliteDatabase(const std::filesystem::path& file);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    /// Runs statements that take no parameters, dropping any rows. Throws SqliteFailure.
    void Execute(std::string_view sql);
    /// The first column of the first row of a statement that takes no parameters.
    std::optional<std::string> Query(std::string_view sql);
    SqliteStatement Prepare(std::string_view sql) { return SqliteStatement{_database, sql}; }

    bool IsReadOnly() const;
    /// Rolls back an open transaction after a failure; a connection without one is left alone.
    void RollBackAfterFailure() noexcept;

private:
    sqlite3* _database = nullptr;
};

/// The failure for `code`, with the reason read from the connection (which may be null).
SqliteFailure MakeSqliteFailure(sqlite3* database, int code);

}  // namespace rotfang
