/*
 * Opens the data folder before the settings store at its path; member order keeps the folder until
 * the store is gone.
 */
#include "app/player_storage.hpp"

#include "toolkit/settings/player_prefs.hpp"

namespace rotfang {

PlayerStorage::PlayerStorage(const std::optional<std::filesystem::path>& dataDir)
    : _folder(DataFolder::Open(dataDir)), _store(std::make_unique<SqliteSettingsStore>(_folder.Path())) {}

void PlayerStorage::UseForRun() {
    PlayerPrefs::Use(*_store);
}

}  // namespace rotfang
