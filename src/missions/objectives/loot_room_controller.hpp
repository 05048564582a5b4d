#pragma once

#include "engine/core/math.hpp"
#include "missions/objectives/room_objective_controller.hpp"
#include "toolkit/random/weighted_chance_generator.hpp"

#include <optional>
#include <span>
#include <vector>

namespace rotfang {

class AudioSource;
class Light;
class ManholeSpawn;
class Template;

/// The sewer room's objective. The room stands empty until the player walks in; then the siren wails,
/// the light flashes red and every manhole opens and sends up a share of a fixed number of the world's
/// enemies, one after another, held back while too many are alive. The room is won when the last of
/// them has died.
///
///     LootRoomController: {enemyBaseCount: 20, baseMaxConcurrentLiveZombies: 8, sirenAudio: Siren}
class LootRoomController : public BaseRoomObjectiveController {
public:
    static constexpr const char* NoTriggerError = "No player world collider found in sewer room";
    /// The two ways a sewer room can't be won, as the content check and the room report them.
    static constexpr const char* NoManholesFault = "it has no manhole";
    static constexpr const char* NoEnemiesFault = "its world has no enemy that can climb out of a manhole";

    static void Describe(Fields<LootRoomController>& fields);

    void Awake() override;

    /// The alarm and the manholes; the room's player trigger calls it, or the room start when it has none.
    void StartSewerLevel();
    /// The last wave enemy died.
    void StopLootLevel();

    int RemainingEnemies() const { return _remainingEnemies; }
    int LiveZombies() const { return _liveZombies; }

    /// The enemies that may climb out of a manhole: those that come up in rooms at all and don't split.
    static std::vector<Template*> EligibleWaveEnemies(std::span<Template* const> enemies);

private:
    void OnNewRoomFullyGenerated(RoomInstance& room);
    /// Logs why the room can't be won and clears it, so that the player is not held for ever.
    void GiveUp(const char* reason);
    Routine LightFlash();
    Routine Siren();
    Routine ManholeWaves(Ref<ManholeSpawn> manhole, int perManhole);
    void OnWaveEnemyDied();

    Ref<Light> _cameraLight;
    Color _alarmLightColor{1, 0, 0, 1};
    float _lightFlashDuration = 0.5f;
    Ref<AudioSource> _sirenAudio;
    float _timeBeforeOpenManholes = 3;
    int _enemyBaseCount = 20;
    float _initialDelayBetweenSpawns = 1;
    float _spawnDelayDecay = 0.05f;
    int _baseMaxConcurrentLiveZombies = 8;
    int _rarityMultiplier = 5;
    int _remainingEnemies = 0;
    int _liveZombies = 0;
    std::optional<WeightedChanceGenerator<Template*>> _enemies;
    Ref<RoomInstance> _room;
    bool _didStart = false;
    std::vector<RoutineId> _waves;
};

}  // namespace rotfang
