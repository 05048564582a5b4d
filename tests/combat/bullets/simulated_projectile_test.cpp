/*
 * Drives bullets through the controller's fixed steps and checks flight, falloff, hits, bounces,
 * travel limits, homing and drawing. Fire takes a bullet from the pool and launches it, each step
 * moves it and settles its collisions, and the listeners on its events run in the middle of that
 * step. Several tests fire or destroy bullets from such a listener, where the controller's slots
 * change while it is working on them. The room test at the end runs the same shots with different
 * numbers of workers and expects identical results.
 */
#include "combat/bullets/bullet_job_controller.hpp"
#include "combat/bullets/simulated_physics_projectile.hpp"
#include "engine/core/jobs.hpp"
#include "engine/physics/collider.hpp"
#include "tests/combat/support/bullet_fixture.hpp"

#include <vector>

namespace rotfang {
namespace {

using test::BulletTest;
using Projectile = SimulatedPhysicsProjectile;

TEST_F(BulletTest, ALiveBulletMovesItsSpeedEachStepAndLessWithFalloff) {
    Projectile& bullet = Fire(Shot());
    Steps(1);
    // Speed 30 over a step of 0.02 seconds gives 0.6.
    EXPECT_NEAR(bullet.BulletData.CurrentPosition.x, 0.6f, 1e-4f);
    bullet.BulletData.CurrentDamageFalloff = 0.5f;
    const float before = bullet.BulletData.CurrentPosition.x;
    Steps(1);
    // Falloff slows a bullet much less than its own fraction: at 0.5 it still moves 0.501 of its
    // 0.6, about 84 percent.
    EXPECT_NEAR(bullet.BulletData.CurrentPosition.x - before, 0.501f, 1e-4f);
}

TEST_F(BulletTest, FalloffGrowsFromItsStartToHalfAtItsMaximum) {
    struct Case {
        float travelled, start, max, falloff;
    };
    // Halfway from 10 to 30 gives half of the largest falloff, 0.5 * 0.5 = 0.25, and beyond 30 it
    // stays at 0.5. A start of 0 switches falloff off. With start and maximum equal there is no
    // range to divide by, so it jumps from 0 to 0.5 at that distance.
    for (const Case& c : {Case{20, 10, 30, 0.25f}, Case{40, 10, 30, 0.5f}, Case{5, 10, 30, 0}, Case{50, 0, 30, 0},
                          Case{10, 10, 10, 0.5f}, Case{9, 10, 10, 0}}) {
        EXPECT_FLOAT_EQ(Projectile::DamageFalloff(c.travelled, c.start, c.max), c.falloff)
            << c.travelled << " " << c.start << " " << c.max;
    }
}

TEST_F(BulletTest, FireSettlesTheTravelLimitAndHoming) {
    FireProjectileData curved = Shot();
    // A curve needs a landing point. This shot sets no distance of its own, so it gets the limit
    // of 100 and flies flat.
    curved.CurveAnimation = FireProjectileData::FireAnimationType::Curved;
    Projectile& flat = Fire(curved);
    EXPECT_EQ(flat.Data().MaxDistance, 100);
    EXPECT_EQ(flat.Data().CurveAnimation, FireProjectileData::FireAnimationType::None);

    FireProjectileData far = Shot();
    // Both values are above their ceilings: distance is cut to 100 and homing force to 1.
    far.MaxDistance = 250;
    far.HomingForce = 3;
    Projectile& capped = Fire(far);
    EXPECT_EQ(capped.Data().MaxDistance, 100);
    EXPECT_EQ(capped.Data().HomingForce, 1);

    // Flight is level, so a shot straight up has no direction left once its height is dropped.
    // Fire still hands back a bullet, but one that is not live.
    Projectile& refused = Fire(Shot({0, 1, 0}, {0, 1, 0}));
    log.ExpectError("Attempted to fire projectile at direction vector zero");
    EXPECT_FALSE(refused.BulletData.IsLive);
}

TEST_F(BulletTest, APointBlankEnemyIsHitByTheLaunchScan) {
    SpawnTarget({0.5f, 0, 0});
    FireProjectileData shot = Shot();
    shot.ShouldRaycastOnFire = true;
    Projectile& bullet = Fire(shot);
    // No step has run yet: the scan inside Fire has already dealt the damage and ended the bullet.
    EXPECT_EQ(dealt, std::vector<float>{10});
    EXPECT_FALSE(bullet.BulletData.IsLive);
}

TEST_F(BulletTest, AHitUnitTakesTheDamageAndTheBulletEndsThere) {
    test::TestUnit& target = SpawnTarget({5, 0, 0});
    std::vector<BaseUnit*> hit;
    Projectile& bullet = Fire(Shot());
    bullet.HitUnit.Add([&](BaseUnit* unit) { hit.push_back(unit); });
    Steps(15);
    EXPECT_EQ(dealt, std::vector<float>{10});
    EXPECT_EQ(hit, std::vector<BaseUnit*>{&target});
    EXPECT_FALSE(bullet.BulletData.IsLive);
    // The bullet rests where it touched the target, not at the target's centre at 5.
    EXPECT_NEAR(bullet.BulletData.CurrentPosition.x, 4.5f, 0.05f);
}

TEST_F(BulletTest, APenetratingBulletHurtsEveryUnitOnItsWayAndStopsAtTheWall) {
    SpawnTarget({3, 0, 0});
    SpawnTarget({5, 0, 0});
    SpawnWall({8, 1, 0}, {1, 3, 6});
    FireProjectileData shot = Shot();
    shot.IsPenetrate = true;
    Projectile& bullet = Fire(shot);
    Steps(20);
    EXPECT_EQ(dealt, (std::vector<float>{10, 10}));
    EXPECT_FALSE(bullet.BulletData.IsLive);
    EXPECT_LE(bullet.BulletData.CurrentPosition.x, 7.5f + 1e-3f);  // on the wall's face
}

TEST_F(BulletTest, ABounceMirrorsTheFlightAtFullSpeedAndTheNextWallEndsIt) {
    SpawnWall({5, 1, 0}, {1, 3, 20});
    SpawnWall({-5, 1, 0}, {1, 3, 20});
    FireProjectileData shot = Shot({0, 1, 0}, Normalized(Vec3{1, 0, 0.2f}));
    shot.BounceAmount = 1;
    // Falloff is at its full half after 2 units, long before the wall, yet the velocity after the
    // bounce still has its whole length of 30.
    shot.DamageFalloffStartDistance = 1;
    shot.DamageFalloffMaxDistance = 2;
    Projectile& bullet = Fire(shot);
    Steps(12);
    ASSERT_TRUE(bullet.BulletData.IsLive);
    // The wall faces along x, so the bounce turns x around and leaves the sign of z alone.
    EXPECT_LT(bullet.BulletData.Velocity.x, 0);
    EXPECT_GT(bullet.BulletData.Velocity.z, 0);
    EXPECT_NEAR(glm::length(bullet.BulletData.Velocity), 30, 1e-3f);
    Steps(30);
    EXPECT_FALSE(bullet.BulletData.IsLive);
    // The single bounce is spent on the first wall, so the bullet ends on the face of the second
    // at -4.5.
    EXPECT_GE(bullet.BulletData.CurrentPosition.x, -4.5f - 1e-3f);
}

TEST_F(BulletTest, NoBulletPassesThroughAWallAtAnySpeed) {
    // The walls are far thinner than a step: at 5000 a bullet covers 100 units in one. The second
    // wall stands 0.6 behind the first, a whole step at speed 30.
    SpawnWall({3, 1, 0}, {0.1f, 3, 40});
    SpawnWall({3.6f, 1, 0}, {0.1f, 3, 40});
    for (const float speed : {5.0f, 30.0f, 60.0f, 200.0f, 1000.0f, 5000.0f}) {
        for (const int bounces : {0, 3}) {
            FireProjectileData shot = Shot({0, 1, 0}, Normalized(Vec3{1, 0, 0.3f}), speed);
            shot.BounceAmount = bounces;
            Projectile& bullet = Fire(shot);
            for (int step = 0; step < 60 && bullet.BulletData.IsLive; ++step) {
                Steps(1);
                // 2.95 is the near face of the first wall, and it is checked after each step so
                // that a bullet cannot cross and come back unseen.
                ASSERT_LE(bullet.BulletData.CurrentPosition.x, 2.95f + 1e-3f) << speed << " " << bounces;
            }
        }
    }
}

TEST_F(BulletTest, BulletsStopAtTheirTravelLimitInTheSameStep) {
    FireProjectileData shot = Shot();
    shot.MaxDistance = 2.9f;  // reached in the fifth step of 0.6
    Projectile& bullet = Fire(shot);
    int ends = 0;
    bullet.CollidedWith.Add([&](const RaycastHit& hit) {
        ends++;
        // Reaching the travel limit raises the same event as a collision but without a collider,
        // so listeners have to allow for null.
        EXPECT_EQ(hit.collider, nullptr);
    });
    Steps(4);
    EXPECT_TRUE(bullet.BulletData.IsLive);
    Steps(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(bullet.BulletData.IsLive);
}

TEST_F(BulletTest, ADelayedBurstLiesStillThenCollides) {
    FireProjectileData shot = Shot();
    shot.MaxDistance = 2.9f;  // reached in the fifth step of 0.6
    shot.ActivationDelay = 1.5f;
    Projectile& bullet = Fire(shot);
    int waits = 0;
    int bursts = 0;
    bullet.ActivationTimerStarted.Add([&] { waits++; });
    bullet.CollidedWith.Add([&](const RaycastHit&) { bursts++; });
    Steps(5);
    EXPECT_EQ(waits, 1);
    const Vec3 resting = bullet.BulletData.CurrentPosition;
    // 1.4 seconds is just short of the delay of 1.5, and the 0.2 that follow take it past.
    Seconds(1.4f);
    EXPECT_EQ(bursts, 0);
    EXPECT_EQ(bullet.BulletData.CurrentPosition, resting);
    Seconds(0.2f);
    EXPECT_EQ(bursts, 1);
}

TEST_F(BulletTest, EveryBulletFliesBeyondTheFirstSlots) {
    std::vector<Projectile*> bullets;
    bullets.reserve(130);
    for (int i = 0; i < 130; ++i) {  // more than the 100 slots the controller starts with
        // One lane per bullet along z, so that they do not share a path.
        bullets.push_back(&Fire(Shot({0, 1, static_cast<float>(i)}, {1, 0, 0})));
    }
    Steps(2);
    for (const Projectile* bullet : bullets) {
        // Two steps of 0.6. This includes bullets launched before the controller had to grow,
        // whose state has to survive the move to more slots.
        EXPECT_NEAR(bullet->BulletData.CurrentPosition.x, 1.2f, 1e-4f);
    }
    EXPECT_GE(controller->Capacity(), 130);
}

TEST_F(BulletTest, ABulletFiredDuringAnothersHitKeepsItsLaunch) {
    auto pool = Pool();
    Projectile& idle = *pool->Get();
    idle.Recycle();  // registered first, so it steps before the bullet whose hit relaunches it
    SpawnTarget({3, 0, 0});
    Projectile& bullet = Fire(Shot());
    Projectile* relaunched = nullptr;
    // The listener launches another bullet while the controller is still settling this one's hit.
    bullet.HitUnit.Add([&](BaseUnit*) { relaunched = &Fire(Shot({0, 1, 10}, {-1, 0, 0})); });
    Steps(10);
    ASSERT_NE(relaunched, nullptr);
    EXPECT_TRUE(relaunched->BulletData.IsLive);
    // The relaunched bullet moves 0.6 to the left per step. The hit comes at about the fifth of
    // the ten steps, which leaves time for some 3 units. If the running step wrote old state over
    // the launch, the bullet would be elsewhere or not live.
    EXPECT_LT(relaunched->BulletData.CurrentPosition.x, -1.0f);
    EXPECT_EQ(relaunched->BulletData.CurrentPosition.z, 10);
}

TEST_F(BulletTest, ABulletDestroyedDuringAnothersHitHandsItsSlotToTheOneThatTakesItsPlace) {
    SpawnTarget({3, 0, 0});
    Projectile& first = Fire(Shot());
    Projectile& doomed = Fire(Shot({0, 1, 20}));
    Projectile& last = Fire(Shot({0, 1, -20}));
    Steps(1);
    // Destroyed at once, not at the end of the frame, so the slot is freed while the controller is
    // in the middle of its hits.
    first.HitUnit.Add([&](BaseUnit*) { DestroyImmediate(doomed.GetSceneObject()); });
    const float before = last.BulletData.CurrentPosition.x;
    Steps(5);
    ASSERT_EQ(controller->RegisteredCount(), 2);
    // The last bullet moves from slot 2 into the freed slot 1, so the slots stay without gaps.
    EXPECT_EQ(controller->BulletAt(1), &last);
    // Five steps of 0.6: the bullet that moved was neither skipped nor stepped twice, and its z
    // shows that it did not take over the destroyed bullet's state.
    EXPECT_NEAR(last.BulletData.CurrentPosition.x - before, 3.0f, 1e-3f);
    EXPECT_EQ(last.BulletData.CurrentPosition.z, -20);
}

TEST_F(BulletTest, AHomingBulletTurnsByItsForceTimesHalfATurnASecond) {
    SceneObject& player = TestScene().CreateObject("Player");
    // So far away that the direction to it stays practically along z during the flight. The turn
    // is then limited by the homing force alone.
    player.GetTransform().SetPosition({0, 0, 1000});
    controller->SetHomingTarget(&player);
    FireProjectileData shot = Shot();
    // Half of 180 degrees a second is 90, and half a second of that gives the 45 degrees checked
    // below.
    shot.HomingForce = 0.5f;
    Projectile& bullet = Fire(shot);
    Seconds(0.5f);  // 45 degrees
    const Vec3 velocity = bullet.BulletData.Velocity;
    EXPECT_NEAR(glm::degrees(std::atan2(velocity.z, velocity.x)), 45, 2);
    EXPECT_NEAR(glm::length(velocity), 30, 1e-3f);
}

TEST_F(BulletTest, EnteringADoorReturnsFlyingBulletsWithoutAHitEffect) {
    Projectile& bullet = Fire(Shot());
    Steps(2);
    bullet.OnPlayerEnteredDoor();
    EXPECT_FALSE(bullet.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(bullet.BulletData.IsLive);
    // The bullet is back in its pool, ready to be handed out again.
    EXPECT_EQ(Pool()->IdleCount(), 1);
}

TEST_F(BulletTest, EachFrameDrawsTheBulletBetweenItsLastTwoStepsAndTurnsItsTracerAlongItsFlight) {
    Projectile& bullet = Fire(Shot({0, 1, 0}, {0, 0, 1}));
    for (int frame = 0; frame < 7; ++frame) {
        Frames(1, 0.007f);  // frames shorter than a step, landing anywhere between two
        const BulletData& state = bullet.BulletData;
        const float drawn = bullet.GetTransform().Position().z;
        // The drawn position may lag behind the simulated one but never runs ahead of it. The
        // small margin is for rounding.
        EXPECT_GE(drawn, state.PreviousPosition.z - 1e-4f);
        EXPECT_LE(drawn, state.CurrentPosition.z + 1e-4f);
    }
    const Vec3 forward = bullet.Tracer()->GetTransform().Forward();
    EXPECT_NEAR(forward.z, 1, 1e-4f);
}

// A closed room with a pillar off its centre, in which bullets bounce for the whole run. It shows
// whether the split of work between threads changes a flight.
class BulletRoomTest : public BulletTest {
public:
    std::vector<Vec3> Run(int workers) {
        Jobs::SetWorkerCount(workers);
        std::vector<Projectile*> bullets;
        for (int i = 0; i < 300; ++i) {
            const float angle = static_cast<float>(i) * 0.37f;
            FireProjectileData shot = Shot({0, 1, 0}, {std::sin(angle), 0, std::cos(angle)}, 20);
            // Far more bounces than fifty steps can use up, so no bullet ends early.
            shot.BounceAmount = 1000;
            bullets.push_back(&Fire(shot));
        }
        Steps(50);
        std::vector<Vec3> positions;
        for (const Projectile* bullet : bullets) {
            positions.push_back(bullet->BulletData.CurrentPosition);
            // The positions are copied before the bullets go. They are removed so that the next
            // run starts without them in the controller.
            Destroy(const_cast<Projectile*>(bullet)->GetSceneObject());
        }
        Frames(1);
        return positions;
    }

protected:
    void SetUp() override {
        BulletTest::SetUp();
        // The inner faces are at 9.5 along x and 14.5 along z, the bounds checked in the test. The
        // walls overlap at the corners, which leaves no gap to slip through.
        SpawnWall({10, 1, 0}, {1, 3, 31});
        SpawnWall({-10, 1, 0}, {1, 3, 31});
        SpawnWall({0, 1, 15}, {21, 3, 1});
        SpawnWall({0, 1, -15}, {21, 3, 1});
        SpawnWall({3, 1, 4}, {1, 3, 1});
    }
    void TearDown() override {
        // The worker count is set through a static call and outlasts this fixture, so it is put
        // back for the tests that run afterwards.
        Jobs::SetWorkerCount(0);
        BulletTest::TearDown();
    }
};

TEST_F(BulletRoomTest, OneWorkerAndEightGiveTheSameFlightsAndNoneLeavesTheRoom) {
    const std::vector<Vec3> one = Run(1);
    const std::vector<Vec3> eight = Run(8);
    // Compared exactly, with no tolerance: a result that depended on the order of the workers
    // would already fail in the last bit.
    EXPECT_EQ(one, eight);
    for (const Vec3& at : one) {
        ASSERT_LT(std::abs(at.x), 9.5f);
        ASSERT_LT(std::abs(at.z), 14.5f);
    }
}

}  // namespace
}  // namespace rotfang
