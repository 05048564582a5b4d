/*
 * Feeds zombies into the current room for a scripted fight and resumes the tutorial's timeline
 * when the fight has lasted long enough. `AwakeTheHorde` strengthens the player and starts the
 * `Horde` loop, which calls `SpawnCluster` whenever `_liveZombies` is below the target; deaths
 * lower that count again. `Done` wakes the sleepers and starts the countdown to `Progress`, while
 * the loop keeps spawning.
 */
#include "missions/tutorial/horde_controller.hpp"

#include "combat/health/damageable.hpp"
#include "combat/units/player.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/scene_object.hpp"
#include "mission_ui/sound/game_sound_controller.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/rooms/room_enemy_cluster_definition.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_provider.hpp"
#include "missions/tutorial/tutorial_room_controller.hpp"

namespace rotfang {

void HordeController::Describe(Fields<HordeController>& fields) {
    fields.Required("enemyClusters", &HordeController::_enemyClusters);
    fields.Add("targetLiveZombies", &HordeController::_targetLiveZombies);
    fields.Add("minSpawnDelay", &HordeController::_minSpawnDelay);
    fields.Add("maxSpawnDelay", &HordeController::_maxSpawnDelay);
    fields.Add("totalAwakeTime", &HordeController::_totalAwakeTime);
    fields.Add("receivedDamageFactor", &HordeController::_receivedDamageFactor);
    fields.Method("AwakeTheHorde", &HordeController::AwakeTheHorde);
    fields.Method("Done", &HordeController::Done);
    fields.Method("Progress", &HordeController::Progress);
}

void HordeController::AwakeTheHorde() {
    if (_didAwakeHorde) {
        return;
    }
    // Set first, so that a repeated call can't add the stat changes again or start a second loop.
    _didAwakeHorde = true;
    if (Player* player = Player::Instance()) {
        UnitStatController& stats = player->StatController();
        stats.ModifyStat(StatType::AttackPower, AttackPowerBonus);
        // The damage entry multiplies by this stat, so taking a share of the damage means scaling it down.
        const float received = stats.GetStatModifier(StatType::ReceivedDamage);
        // `ModifyStat` takes a change, not a new value, so the wanted value has the current one
        // subtracted. At 1.5 with a factor of 0.8 the change is 1.2 - 1.5 = -0.3, which leaves
        // 1.2.
        stats.ModifyStat(StatType::ReceivedDamage, received * _receivedDamageFactor - received);
    }
    StartRoutine(Horde());
}

Routine HordeController::Horde() {
    if (GameSoundController* sound = GameSoundController::Instance()) {
        sound->TransitionToSnapshotManually(false);
    }
    // The index below is taken modulo the number of clusters, which must not be zero.
    if (_enemyClusters.empty()) {
        Log::Error("{} has no clusters to send", GetSceneObject().Name());
        co_return;
    }
    size_t index = 0;
    while (true) {
        // Clusters come whole, so the crowd can pass the target: with 7 alive of 8, a cluster of 4
        // makes 11, and nothing more comes until fewer than 8 are left.
        if (_liveZombies < _targetLiveZombies) {
            if (RoomEnemyClusterDefinition* cluster = _enemyClusters[index % _enemyClusters.size()].Get()) {
                SpawnCluster(*cluster);
            }
            // Moves on and waits even when the cluster's reference is empty, so one missing
            // cluster neither blocks the others nor makes the loop spin.
            index += 1;
            co_yield Seconds{SharedRandom().Range(_minSpawnDelay, _maxSpawnDelay)};
        } else {
            co_yield Seconds{FullCrowdPoll};
        }
    }
}

void HordeController::SpawnCluster(RoomEnemyClusterDefinition& cluster) {
    RoomInstance* room = RoomProvider::CurrentRoom();
    if (room == nullptr) {
        return;
    }
    ClusterSpawnSequence sequence = cluster.SpawnEnemies(*room);
    while (SceneObject* made = sequence.Next()) {
        Enemy* enemy = made->GetComponent<Enemy>();
        if (enemy == nullptr) {
            continue;
        }
        enemy->Emerge();
        enemy->SetBusy(_isReady ? 0 : SleepTime);
        enemy->StatController().ModifyStat(StatType::MovementSpeed, MovementSpeedChange);
        _liveZombies += 1;
        if (Damageable* health = enemy->GetDamageable()) {
            health->Died.Add(this, [this](Damageable&) { _liveZombies -= 1; });
        }
    }
}

void HordeController::Done() {
    // Set before the waking, so that zombies spawned from now on are no longer put to sleep.
    _isReady = true;
    if (const RoomEnemyController* enemies = RoomEnemyController::Instance()) {
        // The horde keeps a count but no list of its zombies, so the waking goes through the
        // room's live enemies, whoever spawned them.
        for (const Ref<Enemy>& enemy : enemies->LiveEnemies()) {
            if (Enemy* live = enemy.Get()) {
                live->SetBusy(0);
            }
        }
    }
    StartRoutine(ProgressAfter(_totalAwakeTime));
}

Routine HordeController::ProgressAfter(float seconds) {
    co_yield Seconds{seconds};
    Progress();
}

void HordeController::Progress() {
    if (TutorialRoomController* tutorial = TutorialRoomController::Instance()) {
        tutorial->ResumeTimeline();
    }
}

}  // namespace rotfang
