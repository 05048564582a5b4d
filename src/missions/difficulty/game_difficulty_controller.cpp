#include "missions/difficulty/game_difficulty_controller.hpp"

#include "engine/core/math.hpp"

#include <cmath>

namespace rotfang {

void GameDifficultyController::Describe(Fields<GameDifficultyController>& fields) {
    fields.Inherit<MonoSingleton<GameDifficultyController>>();
    fields.Add("minMovementSpeedModifier", &GameDifficultyController::_minMovementSpeedModifier);
    fields.Add("maxMovementSpeedModifier", &GameDifficultyController::_maxMovementSpeedModifier);
    fields.Add("minAttackSpeedModifier", &GameDifficultyController::_minAttackSpeedModifier);
    fields.Add("maxAttackSpeedModifier", &GameDifficultyController::_maxAttackSpeedModifier);
    fields.Add("minAttackDamageModifier", &GameDifficultyController::_minAttackDamageModifier);
    fields.Add("maxAttackDamageModifier", &GameDifficultyController::_maxAttackDamageModifier);
    fields.Add("minAmountOfRoomsForMedkitSpawn", &GameDifficultyController::_minAmountOfRoomsForMedkitSpawn);
    fields.Add("maxAmountOfRoomsForMedkitSpawn", &GameDifficultyController::_maxAmountOfRoomsForMedkitSpawn);
    fields.Add("maxMedkitSpawnChanceOnEnemyDeath", &GameDifficultyController::_maxMedkitSpawnChanceOnEnemyDeath);
    fields.Add("minMedkitSpawnChanceOnEnemyDeath", &GameDifficultyController::_minMedkitSpawnChanceOnEnemyDeath);
    fields.Bounded("maxGamesStarGainPerformanceToAverage",
                   &GameDifficultyController::_maxGamesStarGainPerformanceToAverage, 1, 100);
    fields.Add("currentDifficulty", &GameDifficultyController::_currentDifficulty);
}

float GameDifficultyController::GetMovementSpeedModifier() const {
    return Lerp(_minMovementSpeedModifier, _maxMovementSpeedModifier, _currentDifficulty) - 1;
}

float GameDifficultyController::GetAttackSpeedModifier() const {
    return Lerp(_minAttackSpeedModifier, _maxAttackSpeedModifier, _currentDifficulty) - 1;
}

float GameDifficultyController::GetAttackDamageModifier() const {
    return Lerp(_minAttackDamageModifier, _maxAttackDamageModifier, _currentDifficulty) - 1;
}

int GameDifficultyController::GetRoomAmountForMedkitSpawn() const {
    // Halves go to the even neighbour.
    return static_cast<int>(
        std::nearbyint(Lerp(static_cast<float>(_minAmountOfRoomsForMedkitSpawn),
                            static_cast<float>(_maxAmountOfRoomsForMedkitSpawn), _currentDifficulty)));
}

float GameDifficultyController::GetMedkitSpawnChanceOnEnemyDeath() const {
    return Lerp(_maxMedkitSpawnChanceOnEnemyDeath, _minMedkitSpawnChanceOnEnemyDeath, _currentDifficulty);
}

int GameDifficultyController::GetEnemySpawnAmount(int baseAmount) const {
    return static_cast<int>(std::ceil(Lerp(0.5f, 1.0f, _currentDifficulty) * static_cast<float>(baseAmount)));
}

float GameDifficultyController::GetEnemySleepTime(float baseTime) const {
    return Lerp(1.5f, 0.5f, _currentDifficulty) * baseTime;
}

}  // namespace rotfang
