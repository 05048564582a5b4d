/*
 * Keeps the live player record in one run-long owner and moves it between memory, the local store
 * and the cloud. Whichever call comes first builds that owner, which loads the record and hooks
 * the automatic saves; later calls reach the same field. A catalogue has to be in use before then.
 * An adopted cloud copy replaces the stored text and drops the live record, so a reference from
 * GetState() must not be kept across an adoption.
 */
#include "data/record/player_state_controller.hpp"

#include "engine/core/log.hpp"
#include "engine/core/run_long.hpp"
#include "engine/scene/application.hpp"
#include "services/cloud/cloud_save_controller.hpp"
#include "toolkit/core/mono_helper.hpp"
#include "toolkit/settings/player_pref_field.hpp"

namespace rotfang {

namespace {

/// The stored field of the run and its automatic saves.
struct RecordOwner {
    RecordOwner() : state(std::string(PlayerStateController::ProgressPlayerPrefKey), &PlayerState::CreateDefaultState) {
        // Without a catalogue the repair would fail, and a sound record would be taken for a corrupted one.
        RecordCatalogue::Current();
        // Forces the load, so that the corruption check below has a result to look at.
        state.Value();
        if (state.IsLastLoadedValueCorrupted()) {
            state.Value()->SaveWasCorrupted = true;
        }

        QvMonoHelperConcrete& host = QvMonoHelper::HelperObject();
        host.ApplicationPause.Add([](bool) { PlayerStateController::Save(true); });
        host.ApplicationQuit.Add([] { PlayerStateController::Save(true); });
        Scenes().ActiveSceneChanged.Add([](Scene&, Scene&) { PlayerStateController::Save(true); });
    }

    ClassPlayerPrefField<PlayerState> state;
};

RecordOwner& Owner() {
    return RunLong<RecordOwner>();
}

}  // namespace

PlayerState& PlayerStateController::GetState() {
    return *Owner().state.Value();
}

void PlayerStateController::Save(bool localOnly) {
    Log::Info("Saving state");
    PlayerState& state = GetState();
    // Raised before the write, so the stored text carries the new number that
    // TryReadRawBytesData() later compares.
    state.SaveVersion = SaturatingAdd(state.SaveVersion, 1);
    Owner().state.SaveChanges();
    if (!localOnly) {
        // Comes after the local write, so GetRawDataAsByteArray() already gives the text of this
        // save.
        CloudSaveController::SaveGame();
    }
}

std::vector<std::uint8_t> PlayerStateController::GetRawDataAsByteArray() {
    const std::optional<std::string> text = Owner().state.RawData();
    if (!text) {
        return {};
    }
    return {text->begin(), text->end()};
}

bool PlayerStateController::TryReadRawBytesData(std::span<const std::uint8_t> rawData) {
    try {
        const std::string text(rawData.begin(), rawData.end());
        if (text.empty()) {
            return false;
        }
        const std::optional<PlayerState> cloud = JsonUtil::Deserialize<PlayerState>(text);
        if (!cloud) {
            return false;
        }

        const PlayerState& local = GetState();
        // Both tests must pass, and ties pass. Against a local version 10 at world 2, boss 1, a
        // cloud version 12 at world 3, boss 0 is accepted because a higher world outweighs the
        // boss; version 12 at world 2, boss 0 is refused, and so is version 9 at any world.
        const bool notBehindInSaves = cloud->SaveVersion >= local.SaveVersion;
        const bool notBehindInProgress =
            cloud->CurrentWorld > local.CurrentWorld ||
            (cloud->CurrentWorld == local.CurrentWorld && cloud->CurrentBoss() >= local.CurrentBoss());
        if (!notBehindInSaves || !notBehindInProgress) {
            return false;
        }

        // The field drops its record only when it took the text; a refused text leaves the local record.
        ClassPlayerPrefField<PlayerState>& field = Owner().state;
        field.SetRawData(text);
        return !field.HasValue();
    } catch (const std::exception& error) {
        Log::Warning("A cloud copy of the record could not be offered: {}", error.what());
        return false;
    }
}

}  // namespace rotfang
