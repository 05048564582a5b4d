#pragma once

#include "engine/platform/services/saved_games_store.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace rotfang {

/// Where a signed-in run sends the cloud copy: the saved-games store opens its slot and uploads.
class CloudSaveUploader {
public:
    virtual ~CloudSaveUploader() = default;
    /// Failures stay with the store; the caller learns nothing of them.
    virtual void Upload(std::vector<std::uint8_t> recordText, double playedDays) = 0;
};

/// The cloud copy of the player's record, in one slot of the saved-games store. At boot it signs in and
/// reads the slot, and the record's owner decides whether that copy replaces the local record; when it
/// does not, the local record is uploaded. Afterwards every full save uploads the record again.
class CloudSaveController {
public:
    static constexpr std::string_view SaveName = "Rotfang_GPG_Save_V1.0";

    /// Signs in to the store and reads the slot; the answers come in later frames. The store must outlive
    /// the run's use of it.
    static void SetupCloudSave(SavedGamesStore& store);
    /// True from the start of the sign-in until the boot read has ended.
    static bool IsConnecting();

    /// Set by the sign-in once it has completed; the uploader must outlive the run's use of it.
    static void SetSignedIn(CloudSaveUploader& uploader);
    static bool IsInit();

    /// Returns at once. When signed in, uploads the record's stored text, with a played time of its save
    /// version in days; otherwise does nothing.
    static void SaveGame();
};

/// Uploads into a saved-games store. A copy that the boot read could not use, or that was further on than
/// the local record, is kept beside the slot by the first upload that replaces it.
class StoreUploader final : public CloudSaveUploader {
public:
    explicit StoreUploader(SavedGamesStore& store) : _store(store) {}
    void Upload(std::vector<std::uint8_t> recordText, double playedDays) override;
    void KeepCopyOnNextUpload() { _keepPrevious = true; }

private:
    SavedGamesStore& _store;
    bool _keepPrevious = false;
};

}  // namespace rotfang
