#pragma once

#include <cstdint>
#include <vector>

namespace rotfang {

/// Where a signed-in run sends the cloud copy: the saved-games store opens its slot and uploads.
class CloudSaveUploader {
public:
    virtual ~CloudSaveUploader() = default;
    /// Failures stay with the store; the caller learns nothing of them.
    virtual void Upload(std::vector<std::uint8_t> recordText, double playedDays) = 0;
};

/// The cloud copy of the player's record. Until the game-services sign-in completes it does nothing.
class CloudSaveController {
public:
    /// Set by the sign-in once it has completed; the uploader must outlive the run's use of it.
    static void SetSignedIn(CloudSaveUploader& uploader);
    static bool IsInit();

    /// Returns at once. When signed in, uploads the record's stored text, with a played time of its save
    /// version in days; otherwise does nothing.
    static void SaveGame();
};

}  // namespace rotfang
