/*
 * Fires a pooled bullet into a wall and fires it again, checking that its glow stops and clears at
 * the hit and emits anew on the next flight.
 */
#include "combat/bullets/simulated_physics_projectile.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "mission_ui/model_fx/bullet_trail.hpp"
#include "tests/combat/support/bullet_fixture.hpp"

namespace rotfang {
namespace {

using BulletFxTest = test::BulletTest;

TEST_F(BulletFxTest, ATrailEndsWithItsHitAndComesBackWithTheBulletsNextFlight) {
    SpawnWall({4, 1, 0}, {1, 3, 6});
    SimulatedPhysicsProjectile& bullet = Fire(Shot());
    const ParticleSystem& glow = *bullet.GetSceneObject().GetComponentInChildren<BulletTrail>()->Glow();
    Steps(3);
    EXPECT_TRUE(glow.IsEmitting());
    EXPECT_GT(glow.ParticleCount(), 0);
    Steps(10);
    ASSERT_FALSE(bullet.BulletData.IsLive);
    EXPECT_FALSE(glow.IsEmitting());
    EXPECT_EQ(glow.ParticleCount(), 0) << "the glow already out goes with the hit";

    // Gives the spent bullet time to return to the pool before the next shot asks for one.
    Steps(60);
    // Aimed along negative x, away from the wall at x = 4.
    SimulatedPhysicsProjectile& again = Fire(Shot({0, 1, 0}, {-1, 0, 0}));
    ASSERT_EQ(&again, &bullet) << "the pool hands the same bullet out again";
    Steps(2);
    EXPECT_TRUE(glow.IsEmitting());
}

}  // namespace
}  // namespace rotfang
