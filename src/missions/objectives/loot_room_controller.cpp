/*
 * Runs a sewer room from its generation to the last death. A new sewer room resets the counters
 * and fills a weighted draw with the world's eligible enemies, then waits for the player trigger.
 * StartSewerLevel starts the light and siren and gives each manhole an equal share to send up in a
 * routine of its own. These routines share the live count, which holds them back at the cap, while
 * each death lowers it and the remaining count; the last one clears the room. _enemies holds a
 * value only while waves may still be sent, and a room that can't be won is cleared through
 * GiveUp.
 */
#include "missions/objectives/loot_room_controller.hpp"

#include "combat/health/damageable.hpp"
#include "data/rarity/rarity_utility.hpp"
#include "enemies/special/special_enemies.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/render/light.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/template.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/mission_controller.hpp"
#include "missions/rooms/manhole_spawn.hpp"
#include "missions/rooms/player_world_collider.hpp"
#include "missions/rooms/preset_room_controller.hpp"
#include "missions/rooms/room_instance.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace rotfang {

namespace {

/// How often a held-back manhole looks again whether there is room for another enemy.
constexpr float CapPollTime = 0.2f;
constexpr int SirenLengths = 3;
constexpr float EmergeWaitFactor = 1.1f;
constexpr int FullTurnDegrees = 360;

// Applied to both the size of the wave and the cap on live enemies, so difficulty moves the two
// together.
int ScaledAmount(int baseAmount) {
    const GameDifficultyController* difficulty = GameDifficultyController::Instance();
    return difficulty != nullptr ? difficulty->GetEnemySpawnAmount(baseAmount) : baseAmount;
}

// Searches every loaded scene, not just the room's own objects, and leaves out manholes that are
// switched off or already destroyed.
std::vector<ManholeSpawn*> ActiveManholes() {
    std::vector<ManholeSpawn*> manholes;
    for (Scene* scene : Scenes().LoadedScenes()) {
        for (ManholeSpawn* manhole : scene->FindAll<ManholeSpawn>()) {
            if (manhole->GetSceneObject().ActiveInHierarchy() && !manhole->IsDestroyed()) {
                manholes.push_back(manhole);
            }
        }
    }
    return manholes;
}

}  // namespace

void LootRoomController::Describe(Fields<LootRoomController>& fields) {
    fields.Inherit<BaseRoomObjectiveController>();
    fields.Add("cameraLight", &LootRoomController::_cameraLight);
    fields.Add("alarmLightColor", &LootRoomController::_alarmLightColor);
    fields.Bounded("lightFlashDuration", &LootRoomController::_lightFlashDuration, 0.01f, 10.0f);
    fields.Add("sirenAudio", &LootRoomController::_sirenAudio);
    fields.Bounded("timeBeforeOpenManholes", &LootRoomController::_timeBeforeOpenManholes, 0.0f, 60.0f);
    fields.Bounded("enemyBaseCount", &LootRoomController::_enemyBaseCount, 1, 1000);
    fields.Bounded("initialDelayBetweenSpawns", &LootRoomController::_initialDelayBetweenSpawns, 0.0f, 60.0f);
    fields.Bounded("spawnDelayDecay", &LootRoomController::_spawnDelayDecay, 0.0f, 1.0f);
    fields.Bounded("baseMaxConcurrentLiveZombies", &LootRoomController::_baseMaxConcurrentLiveZombies, 1, 1000);
    fields.Bounded("rarityMultiplier", &LootRoomController::_rarityMultiplier, 1, RarityUtility::MaxFactor);
}

// Judges by the prototypes, so nothing is spawned to find out. A spawn rarity of 0 or less keeps
// an enemy out.
std::vector<Template*> LootRoomController::EligibleWaveEnemies(std::span<Template* const> enemies) {
    std::vector<Template*> eligible;
    for (Template* enemy : enemies) {
        const SceneObject& prototype = enemy->Prototype(ContentSystem::Current().Assets());
        const Enemy* unit = prototype.GetComponent<Enemy>();
        if (unit == nullptr || unit->SpawnRarity() <= 0) {
            continue;
        }
        // A split's copies would die uncounted and keep the room from ever adding up.
        if (prototype.GetComponentInChildren<EnemySplitOnDeath>(true) != nullptr ||
            prototype.GetComponentInChildren<RecursiveEnemySplitOnDeath>(true) != nullptr) {
            continue;
        }
        eligible.push_back(enemy);
    }
    return eligible;
}

void LootRoomController::Awake() {
    if (MissionController* mission = MissionController::Instance()) {
        mission->NewRoomFullyGenerated().Add(this, &LootRoomController::OnNewRoomFullyGenerated);
    }
}

void LootRoomController::OnNewRoomFullyGenerated(RoomInstance& room) {
    // Waves left running by a room that was skipped must not climb into the next one.
    for (RoutineId wave : _waves) {
        StopRoutine(wave);
    }
    _waves.clear();
    if (room.Data().type != RoomType::Sewer) {
        return;
    }
    _room = room;
    _didStart = false;
    _remainingEnemies = 0;
    _liveZombies = 0;
    // Starts an empty draw for this room, so that no enemy of an earlier world stays in it.
    _enemies.emplace();
    std::vector<Template*> world;
    if (PresetRoomController* rooms = PresetRoomController::Instance()) {
        world = rooms->GetWorldEnemies();
    }
    for (Template* enemy : EligibleWaveEnemies(world)) {
        // GetComponent needs no null check here: EligibleWaveEnemies lets through only prototypes
        // with an Enemy on them.
        const int rarity = enemy->Prototype(ContentSystem::Current().Assets()).GetComponent<Enemy>()->SpawnRarity();
        _enemies->AddChance({RarityUtility::GetRarityWeight(rarity, static_cast<float>(_rarityMultiplier)), enemy});
    }
    // The level is started before the checks below, as each failed check clears it through GiveUp.
    StartLevel();

    if (_enemies->CountChances() == 0) {
        GiveUp(NoEnemiesFault);
        return;
    }
    if (ActiveManholes().empty()) {
        GiveUp(NoManholesFault);
        return;
    }
    PlayerWorldCollider* trigger = room.GetSceneObject().GetComponentInChildren<PlayerWorldCollider>(true);
    if (trigger == nullptr) {
        // Without a trigger the player's entry can't be noticed, so the alarm starts right away
        // rather than never.
        Log::Error("{}", NoTriggerError);
        StartSewerLevel();
        return;
    }
    trigger->OnPlayerCollided.Add(this, &LootRoomController::StartSewerLevel);
}

void LootRoomController::GiveUp(const char* reason) {
    const std::string name = _room ? std::string(_room->GetSceneObject().Name()) : std::string("?");
    Log::Error("Sewer room '{}' can't send up a wave: {}; it counts as cleared", name, reason);
    // Emptying the draw also makes StartSewerLevel return early if it is called afterwards.
    _enemies.reset();
    ClearLevel();
}

void LootRoomController::StartSewerLevel() {
    // The waves belong to the room they were started for; a trigger that fires again adds none.
    if (_didStart || !_enemies || IsObjectiveClear()) {
        return;
    }
    _didStart = true;
    StartRoutine(LightFlash());
    StartRoutine(Siren());

    // Gathered afresh, as manholes may have been switched off or destroyed between the room's
    // generation and the player's entry.
    const std::vector<ManholeSpawn*> manholes = ActiveManholes();
    if (manholes.empty()) {
        GiveUp(NoManholesFault);
        return;
    }
    const int count = static_cast<int>(manholes.size());
    const int total = ScaledAmount(_enemyBaseCount);
    // More manholes than enemies would leave every share at 0 and the room unwinnable: each sends one.
    const int perManhole = std::max(total / count, 1);
    // Counts what will really be sent, 18 or 30 in those examples and not 20, since the room is
    // won when this number of deaths is reached.
    _remainingEnemies = count * perManhole;
    Log::Info("Spawning {} ({})", _remainingEnemies, total);
    for (ManholeSpawn* manhole : manholes) {
        _waves.push_back(StartRoutine(ManholeWaves(Ref<ManholeSpawn>(manhole), perManhole)));
    }
}

// One manhole's share, sent up one enemy at a time. The random waits keep the manholes out of
// step: with the default of 3 seconds each opens after 2.1 to 4.5 seconds, and its first enemy
// follows 0.75 to 2 seconds later at the earliest.
Routine LootRoomController::ManholeWaves(Ref<ManholeSpawn> manhole, int perManhole) {
    Random& random = SharedRandom();
    co_yield Seconds{random.Range(0.7f, 1.5f) * _timeBeforeOpenManholes};
    manhole->Open();
    co_yield Seconds{random.Range(0.75f, 2.0f)};

    const int cap = ScaledAmount(_baseMaxConcurrentLiveZombies);
    float delay = _initialDelayBetweenSpawns;
    for (int spawned = 0; spawned < perManhole; ++spawned) {
        // The cap is shared by all manholes. Nothing is awaited between this check and the raising
        // of _liveZombies, so two manholes can't both take the last free place.
        while (_liveZombies >= cap) {
            co_yield Seconds{CapPollTime};
        }
        RoomEnemyController* spawner = RoomEnemyController::Instance();
        RoomInstance* room = RoomProvider::CurrentRoom();
        // Checked for each enemy, as the room or the draw may have gone during the waits.
        if (spawner == nullptr || room == nullptr || !_enemies) {
            co_return;
        }
        Template* enemyTemplate = _enemies->GenerateWeightedResult();
        const Quat rotation = Euler({0, static_cast<float>(random.Range(0, FullTurnDegrees)), 0});
        Enemy& enemy =
            spawner->SpawnEnemy(*enemyTemplate, manhole->GetTransform().Position(), rotation, room->GetSceneObject());
        enemy.Emerge();
        _liveZombies += 1;
        if (Damageable* health = enemy.GetDamageable()) {
            health->Died.Add(this, [this](Damageable&) { OnWaveEnemyDied(); });
        }
        // The next enemy waits until this one has climbed out, with a tenth to spare, however
        // short the delay has become. By default the delay runs 1, 0.95, 0.9025 seconds and so on.
        co_yield Seconds{std::max(enemy.EmergeTime() * EmergeWaitFactor, delay)};
        delay *= 1 - _spawnDelayDecay;
    }
}

// _remainingEnemies includes those still below, so killing everyone in sight between spawns
// doesn't win the room. Testing for the step from 1 to 0 makes the win fire once, even if the
// count were to go lower.
void LootRoomController::OnWaveEnemyDied() {
    const int before = _remainingEnemies;
    _remainingEnemies -= 1;
    _liveZombies -= 1;
    if (before == 1) {
        StopLootLevel();
    }
}

void LootRoomController::StopLootLevel() {
    if (AudioSource* siren = _sirenAudio.Get()) {
        siren->Stop();
    }
    ClearLevel();
    _enemies.reset();
}

Routine LootRoomController::LightFlash() {
    if (!_cameraLight) {
        co_return;
    }
    Ref<Light> light = _cameraLight;
    // The paint function holds its own Ref and tests it on each call, because the light may be
    // destroyed in the middle of a tween.
    auto paint = [light](Color color) {
        if (light) {
            light->SetColor(color);
        }
    };
    // The light flashes from its own colour and always comes back to it: white for a plain light, the
    // warm sun's own tint for the street's.
    const Color rest = light->GetColor();
    // Tested only between full flashes, so the light ends on its own colour. With the default half
    // second each way, it may flash for up to a second after the room is cleared.
    while (IsActive() && !IsObjectiveClear()) {
        co_yield FastTween::Tween(rest, _alarmLightColor, _lightFlashDuration, paint);
        co_yield FastTween::Tween(_alarmLightColor, rest, _lightFlashDuration, paint);
    }
}

Routine LootRoomController::Siren() {
    AudioSource* siren = _sirenAudio.Get();
    if (siren == nullptr) {
        co_return;
    }
    siren->Play();
    const float length = siren->Clip() != nullptr ? static_cast<float>(siren->Clip()->Length()) : 0;
    // A clip of 2 seconds wails for 6. Without a clip the wait is 0 and the source is stopped
    // straight away.
    co_yield Seconds{length * SirenLengths};
    // Fetched again, as the source may have been destroyed during the wait.
    if (AudioSource* still = _sirenAudio.Get()) {
        still->Stop();
    }
}

}  // namespace rotfang
