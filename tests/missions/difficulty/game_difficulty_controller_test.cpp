/*
 * Pins down the arithmetic of the mission's difficulty with worked values. A baseline is
 * calculated once from the mission's standing; each room then scales it by tier, health and
 * progress, and fought rooms are further moved by a rising cycle and by the damage recorded since
 * earlier ones. The resulting current difficulty feeds the modifiers for enemies, spawns and
 * medkits. Since the controller remembers its baseline and its rooms, nearly every case starts
 * from a new one.
 */
#include "missions/difficulty/game_difficulty_controller.hpp"

#include "combat/health/damageable.hpp"
#include "engine/scene/lifecycle.hpp"
#include "missions/mission_types.hpp"
#include "tests/enemies/support/enemy_fixture.hpp"

#include <fmt/format.h>

namespace rotfang {
namespace {

/// A controller of its own per case, with a baseline of exactly 0.5 (one world of one, no boss beaten) so
/// that its ceiling is 0.6, and enemies that come in through the live-enemy registry.
class GameDifficultyControllerTest : public test::EnemyTest {
protected:
    void RegisterTypes(TypeRegistry& types) override {
        EnemyTest::RegisterTypes(types);
        RegisterMissionTypes(types);
    }

    // Replaces the previous controller, so a reference from an earlier call dangles after the next
    // one. Destruction is immediate because a deferred one would leave two controllers alive when
    // the new one starts.
    GameDifficultyController& Controller(const std::string& yaml = "{}") {
        if (_controller != nullptr) {
            DestroyImmediate(_controller->GetSceneObject());
        }
        _controller = &AddAuthored<GameDifficultyController>(TestScene().CreateObject("Difficulty"), yaml);
        return *_controller;
    }

    // The settings in the YAML are in place before the baseline is calculated, and the controller
    // has to be new because a second calculation is ignored.
    GameDifficultyController& AtHalf(const std::string& yaml = "{}") {
        GameDifficultyController& difficulty = Controller(yaml);
        difficulty.CalculateBaselineDifficulty({.world = 1, .worlds = 1, .boss = 0});
        return difficulty;
    }

    // Damage is recorded against this maximum, so the amounts in the cases read as percentages of
    // a life.
    static constexpr float FullLife = 100;
    /// The first room of tier 1 at full health: a scaler of (1/6 + 1/2) / 1.5, so 2/9 of a 0.5 baseline.
    static constexpr RoomStanding FirstRoom{};
    // The scaler is (1/6 + 1/2) / 1.5 = 4/9, which makes the first room's difficulty about 0.222.
    static constexpr float FirstRoomDifficulty = 0.5f * 4 / 9;

private:
    GameDifficultyController* _controller = nullptr;
};

TEST_F(GameDifficultyControllerTest, ModifiersBlendBetweenTheEndsOfTheScale) {
    struct Case {
        float difficulty, movement, attackSpeed, attackDamage, medkitChance;
        int medkitRooms, spawnedOfFive;
        float sleepOfTwo;
    };
    // Values run linearly between the ends: attack speed goes from -0.2 to 0.5, so 0.5 gives 0.15.
    // The rooms between medkits go from 1 to 8, where the middle of 4.5 becomes 4. Five enemies
    // are cut to 60 %, 80 % and 100 %, and a sleep of 2 is stretched by half or halved. The last
    // case shows that 1.5 counts as 1.
    for (const Case& c : {Case{0, -0.4f, -0.2f, -0.5f, 0.15f, 1, 3, 3}, Case{0.5f, 0, 0.15f, 0, 0.08f, 4, 4, 2},
                          Case{1, 0.4f, 0.5f, 0.5f, 0.01f, 8, 5, 1}, Case{1.5f, 0.4f, 0.5f, 0.5f, 0.01f, 8, 5, 1}}) {
        SCOPED_TRACE(fmt::format("difficulty {}", c.difficulty));
        GameDifficultyController& difficulty = Controller();
        difficulty.SetCurrentDifficulty(c.difficulty);
        EXPECT_NEAR(difficulty.GetMovementSpeedModifier(), c.movement, 1e-6f);
        EXPECT_NEAR(difficulty.GetAttackSpeedModifier(), c.attackSpeed, 1e-6f);
        EXPECT_NEAR(difficulty.GetAttackDamageModifier(), c.attackDamage, 1e-6f);
        EXPECT_NEAR(difficulty.GetMedkitSpawnChanceOnEnemyDeath(), c.medkitChance, 1e-6f);
        EXPECT_EQ(difficulty.GetRoomAmountForMedkitSpawn(), c.medkitRooms);
        EXPECT_EQ(difficulty.GetEnemySpawnAmount(5), c.spawnedOfFive);
        EXPECT_NEAR(difficulty.GetEnemySleepTime(2), c.sleepOfTwo, 1e-6f);
    }
}

TEST_F(GameDifficultyControllerTest, TheBaselineWeighsProgressCompanyAndPastMissions) {
    const float firstBoss = 1.0f / 6 + 1.0f / 8;  // boss 1 of 3 and world 1 of 4, weighed half each
    struct Case {
        std::string_view what;
        MissionStanding standing;
        float baseline;
    };
    // The record of past games multiplies the progress by 1 + 0.4 * (2 * share won - 1) * games /
    // 5. Two games all won give 1 + 0.4 * 2 / 5 = 1.16, and three quarters of five give 1 + 0.4 *
    // 0.5 = 1.2. Survivors add to the result instead, and it is held between 0.05 and 1.
    for (const Case& c : {
             Case{"the first boss", {.world = 1, .worlds = 4, .boss = 1}, firstBoss},
             Case{"two survivors along", {.world = 1, .worlds = 4, .boss = 1, .survivors = 2}, firstBoss + 0.06f},
             Case{"all won over five games", {1, 4, 1, 0, 1, 5}, firstBoss * 1.4f},
             Case{"all won over two games", {1, 4, 1, 0, 1, 2}, firstBoss * 1.16f},
             Case{"all lost at once over five games", {1, 4, 1, 0, 0, 5}, firstBoss * 0.6f},
             Case{"an average record", {1, 4, 1, 0, 0.5f, 5}, firstBoss},
             Case{"three quarters over five games", {1, 4, 1, 0, 0.75f, 5}, firstBoss * 1.2f},
             Case{"no progress at all", {.world = 0, .worlds = 4, .boss = 0}, 0.05f},
             Case{"the last boss with a crowd", {.world = 4, .worlds = 4, .boss = 3, .survivors = 6}, 1},
         }) {
        SCOPED_TRACE(c.what);
        GameDifficultyController& difficulty = Controller();
        difficulty.CalculateBaselineDifficulty(c.standing);
        EXPECT_NEAR(difficulty.BaselineDifficulty(), c.baseline, 1e-5f);
        // The ceiling for rooms is a fifth above the baseline but no higher than 1, so the last
        // case has no headroom left.
        EXPECT_NEAR(difficulty.MaxScaledBaselineDifficulty(), std::min(c.baseline * 1.2f, 1.0f), 1e-5f);

        // This standing would give a baseline of 0.5 * 3/4 + 0.5 * 3/4 = 0.875 if it were taken.
        difficulty.CalculateBaselineDifficulty({.world = 3, .worlds = 4, .boss = 3});
        EXPECT_NEAR(difficulty.BaselineDifficulty(), c.baseline, 1e-5f) << "it is set once";
    }
}

TEST_F(GameDifficultyControllerTest, ARoomScalesTheBaselineByTierHealthAndTheWayToTheChallengeRoom) {
    struct Case {
        std::string_view what;
        RoomStanding room;
        float difficulty;
        bool recorded;
    };
    // The scaler is (tier / 6 + health / 2 + progress / 2) / 1.5, which reaches 1 for tier 3 at
    // full health and full progress. A revive takes 30 % off, except in the challenge room. A
    // bonus room gets a difficulty as well but does not enter the list of fought rooms.
    for (const Case& c : {
             Case{"the first room", FirstRoom, FirstRoomDifficulty, true},
             Case{"the last tier's closing room", {.tier = 3, .tierProgress = 1}, 0.5f, true},
             Case{"half way through tier 2",
                  {.tier = 2, .tierProgress = 0.5f},
                  0.5f * (1.0f / 3 + 0.5f + 0.25f) / 1.5f,
                  true},
             Case{"a player near death", {.healthRatio = 0}, 0.5f / 9, true},
             Case{"a player revived", {.didRevive = true}, FirstRoomDifficulty * 0.7f, true},
             Case{"a challenge room after a revive",
                  {.type = RoomType::Sewer, .didRevive = true},
                  FirstRoomDifficulty,
                  true},
             Case{"a bonus room", {.type = RoomType::Bonus}, FirstRoomDifficulty, false},
         }) {
        SCOPED_TRACE(c.what);
        // With no earlier room on record, neither the cycle nor the damage takes part, and the
        // scaler shows alone.
        GameDifficultyController& difficulty = AtHalf();
        EXPECT_NEAR(difficulty.CalculateRoomDifficulty(c.room), c.difficulty, 1e-5f);
        EXPECT_NEAR(difficulty.CurrentDifficulty(), c.difficulty, 1e-5f);
        EXPECT_EQ(difficulty.RoomDifficulties().size(), c.recorded ? 1u : 0u);
    }

    GameDifficultyController& early = Controller();
    EXPECT_EQ(early.CalculateRoomDifficulty({.type = RoomType::Start}), 0) << "built before the baseline";
    EXPECT_TRUE(early.RoomDifficulties().empty());

    // The minimum applies to the scaler and not to the result: 1/9 is raised to 0.3, and 0.5 * 0.3
    // = 0.15.
    GameDifficultyController& floored = AtHalf("{minimumRunDifficulty: 0.3}");
    EXPECT_NEAR(floored.CalculateRoomDifficulty({.healthRatio = 0}), 0.15f, 1e-5f);

    // A reduction of 1 would take the whole value away, leaving 0.
    GameDifficultyController& revived = AtHalf("{postReviveDifficultyReduction: 1}");
    EXPECT_NEAR(revived.CalculateRoomDifficulty({.didRevive = true}), 0.01f, 1e-6f) << "never below 0.01";
}

TEST_F(GameDifficultyControllerTest, TheDamageOfTheLastFoughtRoomsMovesTheNextOne) {
    // Without the cycle, and with rooms free to double, only the damage moves the value.
    struct Case {
        int roomsBefore;
        float damagePerRoom, modifier;
    };
    // The modifier fits 1 + (20 - damage) / 20 * rooms / 4, with the damage's part no lower than
    // -0.5 and at most four rooms counted. One unhurt room gives 1 + 1/4 = 1.25; one room at 30
    // gives 1 - 0.5 / 4 = 0.875, and 150 gives the same. Four rooms at 15 give 1 + 5/20 = 1.25,
    // and seven unhurt rooms are worth no more than four.
    for (const Case& c : {Case{1, 0, 1.25f}, Case{1, 30, 0.875f}, Case{1, 150, 0.875f}, Case{2, 60, 0.75f},
                          Case{4, 0, 2}, Case{4, 15, 1.25f}, Case{4, 20, 1}, Case{7, 0, 2}}) {
        SCOPED_TRACE(fmt::format("{} rooms before, {} damage each", c.roomsBefore, c.damagePerRoom));
        GameDifficultyController& difficulty =
            AtHalf("{maxFluctuationDifficultyAddition: 0, maxDifficultyRoomDelta: 1}");
        // Were this damage credited to the first fought room, the case with one unhurt room would
        // miss its 1.25.
        difficulty.RecordReceivedDamage(50, FullLife);  // before any fought room: nobody's
        for (int room = 0; room < c.roomsBefore; ++room) {
            difficulty.CalculateRoomDifficulty({.healthRatio = 0});
            // Half the damage falls in the fought room and half after the weapon room, and both
            // halves have to add up on the same entry.
            difficulty.RecordReceivedDamage(c.damagePerRoom / 2, FullLife);
            difficulty.CalculateRoomDifficulty({.type = RoomType::Weapon});  // not fought: counts for the one before
            difficulty.RecordReceivedDamage(c.damagePerRoom / 2, FullLife);
        }
        EXPECT_NEAR(difficulty.CalculateRoomDifficulty({.healthRatio = 0}), 0.5f / 9 * c.modifier, 1e-5f);
    }
}

TEST_F(GameDifficultyControllerTest, FoughtRoomsCycleUpAndMoveOnlySoFarFromTheOneBefore) {
    // A fifth of the player's life lost in every room leaves the damage's factor at 1.
    GameDifficultyController& difficulty = AtHalf();
    std::vector<float> values;
    for (int room = 0; room < 7; ++room) {
        values.push_back(difficulty.CalculateRoomDifficulty(FirstRoom));
        difficulty.RecordReceivedDamage(20, FullLife);
        // A room that is not fought sits between each pair, and must neither advance the cycle nor
        // appear in the list, which ends with 7 entries after 14 calls.
        difficulty.CalculateRoomDifficulty({.type = RoomType::Angel});
    }
    // The cycle adds 7.5 % a step up to 30 % and then starts over. From 1.3 d the fall to d would
    // be about 23 %, so the sixth room stops at 1.3 * 0.8 = 1.04 d; the seventh, at 1.075 d, is
    // again within reach.
    const float d = FirstRoomDifficulty;
    // The cycle's fifth step would fall back by 30 %: the step from the room before holds it at 20 %.
    const std::vector<float> expected{d, d * 1.075f, d * 1.15f, d * 1.225f, d * 1.3f, d * 1.3f * 0.8f, d * 1.075f};
    ASSERT_EQ(difficulty.RoomDifficulties().size(), expected.size());
    for (size_t room = 0; room < expected.size(); ++room) {
        EXPECT_NEAR(values[room], expected[room], 1e-5f) << "room " << room;
        EXPECT_NEAR(difficulty.RoomDifficulties()[room], expected[room], 1e-5f) << "room " << room;
    }

    // A high baseline meets its ceiling: 20 % above the baseline.
    GameDifficultyController& capped = AtHalf();
    // The first call gives the full 0.5. No damage follows it, so both the cycle and the unhurt
    // room push the second value up, past 0.6 if nothing held it.
    capped.CalculateRoomDifficulty({.tier = 3, .tierProgress = 1});
    EXPECT_NEAR(capped.CalculateRoomDifficulty({.tier = 3, .tierProgress = 1}), 0.6f, 1e-5f);
}

TEST_F(GameDifficultyControllerTest, AnEnemyIsStrengthenedByTheDifficultyWhenItArrives) {
    WriteEnemy("Walker", "    Idle");
    struct Case {
        float difficulty, life, movement;
    };
    // Life runs from 10 to 40, so 0.5 gives 10 + 30 * 0.5 = 25. The stats hold multipliers, which
    // is why a movement modifier of -0.4 reads as 0.6.
    for (const Case& c : {Case{0, 10, 0.6f}, Case{0.5f, 25, 1}, Case{1, 40, 1.4f}}) {
        SCOPED_TRACE(fmt::format("difficulty {}", c.difficulty));
        GameDifficultyController& difficulty = Controller();
        // The difficulty has to be set before the spawn, as an enemy takes its strength on
        // arrival.
        difficulty.SetCurrentDifficulty(c.difficulty);
        Enemy& enemy = Spawn("Walker", {0, 0, 0});
        const Damageable& health = *enemy.GetDamageable();
        EXPECT_FLOAT_EQ(health.StartingLife(), c.life);
        // The current life is checked too, since raising the starting life alone would leave the
        // enemy arriving wounded.
        EXPECT_FLOAT_EQ(health.CurrentLife(), c.life);
        const UnitStatController& stats = enemy.StatController();
        EXPECT_NEAR(stats.GetStatModifier(StatType::MovementSpeed), c.movement, 1e-6f);
        EXPECT_NEAR(stats.GetStatModifier(StatType::AttackSpeed), 1 + difficulty.GetAttackSpeedModifier(), 1e-6f);
        EXPECT_NEAR(stats.GetStatModifier(StatType::AttackPower), 1 + difficulty.GetAttackDamageModifier(), 1e-6f);
        // Removed at once, so that the next case's controller does not find this enemy still
        // alive.
        DestroyImmediate(enemy.GetSceneObject());
    }
}

}  // namespace
}  // namespace rotfang
