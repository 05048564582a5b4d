/*
 * Turns the player's progress and recent play into one difficulty value, which the getters blend
 * into factors for enemies, spawns and medkits. The mission start sets a baseline once; each new
 * room then scales that baseline and replaces the current value. Damage events feed a log of
 * fought rooms, which later rooms read back, so play in one room shows in the next ones. The
 * baseline has to come before the first room, because it starts at 0 and a room scaled from 0 gets
 * 0. Enemies are scaled as they register, with whatever value is current then.
 */
#include "missions/difficulty/game_difficulty_controller.hpp"

#include "combat/health/damageable.hpp"
#include "combat/units/player.hpp"
#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "missions/death/player_death_controller.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/mission_controller.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/survivors/survivors_mission_controller.hpp"

#include <algorithm>
#include <cmath>
#include <ranges>

namespace rotfang {

namespace {

/// A revived player's room never drops below this.
constexpr float MinimumPostReviveDifficulty = 0.01f;
/// The largest of the authored weights and factors; anything above is a slip of the pen.
constexpr float MaxAuthoredFactor = 100;

}  // namespace

void GameDifficultyController::Describe(Fields<GameDifficultyController>& fields) {
    using G = GameDifficultyController;
    fields.Inherit<MonoSingleton<GameDifficultyController>>();
    fields.Bounded("minimumBaseDifficulty", &G::_minimumBaseDifficulty, 0, 1);
    fields.Bounded("worldNumberWeight", &G::_worldNumberWeight, 0, MaxAuthoredFactor);
    fields.Bounded("worldLevelWeight", &G::_worldLevelWeight, 0, MaxAuthoredFactor);
    fields.Bounded("absoluteDifficultyAdditionPerSurvivor", &G::_absoluteDifficultyAdditionPerSurvivor, 0, 1);
    // The lower bound of 1 keeps the ceiling from falling below the baseline itself.
    fields.Bounded("maxBaselineOverClocking", &G::_maxBaselineOverClocking, 1, MaxAuthoredFactor);
    fields.Bounded("minimumRunDifficulty", &G::_minimumRunDifficulty, 0, 1);
    fields.Bounded("nextStarRoomProgressWeight", &G::_nextStarRoomProgressWeight, 0, MaxAuthoredFactor);
    fields.Bounded("healthRatioWeight", &G::_healthRatioWeight, 0, MaxAuthoredFactor);
    fields.Bounded("roomDifficultyWeight", &G::_roomDifficultyWeight, 0, MaxAuthoredFactor);
    fields.Bounded("maxDifficultyRoomDelta", &G::_maxDifficultyRoomDelta, 0, 1);
    fields.Bounded("postReviveDifficultyReduction", &G::_postReviveDifficultyReduction, 0, 1);
    // Both are divided by.
    fields.Bounded("roomsToAverageReceivedDamage", &G::_roomsToAverageReceivedDamage, 1, 100);
    fields.Bounded("highDamageAverage", &G::_highDamageAverage, 0.001f, MaxAuthoredFactor);
    fields.Bounded("minAverageReceivedDamageDifficultyModifier", &G::_minAverageReceivedDamageDifficultyModifier, 0,
                   MaxAuthoredFactor);
    fields.Bounded("maxAverageReceivedDamageDifficultyModifier", &G::_maxAverageReceivedDamageDifficultyModifier, 0,
                   MaxAuthoredFactor);
    fields.Add("validPerformanceCountingRooms", &G::_validPerformanceCountingRooms);
    fields.Bounded("maxFluctuationDifficultyAddition", &G::_maxFluctuationDifficultyAddition, 0, MaxAuthoredFactor);
    // At least 1, since the room's place in the cycle is divided by it.
    fields.Bounded("fluctuationRoomAmount", &G::_fluctuationRoomAmount, 1, 100);
    // At least 1, since the number of logged games is divided by it.
    fields.Bounded("maxGamesStarGainPerformanceToAverage", &G::_maxGamesStarGainPerformanceToAverage, 1, 100);
    fields.Bounded("maxAverageMissionCompletionPerformanceEffect", &G::_maxAverageMissionCompletionPerformanceEffect, 0,
                   1);
    // The average splits the scale in two halves, and each is divided by.
    fields.Bounded("averagePlayerCompletionRatioPerformance", &G::_averagePlayerCompletionRatioPerformance, 0.01f,
                   0.99f);
    fields.Add("minHealthModifier", &G::_minHealthModifier);
    fields.Add("maxHealthModifier", &G::_maxHealthModifier);
    fields.Add("minMovementSpeedModifier", &G::_minMovementSpeedModifier);
    fields.Add("maxMovementSpeedModifier", &G::_maxMovementSpeedModifier);
    fields.Add("minAttackSpeedModifier", &G::_minAttackSpeedModifier);
    fields.Add("maxAttackSpeedModifier", &G::_maxAttackSpeedModifier);
    fields.Add("minAttackDamageModifier", &G::_minAttackDamageModifier);
    fields.Add("maxAttackDamageModifier", &G::_maxAttackDamageModifier);
    fields.Add("minEnemyAmountModifier", &G::_minEnemyAmountModifier);
    fields.Add("maxEnemyAmountModifier", &G::_maxEnemyAmountModifier);
    fields.Add("minEnemySleepModifier", &G::_minEnemySleepModifier);
    fields.Add("maxEnemySleepModifier", &G::_maxEnemySleepModifier);
    fields.Add("minAmountOfRoomsForMedkitSpawn", &G::_minAmountOfRoomsForMedkitSpawn);
    fields.Add("maxAmountOfRoomsForMedkitSpawn", &G::_maxAmountOfRoomsForMedkitSpawn);
    fields.Add("maxMedkitSpawnChanceOnEnemyDeath", &G::_maxMedkitSpawnChanceOnEnemyDeath);
    fields.Add("minMedkitSpawnChanceOnEnemyDeath", &G::_minMedkitSpawnChanceOnEnemyDeath);
    fields.Add("currentDifficulty", &G::_currentDifficulty);
}

// Subscribes to the mission and to enemy registration; a controller that is absent at this point
// is skipped and its events are not followed.
void GameDifficultyController::InternalInit() {
    if (MissionController* mission = MissionController::Instance()) {
        mission->MissionStarted.Add(this, &GameDifficultyController::OnMissionStarted);
        mission->NewRoomGenerated().Add(this, &GameDifficultyController::OnNewRoomGenerated);
    }
    if (RoomEnemyController* enemies = RoomEnemyController::Instance()) {
        enemies->EnemyRegistered.Add(this, [this](Enemy& enemy) { ScaleEnemy(enemy); });
    }
}

void GameDifficultyController::Start() {
    if (Player* player = Player::Instance()) {
        if (Damageable* health = player->GetDamageable()) {
            health->Damaged.Add(this, &GameDifficultyController::OnPlayerDamaged);
        }
    }
}

float GameDifficultyController::MaxScaledBaselineDifficulty() const {
    // A baseline of 0.5 with the default factor 1.2 gives a ceiling of 0.6, while 0.9 would give
    // 1.08 and is cut to 1.
    return Clamp01(_baselineDifficulty * _maxBaselineOverClocking);
}

float GameDifficultyController::GetMovementSpeedModifier() const {
    // Taking 1 off turns a factor into a change. With the defaults 0.6 and 1.4, difficulty 0 gives
    // -0.4, 0.5 gives 0 and 1 gives 0.4.
    return Lerp(_minMovementSpeedModifier, _maxMovementSpeedModifier, _currentDifficulty) - 1;
}

float GameDifficultyController::GetAttackSpeedModifier() const {
    return Lerp(_minAttackSpeedModifier, _maxAttackSpeedModifier, _currentDifficulty) - 1;
}

float GameDifficultyController::GetAttackDamageModifier() const {
    return Lerp(_minAttackDamageModifier, _maxAttackDamageModifier, _currentDifficulty) - 1;
}

// With the defaults 1 and 8, difficulty 0.5 blends to 4.5 rooms, which becomes 4.
int GameDifficultyController::GetRoomAmountForMedkitSpawn() const {
    // Halves go to the even neighbour.
    return static_cast<int>(
        std::nearbyint(Lerp(static_cast<float>(_minAmountOfRoomsForMedkitSpawn),
                            static_cast<float>(_maxAmountOfRoomsForMedkitSpawn), _currentDifficulty)));
}

float GameDifficultyController::GetMedkitSpawnChanceOnEnemyDeath() const {
    // The larger chance is the start of the blend, so the result falls with difficulty: the
    // defaults 0.15 and 0.01 give 0.08 at 0.5.
    return Lerp(_maxMedkitSpawnChanceOnEnemyDeath, _minMedkitSpawnChanceOnEnemyDeath, _currentDifficulty);
}

int GameDifficultyController::GetEnemySpawnAmount(int baseAmount) const {
    // Rounding up keeps a small group from vanishing: a base of 1 at the default factor 0.5 is
    // still 1 enemy. At difficulty 0.5 the factor is 0.75, so a base of 3 gives 2.25 and then 3.
    return static_cast<int>(std::ceil(Lerp(_minEnemyAmountModifier, _maxEnemyAmountModifier, _currentDifficulty) *
                                      static_cast<float>(baseAmount)));
}

float GameDifficultyController::GetEnemySleepTime(float baseTime) const {
    // The ends are swapped here too, so a harder room has shorter sleep.
    return Lerp(_maxEnemySleepModifier, _minEnemySleepModifier, _currentDifficulty) * baseTime;
}

// Gathers the player's standing from the mission, the saved record and the survivors. Without a
// mission the world comes from the record, and without a survivors controller the count stays 0.
void GameDifficultyController::OnMissionStarted() {
    const MissionController* mission = MissionController::Instance();
    PlayerState& state = PlayerStateController::GetState();
    MissionStanding standing{
        .world = mission != nullptr ? mission->WorldNumber() : state.CurrentWorld,
        .worlds = WorldController::GetWorldAmount(),
        .boss = state.CurrentBoss(),
        .averageCompletion = state.AverageCompletionRatioOverPastGames(),
        .games = state.GamesAveragedForCompletionRatio(),
    };
    if (const SurvivorsMissionController* survivors = SurvivorsMissionController::Instance()) {
        standing.survivors = static_cast<int>(survivors->Survivors().size());
    }
    CalculateBaselineDifficulty(standing);
}

void GameDifficultyController::CalculateBaselineDifficulty(const MissionStanding& standing) {
    // The first standing wins, so a mission start raised again cannot shift the baseline under
    // rooms already built from it.
    if (_didCalculateBaselineDifficulty) {
        return;
    }
    _didCalculateBaselineDifficulty = true;
    float baseline = ProgressBaseline(standing);
    Log::Info("Baseline variables: w{}/{} l{}/{} {}s", standing.world, standing.worlds, standing.boss, MaxBossLevel,
              standing.survivors);
    baseline = ApplyPastPerformance(baseline, standing);
    _baselineDifficulty = Clamp01(baseline);
}

// Blends the boss and world shares by weight, then adds the survivors. With the default weights,
// boss 3 of 3 in world 2 of 4 gives 0.5 + 0.25 = 0.75, and one survivor makes it 0.78. Many
// survivors can push it past 1; the caller clamps after past results are applied. If both weights
// are 0, just the survivors and the minimum count.
float GameDifficultyController::ProgressBaseline(const MissionStanding& standing) const {
    const float weights = _worldNumberWeight + _worldLevelWeight;
    const float bossShare = static_cast<float>(standing.boss) / static_cast<float>(MaxBossLevel);
    // An empty world list counts as one world, which avoids a division by zero.
    const float worldShare = static_cast<float>(standing.world) / static_cast<float>(std::max(standing.worlds, 1));
    float baseline =
        weights > 0 ? bossShare * _worldLevelWeight / weights + worldShare * _worldNumberWeight / weights : 0;
    baseline += _absoluteDifficultyAdditionPerSurvivor * static_cast<float>(standing.survivors);
    return std::max(baseline, _minimumBaseDifficulty);
}

// Moves the baseline by a share of itself. With the defaults, an average of 0.75 over 5 games
// gives performance 0.5 and weight 0.5, so a baseline of 0.5 gains 0.5 * 0.4 * 0.5 and becomes
// 0.6. Over 2 games the weight is 0.2 and the result 0.54. With no logged games the baseline is
// returned as it came.
float GameDifficultyController::ApplyPastPerformance(float baseline, const MissionStanding& standing) const {
    const float average = standing.averageCompletion;
    if (average < 0 || standing.games <= 0) {
        return baseline;
    }
    // -1 for missions all lost in their first room, 0 at the authored average, +1 for missions all won.
    const float p = _averagePlayerCompletionRatioPerformance;
    const float performance = average <= p ? average / p - 1 : (average - p) / (1 - p);
    // More games than the authored number would push the weight beyond one full effect, so it is
    // held between -1 and 1.
    const float weight = std::clamp(
        performance * static_cast<float>(standing.games) / static_cast<float>(_maxGamesStarGainPerformanceToAverage),
        -1.0f, 1.0f);
    const float adjusted = Clamp01(baseline + weight * _maxAverageMissionCompletionPerformanceEffect * baseline);
    Log::Info("Macro performance modifier {} -> {} (Average star gain {} over {} games): {:.0f}%", baseline, adjusted,
              average, standing.games, weight * _maxAverageMissionCompletionPerformanceEffect * 100);
    return adjusted;
}

// Takes a snapshot of the room and the player. Where the mission, the player or the death
// controller is absent, the defaults of RoomStanding stand: no tier progress, full health and no
// revive.
void GameDifficultyController::OnNewRoomGenerated(RoomInstance& room) {
    RoomStanding standing{.type = room.Data().type, .tier = room.CurrentDifficulty()};
    if (const MissionController* mission = MissionController::Instance()) {
        standing.tierProgress = mission->Map().CurrentDifficultyCompletionRatio();
    }
    if (Player* player = Player::Instance()) {
        if (const Damageable* health = player->GetDamageable(); health != nullptr && health->StartingLife() > 0) {
            standing.healthRatio = health->CurrentLife() / health->StartingLife();
        }
    }
    if (const PlayerDeathController* death = PlayerDeathController::Instance()) {
        standing.didRevive = death->DidRevive();
    }
    CalculateRoomDifficulty(standing);
}

float GameDifficultyController::CalculateRoomDifficulty(const RoomStanding& room) {
    const float weights = _nextStarRoomProgressWeight + _healthRatioWeight + _roomDifficultyWeight;
    // Dividing by the sum of the weights keeps the three parts relative to each other. If all are
    // 0 the share is 0 too, and the minimum run difficulty decides.
    const float share = weights > 0 ? 1 / weights : 0;
    const float star = _roomDifficultyWeight * (static_cast<float>(room.tier) / MissionMapProvider::Tiers) * share;
    const float health = room.healthRatio * _healthRatioWeight * share;
    const float next = _nextStarRoomProgressWeight * room.tierProgress * share;
    const float scaler = std::max(star + health + next, _minimumRunDifficulty);

    const float baseline = _baselineDifficulty;
    const float ceiling = MaxScaledBaselineDifficulty();
    // This step can lower the baseline but not exceed it; going above it is left to the damage and
    // cycle steps, up to the ceiling.
    const float scaled = std::clamp(baseline * Clamp01(scaler), 0.0f, baseline);
    _currentDifficulty = scaled;
    Log::Info("Calculated difficulty {} (Scaler: {}) (Star: {} Health: {} Next star room: {}", scaled, scaler, star,
              health, next);

    float difficulty = scaled;
    if (room.didRevive) {
        // With the default reduction of 0.3, 0.4 becomes 0.28. The upper bound is raised to the
        // minimum when the ceiling is lower, because std::clamp needs its bounds in order.
        difficulty = std::clamp(difficulty - difficulty * _postReviveDifficultyReduction, MinimumPostReviveDifficulty,
                                std::max(ceiling, MinimumPostReviveDifficulty));
    }
    // Reads the log before this room opens its own entry, so a new, still empty entry does not
    // pass for a room without damage.
    difficulty = ApplyReceivedDamage(difficulty);

    // With the defaults the index runs from 0 to 4, giving 1, 1.075, 1.15, 1.225 and 1.3 over five
    // fought rooms before it returns to 1.
    const float fluctuation = 1 + _maxFluctuationDifficultyAddition * static_cast<float>(_fluctuationIndex) /
                                      static_cast<float>(_fluctuationRoomAmount);
    Log::Info("Difficulty fluctuation {}", fluctuation);
    difficulty = std::min(fluctuation * difficulty, ceiling);

    // What the player's state takes off a room may only add to a challenge room.
    if (IsStarRoom(room.type)) {
        difficulty = std::max(scaled, difficulty);
    }
    Log::Info("Difficulty {}/{} (Max scaled {})", difficulty, baseline, ceiling);

    if (CountsPerformance(room.type)) {
        // The new entry goes to the front, where RecordReceivedDamage adds to it, and the resize
        // below drops the oldest one from the back.
        _lastRoomsReceivedDamage.insert(_lastRoomsReceivedDamage.begin(), 0.0f);
        if (static_cast<int>(_lastRoomsReceivedDamage.size()) > _roomsToAverageReceivedDamage) {
            _lastRoomsReceivedDamage.resize(static_cast<size_t>(_roomsToAverageReceivedDamage));
        }
        _fluctuationIndex = _fluctuationIndex + 1 > _fluctuationRoomAmount ? 0 : _fluctuationIndex + 1;
        if (!_roomDifficulties.empty()) {
            const float last = _roomDifficulties.back();
            // After a fought room of 0.4 and with the default delta of 0.2, the value stays within
            // 0.32 to 0.48. Coming last, this also limits how far a revive or heavy damage can
            // lower a fought room at once.
            difficulty =
                std::clamp(difficulty, last * (1 - _maxDifficultyRoomDelta), last * (1 + _maxDifficultyRoomDelta));
        }
        // The limited value is recorded, so the next fought room is measured from what this one
        // really used.
        _roomDifficulties.push_back(difficulty);
    }
    _currentDifficulty = difficulty;
    return difficulty;
}

// Averages the logged damage and blends from the largest modifier at no damage to the smallest at
// the high average. With the defaults, an average of 0.15 is halfway between 2 and 0.5 and gives
// 1.25, which turns 0.4 into 0.5 when the log is full. An average of 0.3 or more gives 0.5.
float GameDifficultyController::ApplyReceivedDamage(float difficulty) const {
    if (_lastRoomsReceivedDamage.empty()) {
        return difficulty;
    }
    const float entries = static_cast<float>(_lastRoomsReceivedDamage.size());
    float total = 0;
    for (float damage : _lastRoomsReceivedDamage) {
        total += damage;
    }
    const float average = total / entries;
    float modifier = Lerp(_maxAverageReceivedDamageDifficultyModifier, _minAverageReceivedDamageDifficultyModifier,
                          Clamp01(average / _highDamageAverage));
    // A short log says less about the player, so it moves the value less.
    modifier = 1 + (modifier - 1) * (entries / static_cast<float>(_roomsToAverageReceivedDamage));
    Log::Info("Performance modifier {} ({} / {} R{}/{})", modifier, average, _highDamageAverage,
              _lastRoomsReceivedDamage.size(), _roomsToAverageReceivedDamage);
    return std::min(modifier * difficulty, MaxScaledBaselineDifficulty());
}

bool GameDifficultyController::CountsPerformance(RoomType type) const {
    // A type that is not listed still gets a difficulty, but it leaves the damage log, the cycle
    // and the recorded values untouched.
    return std::ranges::find(_validPerformanceCountingRooms, type) != _validPerformanceCountingRooms.end();
}

void GameDifficultyController::OnPlayerDamaged(Damageable& player, float damage) {
    RecordReceivedDamage(damage, player.StartingLife());
}

void GameDifficultyController::RecordReceivedDamage(float damage, float startingLife) {
    // Before the first fought room there is no entry; a room that does not count adds to the last that did.
    if (_lastRoomsReceivedDamage.empty() || startingLife <= 0) {
        return;
    }
    // Hits add up within the entry: 30 damage on a full life of 120 adds 0.25. Healing takes
    // nothing off, so the sum can pass 1.
    _lastRoomsReceivedDamage.front() += damage / startingLife;
}

// Life is multiplied by the blended factor itself, while the stats receive changes around 0. At
// difficulty 0.5 the default life factor is 1.25, so a starting life of 100 becomes 125.
void GameDifficultyController::ScaleEnemy(Enemy& enemy) const {
    if (Damageable* health = enemy.GetDamageable()) {
        health->SetMaxLife(health->StartingLife() * Lerp(_minHealthModifier, _maxHealthModifier, _currentDifficulty));
    }
    UnitStatController& stats = enemy.StatController();
    stats.ModifyStat(StatType::MovementSpeed, GetMovementSpeedModifier());
    stats.ModifyStat(StatType::AttackSpeed, GetAttackSpeedModifier());
    stats.ModifyStat(StatType::AttackPower, GetAttackDamageModifier());
}

}  // namespace rotfang
