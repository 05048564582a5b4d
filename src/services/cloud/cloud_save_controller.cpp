#include "services/cloud/cloud_save_controller.hpp"

#include "data/record/player_state_controller.hpp"
#include "engine/core/run_long.hpp"

namespace rotfang {

namespace {

struct SignIn {
    CloudSaveUploader* uploader = nullptr;
};

}  // namespace

void CloudSaveController::SetSignedIn(CloudSaveUploader& uploader) {
    RunLong<SignIn>().uploader = &uploader;
}

bool CloudSaveController::IsInit() {
    return RunLong<SignIn>().uploader != nullptr;
}

void CloudSaveController::SaveGame() {
    CloudSaveUploader* uploader = RunLong<SignIn>().uploader;
    if (uploader == nullptr) {
        return;
    }
    const double playedDays = PlayerStateController::GetState().SaveVersion;
    uploader->Upload(PlayerStateController::GetRawDataAsByteArray(), playedDays);
}

}  // namespace rotfang
