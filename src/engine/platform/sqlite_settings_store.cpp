/*
 * Keeps the settings in an SQLite file while the base class serves them from memory. Opening
 * verifies the file, loads the readable rows and prepares the two statements that flushes reuse; a
 * damaged file is moved away and opening tried once more. From then on Changed collects the names
 * of altered keys, and Flush looks up their present values and writes them in one transaction. The
 * names are forgotten only after the commit, so a failed flush can be repeated.
 */
#include "engine/platform/sqlite_settings_store.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/sqlite_database.hpp"
#include "engine/platform/storage_error.hpp"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <system_error>

namespace rotfang {

namespace {

// The journal and the shared index travel with the file they belong to: a journal left beside a fresh store
// would be replayed into it.
constexpr std::string_view CompanionSuffixes[] = {"", "-wal", "-shm"};

bool IsDamage(const SqliteFailure& failure) {
    return failure.Code() == SQLITE_NOTADB || failure.Code() == SQLITE_CORRUPT;
}

bool FitsInt(std::int64_t number) {
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// The check's report runs over many lines; the log keeps the start of it on one.
std::string OneLine(std::string text) {
    constexpr std::size_t MaxLength = 160;
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.size() > MaxLength) {
        text.resize(MaxLength);
        text += "...";
    }
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    return std::filesystem::path{file.string() + std::string{suffix}};
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(const std::filesystem::path& folder) : _file(folder / FileName) {
    try {
        OpenAndLoad();
        return;
    } catch (const SqliteFailure& failure) {
        // Statements go before the connection, because sqlite3_close refuses while any of them is
        // unfinalised, and the file must be closed before it is renamed.
        _write.reset();
        _delete.reset();
        _database.reset();
        // Only damage leads to a fresh store. A locked or read-only file may hold good settings,
        // so it stays in place and the error goes to the caller.
        if (!IsDamage(failure)) {
            throw StorageError(fmt::format("Cannot open the settings store {}: {}", _file.string(), failure.what()));
        }
        const std::filesystem::path aside = SetAsideDamagedFile();
        Log::Error("The settings store {} is damaged ({}); it was set aside as {} and a fresh one started",
                   _file.string(), failure.what(), aside.filename().string());
    }

    try {
        OpenAndLoad();
    } catch (const SqliteFailure& failure) {
        throw StorageError(fmt::format("Cannot start a fresh settings store {}: {}", _file.string(), failure.what()));
    }
}

SqliteSettingsStore::~SqliteSettingsStore() {
    if (_database != nullptr) {
        Flush();
    }
}

void SqliteSettingsStore::OpenAndLoad() {
    _database = std::make_unique<SqliteDatabase>(_file);
    if (_database->IsReadOnly()) {
        throw SqliteFailure(SQLITE_READONLY, "the file is read-only");
    }

    const std::optional<std::string> check = _database->Query("PRAGMA integrity_check");
    // A check that returns no row differs from "ok" as well, so it too counts as damage.
    if (check != "ok") {
        throw SqliteFailure(SQLITE_CORRUPT, fmt::format("its integrity check fails: {}", OneLine(check.value_or(""))));
    }
    _database->Execute(
        "PRAGMA journal_mode = WAL;"
        "PRAGMA synchronous = FULL;"
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value);");

    Values values;
    SqliteStatement rows = _database->Prepare("SELECT key, value FROM settings");
    while (rows.Step()) {
        std::string key = rows.Text(0);
        // An integer beyond int, such as 3000000000 where int has 32 bits, falls through to the
        // warning rather than being cut down. Its row stays in the table but the key reads as
        // absent.
        if (rows.IsInteger(1) && FitsInt(rows.Integer(1))) {
            values.emplace(std::move(key), static_cast<int>(rows.Integer(1)));
        } else if (rows.IsText(1)) {
            values.emplace(std::move(key), rows.Text(1));
        } else {
            Log::Warning("The settings store {} holds a value of an unknown kind under \"{}\"; it is left as it is",
                         _file.string(), key);
        }
    }
    Load(std::move(values));

    _write = std::make_unique<SqliteStatement>(_database->Prepare(
        "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"));
    _delete = std::make_unique<SqliteStatement>(_database->Prepare("DELETE FROM settings WHERE key = ?1"));
}

std::filesystem::path SqliteSettingsStore::SetAsideDamagedFile() const {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::string stamp = fmt::format("{:%Y%m%dT%H%M%SZ}", now);

    std::filesystem::path aside = WithSuffix(_file, ".damaged-" + stamp);
    // The stamp has whole seconds, so a second file set aside within the same second gets -2 at
    // the end, the next -3.
    for (int attempt = 2; std::filesystem::exists(aside); attempt++) {
        aside = WithSuffix(_file, fmt::format(".damaged-{}-{}", stamp, attempt));
    }

    for (const std::string_view suffix : CompanionSuffixes) {
        const std::filesystem::path from = WithSuffix(_file, suffix);
        std::error_code error;
        if (!std::filesystem::exists(from, error)) {
            continue;
        }
        // The suffix comes after the new name, so for a stamp T settings.db-wal becomes
        // settings.db.damaged-T-wal and still matches its database.
        std::filesystem::rename(from, WithSuffix(aside, suffix), error);
        if (error) {
            throw StorageError(fmt::format("The settings store {} is damaged and cannot be set aside: {}",
                                           _file.string(), error.message()));
        }
    }
    return aside;
}

bool SqliteSettingsStore::Flush() {
    if (_unsaved.empty()) {
        return true;
    }

    try {
        // IMMEDIATE takes the write lock at the start, so a competing writer shows up here, after
        // the busy timeout, and not halfway through the changes.
        _database->Execute("BEGIN IMMEDIATE");
        for (const std::string& key : _unsaved) {
            const auto found = AllValues().find(key);
            // A key missing from memory was deleted. If it was also added since the last flush,
            // the DELETE matches no row and does no harm.
            if (found == AllValues().end()) {
                _delete->Reset().Bind(1, key).Run();
                continue;
            }
            _write->Reset().Bind(1, key);
            if (const int* number = std::get_if<int>(&found->second)) {
                _write->Bind(2, std::int64_t{*number});
            } else {
                _write->Bind(2, std::get<std::string>(found->second));
            }
            _write->Run();
        }
        _database->Execute("COMMIT");
    } catch (const SqliteFailure& failure) {
        // Resetting ends a statement that failed midway and drops its bound values, so that
        // neither is still running when the transaction is rolled back.
        _write->Reset();
        _delete->Reset();
        _database->RollBackAfterFailure();
        Log::Error("Could not save the settings to {}: {}. The changes are kept and saved at the next flush",
                   _file.string(), failure.what());
        return false;
    }

    _unsaved.clear();
    return true;
}

void SqliteSettingsStore::Changed(const std::string& key) {
    _unsaved.insert(key);
}

}  // namespace rotfang
