/*
 * Timeline clips that drive the tutorial: dialogue lines, fights and zombie spawns. Dialogue and
 * fight clips act once, guarded by _clipPlayed, and at their end either let the script run on or
 * send it back to their own start with LoopUntilInput. The loop state lives in
 * TutorialRoomController, so a dialogue clip is freed by the tap that reaches ResumeTimeline
 * there. Spawned zombies are made busy for a very long time, which WakeUpAllZombies later clears.
 */
#include "missions/tutorial/tutorial_clips.hpp"

#include "enemies/units/enemy.hpp"
#include "engine/animation/timeline_player.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "mission_ui/sound/game_sound_controller.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/rooms/room_enemy_cluster_definition.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/tutorial/tutorial_room_controller.hpp"
#include "toolkit/sound/sound_manager.hpp"

namespace rotfang {

namespace {

void TransitionSound(bool isClear) {
    if (GameSoundController* sound = GameSoundController::Instance()) {
        sound->TransitionToSnapshotManually(isClear);
    }
}

// Without an enemy controller the answer is true, so a fight clip ends rather than looping for
// good. Empty references are skipped, and an empty list gives true as well.
bool NoLiveEnemies() {
    const RoomEnemyController* enemies = RoomEnemyController::Instance();
    if (enemies == nullptr) {
        return true;
    }
    return std::ranges::none_of(enemies->LiveEnemies(), [](const Ref<Enemy>& enemy) { return bool(enemy); });
}

}  // namespace

void DialogueBehaviour::Describe(Fields<DialogueBehaviour>& fields) {
    fields.Add("characterName", &DialogueBehaviour::_characterName);
    fields.Required("line", &DialogueBehaviour::_dialogueLine);
    fields.Add("audio", &DialogueBehaviour::_audio);
}

void DialogueBehaviour::OnClipStart(const ClipFrame&) {
    if (_clipPlayed) {
        return;
    }
    if (TutorialRoomController* tutorial = TutorialRoomController::Instance()) {
        // Set before the line is shown, so that markers passed inside the clip are held back by
        // OnNotify until the script is resumed.
        tutorial->SetLooping(true);
    }
}

void DialogueBehaviour::OnClipFrame(const ClipFrame& frame) {
    TutorialRoomController* tutorial = TutorialRoomController::Instance();
    // While the weight is 0 or the controller is missing the clip is not marked as played, so a
    // later frame tries again.
    if (_clipPlayed || frame.weight <= 0 || tutorial == nullptr) {
        return;
    }
    tutorial->SetDialogue(_characterName, _dialogueLine);
    if (_audio) {
        if (SoundManager* sound = SoundManager::Instance()) {
            PlayAudioRequest request(_audio.Get(), TutorialAudioVolume);
            sound->Play2DClip(request);
        }
    }
    _clipPlayed = true;
}

void DialogueBehaviour::OnClipStop(const ClipFrame& frame) {
    TutorialRoomController* tutorial = TutorialRoomController::Instance();
    if (!frame.isPlaying || tutorial == nullptr) {
        return;
    }
    // SetDialogue arms the loop and ResumeTimeline releases it. For a clip from 12 to 15, reaching
    // 15 without a tap jumps back to 12; after the tap the script runs past 15.
    if (!tutorial->StopActiveLoops() && _clipPlayed) {
        tutorial->LoopUntilInput(Owner().start);
    }
}

void KillAllZombiesBehaviour::OnClipFrame(const ClipFrame& frame) {
    TutorialRoomController* tutorial = TutorialRoomController::Instance();
    if (_clipPlayed || frame.weight <= 0 || tutorial == nullptr) {
        return;
    }
    _clipPlayed = true;
    tutorial->SetLooping(true);
    tutorial->SetPlayerActive(true);
    TransitionSound(false);
    tutorial->WakeUpAllZombies();
}

void KillAllZombiesBehaviour::OnClipStop(const ClipFrame& frame) {
    TutorialRoomController* tutorial = TutorialRoomController::Instance();
    if (!frame.isPlaying || tutorial == nullptr) {
        return;
    }
    // Looked at only when the clip ends, so the script moves on at the first clip end after the
    // last enemy is gone, not at the moment it dies.
    if (NoLiveEnemies()) {
        TransitionSound(true);
        tutorial->SetPlayerActive(false);
        tutorial->ResumeTimeline();
    } else {
        tutorial->LoopUntilInput(Owner().start);
    }
}

void SpawnZombiePlayable::Describe(Fields<SpawnZombiePlayable>& fields) {
    fields.Add("enemiesToSpawn", &SpawnZombiePlayable::_enemiesToSpawn);
}

void SpawnZombiePlayable::OnClipFrame(const ClipFrame& frame) {
    if (_didSpawn || !frame.isPlaying) {
        return;
    }
    // Set before the lookup, so a missing cluster or room is logged once and not on each frame.
    _didSpawn = true;
    SceneObject* holder = _enemiesToSpawn.empty() ? frame.target : frame.player.GetSceneObject().Find(_enemiesToSpawn);
    const TutorialZombieCluster* group = holder != nullptr ? holder->GetComponent<TutorialZombieCluster>() : nullptr;
    const TutorialRoomController* tutorial = TutorialRoomController::Instance();
    RoomInstance* room = tutorial != nullptr ? tutorial->CurrentRoomInstance() : nullptr;
    if (group == nullptr || room == nullptr) {
        Log::Error("A spawn clip of {} finds no zombie cluster at '{}' or no room", frame.player.ToString(),
                   _enemiesToSpawn);
        return;
    }
    for (RoomEnemyClusterDefinition* cluster : group->Clusters()) {
        ClusterSpawnSequence sequence = cluster->SpawnEnemies(*room);
        while (SceneObject* made = sequence.Next()) {
            Enemy* enemy = made->GetComponent<Enemy>();
            // A cluster may yield objects that are not enemies; they stay as they were made, and
            // the loop goes on to the next.
            if (enemy == nullptr) {
                continue;
            }
            enemy->Emerge();
            enemy->StatController().ModifyStat(StatType::MovementSpeed, MovementSpeedChange);
            enemy->StatController().ModifyStat(StatType::AttackSpeed, AttackSpeedChange);
            enemy->SetBusy(SleepTime);
        }
    }
}

std::vector<RoomEnemyClusterDefinition*> TutorialZombieCluster::Clusters() const {
    return GetSceneObject().GetComponentsInChildren<RoomEnemyClusterDefinition>(true);
}

}  // namespace rotfang
