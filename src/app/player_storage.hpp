#pragma once

#include "engine/platform/data_folder.hpp"
#include "engine/platform/sqlite_settings_store.hpp"

#include <filesystem>
#include <memory>
#include <optional>

namespace rotfang {

/// This install's data folder, locked for the run, and the settings store in it. Opening it makes the
/// store the one that the run's stored settings use.
class PlayerStorage {
public:
    /// The given folder, or the XDG one when none is given. Throws StorageError.
    explicit PlayerStorage(const std::optional<std::filesystem::path>& dataDir);
    PlayerStorage(const PlayerStorage&) = delete;
    PlayerStorage& operator=(const PlayerStorage&) = delete;

    const std::filesystem::path& Folder() const { return _folder.Path(); }
    SettingsStore& Store() { return *_store; }

    /// Hands the store to the running application's stored settings.
    void UseForRun();

private:
    DataFolder _folder;
    std::unique_ptr<SqliteSettingsStore> _store;
};

}  // namespace rotfang
