#pragma once

#include "engine/platform/settings_store.hpp"

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace rotfang {

class SqliteDatabase;
class SqliteStatement;

/// The settings store of the desktop game: the file settings.db in the data folder, with one row per key in
/// the table `settings(key, value)`. Values are read once at opening and then served from memory; a flush
/// writes the changes since the last one in a single transaction, so that a process killed during a flush
/// leaves either the old values or the new on disk.
class SqliteSettingsStore final : public SettingsStore {
public:
    static constexpr std::string_view FileName = "settings.db";

    /// Opens or creates settings.db in `folder`. A file that is not a sound database is renamed to
    /// settings.db.damaged-<time>, an error is logged and a fresh store is started. Throws StorageError when
    /// the store can neither be opened nor started afresh.
    explicit SqliteSettingsStore(const std::filesystem::path& folder);
    /// Flushes what is left.
    ~SqliteSettingsStore() override;

    bool Flush() override;

protected:
    void Changed(const std::string& key) override;

private:
    void OpenAndLoad();
    std::filesystem::path SetAsideDamagedFile() const;

    std::filesystem::path _file;
    std::unique_ptr<SqliteDatabase> _database;
    std::unique_ptr<SqliteStatement> _write;
    std::unique_ptr<SqliteStatement> _delete;
    std::set<std::string, std::less<>> _unsaved;
};

}  // namespace rotfang
