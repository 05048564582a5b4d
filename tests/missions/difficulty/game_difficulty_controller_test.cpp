#include "missions/difficulty/game_difficulty_controller.hpp"

#include "tests/support/engine_fixture.hpp"

namespace rotfang {
namespace {

class GameDifficultyControllerTest : public test::EngineTest {};

TEST_F(GameDifficultyControllerTest, ModifiersBlendBetweenTheEndsOfTheScale) {
    struct Case {
        float difficulty, movement, attackSpeed, attackDamage, medkitChance;
        int medkitRooms;
    };
    for (const Case& c : {Case{0, -0.4f, -0.2f, -0.5f, 0.15f, 1}, Case{0.5f, 0, 0.15f, 0, 0.08f, 4},
                          Case{1, 0.4f, 0.5f, 0.5f, 0.01f, 8}, Case{1.5f, 0.4f, 0.5f, 0.5f, 0.01f, 8}}) {
        SCOPED_TRACE(fmt::format("difficulty {}", c.difficulty));
        GameDifficultyController& difficulty =
            TestScene().CreateObject("Difficulty").AddComponent<GameDifficultyController>();
        difficulty.SetCurrentDifficulty(c.difficulty);
        EXPECT_NEAR(difficulty.GetMovementSpeedModifier(), c.movement, 1e-6f);
        EXPECT_NEAR(difficulty.GetAttackSpeedModifier(), c.attackSpeed, 1e-6f);
        EXPECT_NEAR(difficulty.GetAttackDamageModifier(), c.attackDamage, 1e-6f);
        EXPECT_NEAR(difficulty.GetMedkitSpawnChanceOnEnemyDeath(), c.medkitChance, 1e-6f);
        EXPECT_EQ(difficulty.GetRoomAmountForMedkitSpawn(), c.medkitRooms);
        DestroyImmediate(difficulty);
    }
}

}  // namespace
}  // namespace rotfang
