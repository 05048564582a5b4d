/*
 * Signs in to the saved-games store, reads the cloud slot once at boot, and settles whether that
 * copy or the local record wins. The sign-in answer installs the uploader before it asks for the
 * slot, so the read's handler can already upload through `SaveGame`. Later saves take the same
 * path. All steps share one run-long state, because the answers arrive after the calls that asked
 * for them have returned.
 */
#include "services/cloud/cloud_save_controller.hpp"

#include "data/record/player_state_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/core/run_long.hpp"
#include "toolkit/settings/json_util.hpp"

#include <memory>

namespace rotfang {

namespace {

struct SignIn {
    // Points at the uploader in use, and stays null until sign-in succeeds; `own` holds the one
    // made for the store.
    CloudSaveUploader* uploader = nullptr;
    std::unique_ptr<StoreUploader> own;
    bool connecting = false;
    bool abandoned = false;
    bool adopted = false;
};

SignIn& Get() {
    return RunLong<SignIn>();
}

/// The cloud copy read without a word: none when it is not a record.
std::optional<PlayerState> QuietlyRead(const std::vector<std::uint8_t>& data) {
    try {
        std::optional<PlayerState> cloud(std::in_place);
        JsonUtil::PopulateObject(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), *cloud);
        return cloud;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// Whether a copy that was not adopted is further on than the local record (and was refused only for having
/// fewer saves).
bool FurtherOn(const PlayerState& cloud) {
    // The world decides first and the boss only breaks a tie: cloud world 3, boss 1 beats local
    // world 2, boss 5, while equal progress gives false.
    const PlayerState& local = PlayerStateController::GetState();
    return cloud.CurrentWorld > local.CurrentWorld ||
           (cloud.CurrentWorld == local.CurrentWorld && cloud.CurrentBoss() > local.CurrentBoss());
}

void OnBootRead(std::optional<SavedGamesStore::Slot> slot) {
    SignIn& state = Get();
    // Cleared before any branch, so each outcome, including a failed read, ends the wait that
    // `IsConnecting` reports.
    state.connecting = false;
    if (state.abandoned) {
        // The boot went on with the local record; the late copy must not replace it under the running game.
        Log::Warning("The cloud copy of the record arrived after the boot stopped waiting; it is kept beside the slot");
        state.own->KeepCopyOnNextUpload();
        return;
    }
    if (!slot) {
        // Unread, the copy may hold progress: the next upload keeps it first.
        Log::Warning("The cloud copy of the record could not be read");
        state.own->KeepCopyOnNextUpload();
        return;
    }
    if (slot->data.empty()) {
        // A first start against this cloud: nothing there to lose or to warn of.
        Log::Info("The cloud slot is empty, saving local save to the cloud.");
        CloudSaveController::SaveGame();
        return;
    }
    const std::optional<PlayerState> cloud = QuietlyRead(slot->data);
    if (!cloud) {
        Log::Warning("The cloud copy of the record is not a record; it is kept beside the slot");
        state.own->KeepCopyOnNextUpload();
    } else if (PlayerStateController::TryReadRawBytesData(slot->data)) {
        // Returns without uploading, since the slot already holds what was just adopted.
        Log::Info("Adopted the cloud copy of the record");
        state.adopted = true;
        return;
    } else if (FurtherOn(*cloud)) {
        // The flag must be set before `SaveGame` below, because the upload consumes it as it
        // starts.
        state.own->KeepCopyOnNextUpload();
    }
    Log::Warning("Local save is more advanced than the cloud copy, saving local save to the cloud.");
    CloudSaveController::SaveGame();
}

}  // namespace

void CloudSaveController::SetupCloudSave(SavedGamesStore& store) {
    SignIn& state = Get();
    state.own = std::make_unique<StoreUploader>(store);
    state.connecting = true;
    state.abandoned = false;
    state.adopted = false;
    // The answer looks the state up again instead of capturing it, but it does hold the store by
    // reference. If the boot stopped waiting meanwhile, sign-in still completes and later saves
    // still upload; just the adoption is ruled out.
    store.SignIn([&store](bool signedIn) {
        SignIn& state = Get();
        if (!signedIn) {
            state.connecting = false;
            Log::Info("Cloud saving is off: sign-in refused");
            return;
        }
        SetSignedIn(*state.own);
        store.Read(std::string(SaveName), &OnBootRead);
    });
}

bool CloudSaveController::IsConnecting() {
    return Get().connecting;
}

// Does nothing once the read has ended, so a copy already adopted stays adopted.
void CloudSaveController::AbandonBootRead() {
    SignIn& state = Get();
    if (state.connecting) {
        state.connecting = false;
        state.abandoned = true;
    }
}

bool CloudSaveController::AdoptedBootCopy() {
    return Get().adopted;
}

void CloudSaveController::SetSignedIn(CloudSaveUploader& uploader) {
    Get().uploader = &uploader;
}

bool CloudSaveController::IsInit() {
    return Get().uploader != nullptr;
}

void CloudSaveController::SaveGame() {
    CloudSaveUploader* uploader = Get().uploader;
    if (uploader == nullptr) {
        return;
    }
    // The save count stands in for the played time: a record at save version 42 is uploaded as 42
    // days.
    const double playedDays = PlayerStateController::GetState().SaveVersion;
    uploader->Upload(PlayerStateController::GetRawDataAsByteArray(), playedDays);
}

void StoreUploader::Upload(std::vector<std::uint8_t> recordText, double playedDays) {
    // Takes the request and clears it in one step, so a single commit carries it.
    const bool keep = std::exchange(_keepPrevious, false);
    _store.Commit(std::string(CloudSaveController::SaveName), {std::move(recordText), playedDays}, keep,
                  [this, keep](bool written) {
                      if (written) {
                          Log::Info("Saved state to the cloud");
                      } else {
                          Log::Error("Could not save state to the cloud");
                          // A failed commit puts its request back. The "or" also preserves a
                          // request made while the commit was under way, even if this one carried
                          // none.
                          _keepPrevious = _keepPrevious || keep;
                      }
                  });
}

}  // namespace rotfang
