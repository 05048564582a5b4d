/*
 * Spawns enemies through the shared fixture and checks that FreezeFrameFxController stops time
 * when each of them dies, without the test connecting the two itself.
 */
#include "combat/health/damageable.hpp"
#include "enemies/units/enemy.hpp"
#include "mission_ui/hit_stop/freeze_frame_fx_controller.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "tests/enemies/support/enemy_fixture.hpp"

namespace rotfang {
namespace {

class EnemyFeedbackTest : public test::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        WriteEnemy("Dummy", "    Idle");
    }
};

TEST_F(EnemyFeedbackTest, EveryEnemyTheRoomRegistersStopsTimeAsItDies) {
    FreezeFrameFxController& freeze = TestScene().CreateObject("HitStop").AddComponent<FreezeFrameFxController>();
    Frames(1);
    Enemy& first = Spawn("Dummy", {1, 0, 0});
    Enemy& second = Spawn("Dummy", {3, 0, 0});
    first.GetDamageable()->Kill();
    EXPECT_TRUE(freeze.IsFreezing());
    // The wait outlasts the first freeze, so the freeze seen afterwards can only come from the
    // second enemy's death.
    Seconds(0.5f);
    EXPECT_FALSE(freeze.IsFreezing());
    second.GetDamageable()->Kill();
    EXPECT_TRUE(freeze.IsFreezing());
}

}  // namespace
}  // namespace rotfang
