/*
 * Fires grenades, lobbed shells and a splashing bullet, and checks what they leave behind: blast
 * damage, warning markers and ground areas. The shots go through the fixture's Fire and are then
 * stepped until they collide or reach their travel limit. Damage is read from the fixture's list
 * of dealt amounts, which has one entry per hurt. The last test needs templates that the game does
 * not ship, so its fixture builds a private copy of the assets first.
 */
#include "combat/bullets/exploding_projectile.hpp"
#include "app/game_content.hpp"
#include "combat/bullets/projectile_companions.hpp"
#include "combat/traps/area_of_effect_damage_trigger.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/temp_folder.hpp"

#include <fstream>
#include "tests/combat/support/bullet_fixture.hpp"

#include <vector>

namespace rotfang {
namespace {

class ExplodingProjectileTest : public test::BulletTest {
protected:
    static constexpr const char* Grenade = "Weapons/Bullets/Grenade";
};

TEST_F(ExplodingProjectileTest, AShellThatHitsAWallHurtsWhatStandsNearIt) {
    SpawnWall({6, 1, 0}, {1, 3, 10});
    // Off the line of flight, which runs along z = 0, so the shell passes by and only the blast
    // can reach this unit. The blast goes off at the wall's near face, x = 5.5.
    test::TestUnit& near = SpawnTarget({4.5f, 0, 1.5f});
    SpawnTarget({0, 0, 9});  // out of reach
    SimulatedPhysicsProjectile& shell = Fire(Shot(), Grenade);
    std::vector<BaseUnit*> hit;
    shell.HitUnit.Add([&](BaseUnit* unit) { hit.push_back(unit); });
    Steps(20);
    ASSERT_EQ(dealt.size(), 1u);
    EXPECT_GT(dealt[0], 0);
    EXPECT_LE(dealt[0], 10);
    EXPECT_EQ(hit, std::vector<BaseUnit*>{&near});
}

TEST_F(ExplodingProjectileTest, AUnitStruckDirectlyTakesTheShellAndTheBlast) {
    SpawnTarget({5, 0, 0});
    Fire(Shot(), Grenade);
    Steps(20);
    // Two entries, one for the direct hit and one for the blast, not a single sum of 20.
    EXPECT_EQ(dealt, (std::vector<float>{10, 10}));
}

TEST_F(ExplodingProjectileTest, ABlastFromInsideAColliderIsWhereTheShellIs) {
    SpawnWall({50, 1, 0}, {2, 3, 2});
    SpawnTarget({52.5f, 0, 0});
    SpawnTarget({0, 0, 2});  // by the world's origin
    // The shell starts at the centre of the wall, so its first sweep begins inside a collider. The
    // target is 2.5 away, within the blast radius of 3.
    FireProjectileData shot = Shot({50, 1, 0});
    Fire(shot, Grenade);
    Steps(2);
    EXPECT_EQ(dealt.size(), 1u);
}

TEST_F(ExplodingProjectileTest, AWaitingShellShowsItsRingOnTheGround) {
    FireProjectileData shot = Shot();
    // At 0.6 a step the limit is reached in the fifth step, so after six the shell lies waiting
    // for its delay of one second.
    shot.MaxDistance = 2.9f;
    shot.ActivationDelay = 1;
    SimulatedPhysicsProjectile& shell = Fire(shot, Grenade);
    SceneObject* ring = shell.GetSceneObject().Find("RangeWarning");
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->ActiveSelf());
    Steps(6);
    EXPECT_TRUE(ring->ActiveSelf());
    // The ring leaves the shell while it is shown, and is parented again once the wait is over, so
    // it is there for the shell's next use.
    EXPECT_EQ(ring->Parent(), nullptr);
    EXPECT_NEAR(ring->GetTransform().Position().y, 0.05f, 1e-5f);
    EXPECT_NEAR(ring->GetTransform().LossyScale().x, 3, 1e-4f);  // radius 3, ring scale 1
    Seconds(1.1f);
    EXPECT_FALSE(ring->ActiveSelf());
    EXPECT_EQ(ring->Parent(), &shell.GetSceneObject());
}

TEST_F(ExplodingProjectileTest, AnArcingShotMarksWhereItLandsAndStandsHighMidway) {
    FireProjectileData shot = Shot({0, 1, 0}, {1, 0, 0}, 10);
    shot.MaxDistance = 8;
    shot.CurveAnimation = FireProjectileData::FireAnimationType::Curved;
    shot.IgnoreCollisions = true;
    SimulatedPhysicsProjectile& lob = Fire(shot, "Weapons/Bullets/Lob");
    const ArcProjectileTargetDisplay* display = lob.GetComponent<ArcProjectileTargetDisplay>();
    ASSERT_NE(display, nullptr);
    SceneObject* marker = display->Marker();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->ActiveSelf());
    const Vec3 at = marker->GetTransform().Position();
    EXPECT_NEAR(at.x, 8, 1e-4f);
    EXPECT_NEAR(at.y, 0.02f, 1e-4f);
    EXPECT_NEAR(at.z, 0, 1e-4f);

    Steps(21);  // 4.2 flown, the height set for 4.0
    // Half of the 8 units are flown. The straight line from height 1 down to the ground is then at
    // 0.5, and the arc stands 4 above it, which makes 4.5.
    const float u = 0.5f;
    const float line = Lerp(1.0f, 0.0f, u);
    EXPECT_NEAR(lob.BulletData.CurrentPosition.y, line + 4, 0.05f);
    // 51 steps of 0.2 make 10.2, well past the landing at 8.
    Steps(30);
    EXPECT_FALSE(lob.BulletData.IsLive);
    EXPECT_FALSE(marker->ActiveSelf());
}

/// The game's assets with a bullet that leaves a splash where it collides.
class CollisionEffectTest : public test::BulletTest {
protected:
    std::filesystem::path AssetsPath() override {
        // Copied so that the test's own templates can stand beside the shipped ones, which they
        // refer to, without writing into the real assets folder.
        std::filesystem::copy(FindAssetsFolder("").path, folder.Path(), std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(folder.Path() / "Test");
        std::ofstream(folder.Path() / "Test" / "Splash.yaml")
            << "components:\n  AreaOfEffectDamageTrigger: {lifetime: 2}\n";
        std::ofstream(folder.Path() / "Test" / "SplashingBullet.yaml")
            << "base: Weapons/Bullets/Bullet\ncomponents:\n  ProjectileCollisionEffect: {toSpawnOnCollision: "
               "Test/Splash}\n";
        return folder.Path();
    }

    // Holds the copied assets, so it has to exist before AssetsPath is called.
    TempFolder folder;
};

TEST_F(CollisionEffectTest, ACollisionLeavesAGroundAreaAtTheHitPoint) {
    SpawnWall({5, 1, 0}, {1, 3, 10});
    Fire(Shot(), "Test/SplashingBullet");
    Steps(12);
    const std::vector<AreaOfEffectDamageTrigger*> areas = TestScene().FindAll<AreaOfEffectDamageTrigger>();
    ASSERT_EQ(areas.size(), 1u);
    const Vec3 at = areas[0]->GetTransform().Position();
    // The near face of the wall, 5 - 0.5. The area keeps the x and z of the hit but is laid just
    // above the ground, though the bullet flew at height 1.
    EXPECT_NEAR(at.x, 4.5f, 1e-3f);
    EXPECT_NEAR(at.y, 0.01f, 1e-5f);
    EXPECT_NEAR(at.z, 0, 1e-3f);
}

}  // namespace
}  // namespace rotfang
