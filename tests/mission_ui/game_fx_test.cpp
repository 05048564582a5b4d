/*
 * Checks how a BaseGameEffect is scaled, timed and returned to its ObjectPool. Play arranges a
 * later return, Stop(true) returns the effect early, and the next Get hands the same instance out
 * with its settings reset. A return left over from one play must therefore not touch the next.
 */
#include "engine/render/particle_system.hpp"
#include "mission_ui/game_fx/base_game_effect.hpp"
#include "tests/mission_ui/support/mission_ui_fixture.hpp"

namespace rotfang {
namespace {

class GameFxTest : public test::MissionUiTest {
protected:
    void SetUp() override {
        MissionUiTest::SetUp();
        SceneObject& ring = MakeTemplate("Warning ring");
        AddAuthored<ParticleSystem>(ring, "{duration: 2, looping: true, startLifetime: 0.5, rateOverTime: 20}");
        effect = &AddAuthored<BaseGameEffect>(ring, "{scaleFactor: 0.5}");
        pool = ObjectPool<BaseGameEffect>::GetOrCreatePool(*effect, 0);
    }

    BaseGameEffect* effect = nullptr;
    std::shared_ptr<ObjectPool<BaseGameEffect>> pool;
};

TEST_F(GameFxTest, AWarningRingStopsEmittingAtItsFuseAndIsBackInItsPoolAfterItsLongestDuration) {
    // Scale 4 times scaleFactor 0.5 gives 2. Emission ends at 1.5 s and the last particles live
    // 0.5 s more, so the ring is back by 2.05 s.
    BaseGameEffect& ring = pool->Get()->Scale(4).SetTime(1.5f).Play({1, 0.1f, 2});
    EXPECT_FLOAT_EQ(ring.GetTransform().LocalScale().x, 2);
    Seconds(1.45f);
    EXPECT_TRUE(ring.GetParticleSystem()->IsEmitting());
    Seconds(0.1f);
    EXPECT_FALSE(ring.GetParticleSystem()->IsEmitting());
    EXPECT_EQ(pool->UsedInstanceCount(), 1);
    Seconds(0.5f);
    EXPECT_EQ(pool->UsedInstanceCount(), 0);
    Seconds(2);
    EXPECT_EQ(pool->IdleCount(), 1) << "the later return finds it idle and leaves it";
}

TEST_F(GameFxTest, AnEffectComesBackFromItsPoolAsItWasMade) {
    BaseGameEffect& first = *pool->Get();
    first.Scale(5).SetTime(3).SetAutoRecycle(false).Play(Vec3{0});
    first.Stop(true);
    BaseGameEffect& again = *pool->Get();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.GetTransform().LocalScale(), Vec3{1});
    EXPECT_EQ(again.PlayTime(), 0);
    EXPECT_TRUE(again.AutoRecycle());
    EXPECT_NE(pool->Get(), &first) << "two at once are two copies of one pool";
}

TEST_F(GameFxTest, AReturnPendingFromAnEarlierPlayLeavesTheEffectOutOnItsNextPlay) {
    BaseGameEffect& first = pool->Get()->Play(Vec3{0});
    first.Stop(true);
    Seconds(1);
    BaseGameEffect& second = pool->Get()->Play(Vec3{0});
    ASSERT_EQ(&second, &first);
    // The clock stands at 2.5 s. The first play's return was due by about 2.1 s and has passed
    // without effect; the second play, begun at 1 s, ends by 3.1 s.
    Seconds(1.5f);
    EXPECT_EQ(pool->UsedInstanceCount(), 1) << "the first play's return was for another hand-out";
    Seconds(0.6f);
    EXPECT_EQ(pool->UsedInstanceCount(), 0);
}

}  // namespace
}  // namespace rotfang
