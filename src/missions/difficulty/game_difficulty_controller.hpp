#pragma once

#include "missions/rooms/room_type.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <vector>

namespace rotfang {

class Damageable;
class Enemy;
class RoomInstance;

/// How far the player has come and how well they did before, as the baseline of a mission reads it.
struct MissionStanding {
    int world = 1;
    int worlds = 1;
    int boss = 1;
    int survivors = 0;
    /// The mean completion of the logged past missions, 0 to 1; below 0 when none is logged.
    float averageCompletion = -1;
    int games = 0;
};

/// What a new room's difficulty reads of the room and of the player at the moment it is built.
struct RoomStanding {
    RoomType type = RoomType::Regular;
    /// The map's tier, 1 to 3.
    int tier = 1;
    /// The player's life over their full life.
    float healthRatio = 1;
    /// How far into the tier the room lies: 0 on its first room, near 1 by its closing room.
    float tierProgress = 0;
    bool didRevive = false;
};

/// The mission's difficulty, from 0 to 1, and what it makes of the enemies and the traps. A baseline comes
/// from the player's progress, company and past results when the mission starts; each new room scales it
/// by the tier, the player's health and the way to the next challenge room, and then by how much damage
/// the player took lately, a revive and a slow cycle, moving only so far from one fought room to the
/// next. Each enemy is strengthened by the value of the moment it arrives. Each modifier is the change to
/// add to a stat (0 leaves it as authored), blended between the authored factors at the two ends.
class GameDifficultyController : public MonoSingleton<GameDifficultyController> {
public:
    /// Bosses in a world; the boss share of the baseline is counted against it.
    static constexpr int MaxBossLevel = 3;

    static void Describe(Fields<GameDifficultyController>& fields);

    void Start() override;

    float BaselineDifficulty() const { return _baselineDifficulty; }
    float CurrentDifficulty() const { return _currentDifficulty; }
    void SetCurrentDifficulty(float difficulty) { _currentDifficulty = difficulty; }
    /// The most a room may reach: the baseline and the authored overshoot above it, at most 1.
    float MaxScaledBaselineDifficulty() const;
    /// The value of every fought room so far, in order.
    const std::vector<float>& RoomDifficulties() const { return _roomDifficulties; }

    float GetMovementSpeedModifier() const;
    float GetAttackSpeedModifier() const;
    float GetAttackDamageModifier() const;
    /// Rooms to clear before a medkit may drop.
    int GetRoomAmountForMedkitSpawn() const;
    /// The chance, 0 to 1, that an enemy's death drops a medkit; it falls as the difficulty rises.
    float GetMedkitSpawnChanceOnEnemyDeath() const;
    /// A base count of enemies at this difficulty, rounded up: by default half of it at 0, all of it at 1.
    int GetEnemySpawnAmount(int baseAmount) const;
    /// A base sleep time of a new enemy: by default half again as long at 0, half as long at 1.
    float GetEnemySleepTime(float baseTime) const;
    /// Past missions whose completion is averaged into the baseline.
    int MaxGamesStarGainPerformanceToAverage() const { return _maxGamesStarGainPerformanceToAverage; }

    /// Sets the baseline, once for the life of the controller; a second call changes nothing.
    void CalculateBaselineDifficulty(const MissionStanding& standing);
    /// Sets and returns the difficulty of a room just built. Fought rooms also open a new entry of the
    /// damage log, move the cycle on, are kept within reach of the fought room before and are recorded.
    float CalculateRoomDifficulty(const RoomStanding& room);
    /// Counts damage to the player, as a share of their full life, to the latest fought room.
    void RecordReceivedDamage(float damage, float startingLife);
    /// Strengthens an enemy by the current difficulty: its life, healed to full, and its speed, attack
    /// speed and attack power.
    void ScaleEnemy(Enemy& enemy) const;

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    void OnMissionStarted();
    void OnNewRoomGenerated(RoomInstance& room);
    void OnPlayerDamaged(Damageable& player, float damage);
    /// The baseline before the results of past missions move it.
    float ProgressBaseline(const MissionStanding& standing) const;
    /// The baseline moved by up to the authored share of itself by the results of past missions.
    float ApplyPastPerformance(float baseline, const MissionStanding& standing) const;
    /// Lowers or raises a room's value by the damage of the last fought rooms.
    float ApplyReceivedDamage(float difficulty) const;
    bool CountsPerformance(RoomType type) const;

    float _minimumBaseDifficulty = 0.05f;
    float _worldNumberWeight = 0.5f;
    float _worldLevelWeight = 0.5f;
    float _absoluteDifficultyAdditionPerSurvivor = 0.03f;
    float _maxBaselineOverClocking = 1.2f;
    float _minimumRunDifficulty = 0.1f;
    float _nextStarRoomProgressWeight = 0.5f;
    float _healthRatioWeight = 0.5f;
    float _roomDifficultyWeight = 0.5f;
    float _maxDifficultyRoomDelta = 0.2f;
    float _postReviveDifficultyReduction = 0.3f;
    int _roomsToAverageReceivedDamage = 4;
    float _highDamageAverage = 0.3f;
    float _minAverageReceivedDamageDifficultyModifier = 0.5f;
    float _maxAverageReceivedDamageDifficultyModifier = 2;
    std::vector<RoomType> _validPerformanceCountingRooms{RoomType::Boss,        RoomType::Base,
                                                         RoomType::Infestation, RoomType::MegaZombies,
                                                         RoomType::Regular,     RoomType::Sewer};
    float _maxFluctuationDifficultyAddition = 0.3f;
    int _fluctuationRoomAmount = 4;
    int _maxGamesStarGainPerformanceToAverage = 5;
    float _maxAverageMissionCompletionPerformanceEffect = 0.4f;
    float _averagePlayerCompletionRatioPerformance = 0.5f;
    float _minHealthModifier = 0.5f;
    float _maxHealthModifier = 2;
    float _minMovementSpeedModifier = 0.6f;
    float _maxMovementSpeedModifier = 1.4f;
    float _minAttackSpeedModifier = 0.8f;
    float _maxAttackSpeedModifier = 1.5f;
    float _minAttackDamageModifier = 0.5f;
    float _maxAttackDamageModifier = 1.5f;
    float _minEnemyAmountModifier = 0.5f;
    float _maxEnemyAmountModifier = 1;
    float _minEnemySleepModifier = 0.5f;
    float _maxEnemySleepModifier = 1.5f;
    int _minAmountOfRoomsForMedkitSpawn = 1;
    int _maxAmountOfRoomsForMedkitSpawn = 8;
    float _maxMedkitSpawnChanceOnEnemyDeath = 0.15f;
    float _minMedkitSpawnChanceOnEnemyDeath = 0.01f;

    float _baselineDifficulty = 0;
    float _currentDifficulty = 0.5f;
    std::vector<float> _roomDifficulties;
    /// Damage over full life per fought room, the latest first.
    std::vector<float> _lastRoomsReceivedDamage;
    int _fluctuationIndex = 0;
    bool _didCalculateBaselineDifficulty = false;
};

}  // namespace rotfang
