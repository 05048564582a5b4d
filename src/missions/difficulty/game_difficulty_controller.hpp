#pragma once

#include "toolkit/core/mono_singleton.hpp"

namespace rotfang {

/// The mission's difficulty, from 0 to 1, and what it makes of the enemies and the traps: each modifier
/// is the change to add to a stat (0 leaves it as authored), blended between the authored factors at the
/// two ends of the scale.
class GameDifficultyController : public MonoSingleton<GameDifficultyController> {
public:
    static void Describe(Fields<GameDifficultyController>& fields);

    float CurrentDifficulty() const { return _currentDifficulty; }
    void SetCurrentDifficulty(float difficulty) { _currentDifficulty = difficulty; }

    float GetMovementSpeedModifier() const;
    float GetAttackSpeedModifier() const;
    float GetAttackDamageModifier() const;
    /// Rooms to clear before a medkit may drop.
    int GetRoomAmountForMedkitSpawn() const;
    /// The chance, 0 to 1, that an enemy's death drops a medkit; it falls as the difficulty rises.
    float GetMedkitSpawnChanceOnEnemyDeath() const;
    /// A base count of enemies at this difficulty: half of it, rounded up, at 0, all of it at 1.
    int GetEnemySpawnAmount(int baseAmount) const;
    /// A base sleep time of a new enemy: half again as long at 0, half as long at 1.
    float GetEnemySleepTime(float baseTime) const;
    /// Past missions whose completion is averaged into the baseline.
    int MaxGamesStarGainPerformanceToAverage() const { return _maxGamesStarGainPerformanceToAverage; }

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    float _minMovementSpeedModifier = 0.6f;
    float _maxMovementSpeedModifier = 1.4f;
    float _minAttackSpeedModifier = 0.8f;
    float _maxAttackSpeedModifier = 1.5f;
    float _minAttackDamageModifier = 0.5f;
    float _maxAttackDamageModifier = 1.5f;
    int _minAmountOfRoomsForMedkitSpawn = 1;
    int _maxAmountOfRoomsForMedkitSpawn = 8;
    float _maxMedkitSpawnChanceOnEnemyDeath = 0.15f;
    float _minMedkitSpawnChanceOnEnemyDeath = 0.01f;

    int _maxGamesStarGainPerformanceToAverage = 5;

    float _currentDifficulty = 0.5f;
};

}  // namespace rotfang
