/*
 * Fires guns built from their real templates and inspects the bullets they put into the scene. A
 * press on the trigger takes bullets from a pool, and the bullet controller then lists them with
 * the record of the shot, so tests read damage, bounces, penetration and velocity from the live
 * bullets. Guns with the same bullet template share a pool, which is why exchanging one gun's
 * bullet is checked against another gun. The last tests cover a gun created while its scene is
 * still being built, and the stat and damage-per-second figures.
 */
#include "combat/weapons/projectile_weapon.hpp"
#include "app/game_content.hpp"
#include "combat/bullets/exploding_projectile.hpp"
#include "combat/timing/cooldown.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/combat/support/bullet_fixture.hpp"

#include "combat/damage/damage_controller.hpp"
#include "combat/damage/hittable_controller.hpp"
#include "engine/scene/application.hpp"

namespace rotfang {
namespace {

class ProjectileWeaponTest : public test::BulletTest {
protected:
    /// A gun from its template, at the origin, aiming along +X.
    ProjectileWeapon& Gun(const std::string& path) {
        // The turn of 90 degrees about the y axis points the gun's forward direction along +X, so
        // a bullet without spread has its whole speed in x.
        SceneObject& object = ContentSystem::Current().Instantiate(
            path, {.scene = &TestScene(), .position = Vec3(0), .rotation = Euler(0, 90, 0)});
        ProjectileWeapon* gun = object.GetComponent<ProjectileWeapon>();
        EXPECT_NE(gun, nullptr) << path;
        // Each gun made here adds to the same counter, so a test with two guns reads their sum.
        gun->Fired.Add([this](BaseWeapon&) { fired++; });
        return *gun;
    }
    /// The live bullets of the scene.
    std::vector<SimulatedPhysicsProjectile*> Flying() const {
        // Registered bullets can include ones that are no longer in flight, so each is filtered by
        // its live flag.
        std::vector<SimulatedPhysicsProjectile*> flying;
        for (int i = 0; i < controller->RegisteredCount(); ++i) {
            if (controller->BulletAt(i)->BulletData.IsLive) {
                flying.push_back(controller->BulletAt(i));
            }
        }
        return flying;
    }

    int fired = 0;
};

TEST_F(ProjectileWeaponTest, BurstsOfPelletsSpendOneShotAndAnnounceEachBurst) {
    ProjectileWeapon& gun = Gun("Weapons/Triplet");
    // Two additional bursts make three in all, and the counts of 3 further down rest on this.
    ASSERT_EQ(gun.AdditionalBurstsPerShot(), 2);
    const int ammo = gun.RemainingAmmo;
    ASSERT_TRUE(gun.PressTrigger());
    // The first burst leaves within the press itself; the other two follow over time.
    EXPECT_EQ(fired, 1);
    Seconds(0.3f);
    EXPECT_EQ(fired, 3);
    // Three bursts announce three times but cost a single round.
    EXPECT_EQ(gun.RemainingAmmo, ammo - 1);

    ProjectileWeapon& shotgun = Gun("Weapons/BarnDoor");
    ASSERT_TRUE(shotgun.PressTrigger());
    // The rifle's three bullets are still live, so the shotgun's pellets are counted on top of
    // them.
    EXPECT_EQ(static_cast<int>(Flying().size()), 3 + shotgun.BulletsPerShot());  // the rifle's three fly on
}

TEST_F(ProjectileWeaponTest, WithoutSpreadEveryBulletFliesAlongTheMuzzleAtTheGunsSpeed) {
    ProjectileWeapon& gun = Gun("Weapons/QuietWord");
    // A gun with spread would make the checks on direction below depend on chance, so the template
    // is checked first.
    ASSERT_EQ(gun.BulletSpread(), 0);
    ASSERT_TRUE(gun.PressTrigger());
    const std::vector<SimulatedPhysicsProjectile*> flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    const Vec3 velocity = flying[0]->BulletData.Velocity;
    EXPECT_NEAR(velocity.x, gun.BulletSpeed(), 1e-3f);
    EXPECT_NEAR(velocity.z, 0, 1e-3f);
    const FireProjectileData& record = flying[0]->Data();
    EXPECT_EQ(record.Damage, gun.Damage());
    EXPECT_EQ(record.BounceAmount, 0);
    EXPECT_FALSE(record.IsPenetrate);
}

TEST_F(ProjectileWeaponTest, TheOwnersStatsShapeTheShot) {
    ProjectileWeapon& gun = Gun("Weapons/RustyNine");
    test::TestUnit& owner = SpawnUnit({.position = {0, 0, -3}});
    gun.Bind(&owner, nullptr);
    UnitStatController& stats = owner.StatController();
    // The fraction is dropped: 1.9 bounces give the bullet 1.
    stats.ModifyStat(StatType::BulletBounce, 1.9f);
    stats.ModifyStat(StatType::BulletPenetration, 1);
    // The stat starts at 1, so adding 1 doubles the damage on the bullet's record, while the gun's
    // own Damage() stays without the owner's bonus.
    stats.ModifyStat(StatType::AttackPower, 1);
    // A chance of 1 is certain, so the second bullet comes without a random outcome.
    stats.ModifyStat(StatType::ExtraBulletsPerShotChance, 1);
    ASSERT_TRUE(gun.PressTrigger());
    const std::vector<SimulatedPhysicsProjectile*> flying = Flying();
    ASSERT_EQ(flying.size(), 2u);  // doubled
    EXPECT_EQ(flying[0]->Data().BounceAmount, 1);
    EXPECT_TRUE(flying[0]->Data().IsPenetrate);
    EXPECT_FLOAT_EQ(flying[0]->Data().Damage, gun.Damage() * 2);
    // Either bullet may carry the extra mark, since the order of the list is not part of the rule.
    EXPECT_TRUE(flying[1]->Data().IsExtraBullet || flying[0]->Data().IsExtraBullet);

    stats.ModifyStat(StatType::BulletBounce, -1);  // 0.9
    // The first press started the cooldown, so the test waits it out with a small margin before it
    // may press again.
    Seconds(gun.GetCooldown()->CooldownTime() + 0.05f);
    ASSERT_TRUE(gun.PressTrigger());
    // 1.9 - 1 = 0.9, which is below one whole bounce and so gives none. Rounding to the nearest
    // number would have given 1.
    EXPECT_EQ(Flying().back()->Data().BounceAmount, 0);
}

TEST_F(ProjectileWeaponTest, ExchangingTheBulletLeavesOtherGunsFiring) {
    ProjectileWeapon& mine = Gun("Weapons/RustyNine");
    ProjectileWeapon& theirs = Gun("Weapons/Workhorse");
    // The rest of the test means something only if the two guns draw from one pool, so this is
    // asserted before anything is exchanged.
    ASSERT_EQ(mine.GetPool(), theirs.GetPool());
    ASSERT_TRUE(mine.PressTrigger());
    // Exchanged while a bullet from the old pool is still in the air, which is the moment when
    // clearing that pool would do harm.
    mine.ExchangeProjectile(ContentSystem::Current().Load<rotfang::Template>("Weapons/Bullets/ExplodingBullet"));
    // Here at(0) throws if no bullet is live, so the test also stops if the exchange removed the
    // one in flight.
    const SimulatedPhysicsProjectile* inFlight = Flying().at(0);
    Seconds(1);
    ASSERT_TRUE(theirs.PressTrigger());
    ASSERT_TRUE(mine.PressTrigger());
    bool exploding = false;
    bool plain = false;
    // Each bullet sets one of the two flags by its dynamic type. Both must end up set: the
    // exploding one from the gun that exchanged, a plain one from the gun that did not.
    for (const SimulatedPhysicsProjectile* bullet : Flying()) {
        (dynamic_cast<const ExplodingProjectile*>(bullet) != nullptr ? exploding : plain) = true;
    }
    EXPECT_TRUE(exploding);
    EXPECT_TRUE(plain);
    // The pool that the other gun still uses must survive the exchange.
    EXPECT_FALSE(theirs.GetPool()->IsCleaned());
    EXPECT_NE(inFlight, nullptr);
}

TEST_F(ProjectileWeaponTest, AGunBuiltWithItsSceneCarriesItsFlashAndFiresOnceTheSceneIsActive) {
    ProjectileWeapon* gun = nullptr;
    // The builder runs during the load below, so the gun is created before its scene has become
    // active. The managers are added first, in the same scene as the gun.
    App().Scenes().SetBuildList({"Yard"}, [&](int, Scene& scene) {
        SceneObject& managers = scene.CreateObject("Managers");
        managers.AddComponent<HittableController>();
        managers.AddComponent<BulletJobController>();
        SceneObject& turret =
            ContentSystem::Current().Instantiate("Weapons/RustyNine", {.scene = &scene, .rotation = Euler(0, 90, 0)});
        gun = turret.GetComponent<ProjectileWeapon>();
    });
    Scene& yard = App().Scenes().LoadSceneNow(0);
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->MuzzleEffect, nullptr);
    // The flash hangs under the fire position and so follows the muzzle, and it belongs to the
    // scene being built, not to the one active at that moment.
    EXPECT_EQ(gun->MuzzleEffect->Parent(), &gun->FirePosition().GetSceneObject());
    EXPECT_EQ(gun->MuzzleEffect->GetScene(), &yard);

    ASSERT_TRUE(gun->PressTrigger());
    ASSERT_NE(gun->GetPool(), nullptr);
    // The pool's container must sit in the gun's own scene, so that the bullets live in the same
    // scene as the gun.
    EXPECT_EQ(gun->GetPool()->Container()->GetSceneObject().GetScene(), &yard);
    EXPECT_EQ(gun->GetPool()->UsedInstanceCount(), 1);
}

TEST_F(ProjectileWeaponTest, WithoutAnOwnerStatsTakeTheirDefaults) {
    ProjectileWeapon& gun = Gun("Weapons/RustyNine");
    // Without an owner a factor answers 1 and an added amount answers 0, so that neither changes
    // the shot.
    EXPECT_EQ(gun.GetStatModifier(StatType::AttackPower), 1);
    EXPECT_EQ(gun.GetStatModifier(StatType::BulletBounce), 0);
    // A value outside the known stats throws instead of passing for a neutral default.
    EXPECT_THROW(gun.GetStatModifier(static_cast<StatType>(99)), std::out_of_range);
    EXPECT_GT(gun.CalculateDps(false), 0);
}

TEST_F(ProjectileWeaponTest, TheDamagePerSecondStaysFiniteWhenTheAttackSpeedLeavesNoTimeBetweenShots) {
    ProjectileWeapon& gun = Gun("Weapons/RustyNine");
    test::TestUnit& owner = SpawnTarget({0, 0, 5}, false);
    gun.Bind(&owner, nullptr);
    const float plain = gun.CalculateDps(true);
    for (const float speed : {2.0f, 3.5f}) {
        // ModifyStat adds to the current value, so the difference is passed to land on the wanted
        // one: going from 2 to 3.5 adds 1.5.
        owner.StatController().ModifyStat(StatType::AttackSpeed,
                                          speed - owner.StatController().GetStatModifier(StatType::AttackSpeed));
        const float fast = gun.CalculateDps(true);
        // A division by a shot interval of zero would show up here as infinity, and a negative
        // interval would fail the comparison with the plain figure below.
        EXPECT_TRUE(std::isfinite(fast)) << speed;
        EXPECT_GT(fast, plain) << speed;
    }
}

}  // namespace
}  // namespace rotfang
