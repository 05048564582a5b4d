#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/routine.hpp"
#include "engine/scene/component.hpp"

#include <vector>

namespace rotfang {

class RoomEnemyClusterDefinition;

/// Keeps a crowd of zombies coming until the script says it has lasted long enough: it tops the crowd up
/// to a number alive from its clusters in turn, asleep until `Done` wakes them all, and then lets the
/// script go on after a while of fighting. The player hits harder and takes less while it is up.
class HordeController : public Component {
public:
    static constexpr float SleepTime = 100000;
    static constexpr float MovementSpeedChange = -0.6f;
    static constexpr float AttackPowerBonus = 1.2f;
    /// How often a full crowd is counted again.
    static constexpr float FullCrowdPoll = 0.1f;

    static void Describe(Fields<HordeController>& fields);

    /// Starts the crowd coming, once.
    void AwakeTheHorde();
    /// Wakes the crowd; those that come from now on come awake.
    void Done();
    void Progress();

    int LiveZombies() const { return _liveZombies; }
    bool IsReady() const { return _isReady; }

private:
    Routine Horde();
    Routine ProgressAfter(float seconds);
    void SpawnCluster(RoomEnemyClusterDefinition& cluster);

    std::vector<Ref<RoomEnemyClusterDefinition>> _enemyClusters;
    int _targetLiveZombies = 8;
    float _minSpawnDelay = 0.5f;
    float _maxSpawnDelay = 1;
    float _totalAwakeTime = 15;
    /// The share of damage the player takes while the horde is up.
    float _receivedDamageFactor = 0.8f;
    bool _didAwakeHorde = false;
    bool _isReady = false;
    int _liveZombies = 0;
};

}  // namespace rotfang
