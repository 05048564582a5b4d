/*
 * Follows a hit from the static damage call through the factors of the hit itself, the unit's own
 * modifiers and its health, then checks blasts that spread such hits over an area, and the
 * registry that leads from a collider back to its unit. The fixture's list of dealt amounts
 * receives the hits that count, so a test that loops over cases clears it before each one. Blast
 * tests sync the physics transforms after spawning, before the explosion searches for colliders.
 */
#include "combat/damage/damage_controller.hpp"

#include "combat/damage/explosion_controller.hpp"
#include "combat/damage/hittable_controller.hpp"
#include "combat/units/layers.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/lifecycle.hpp"
#include "tests/combat/support/combat_fixture.hpp"

#include <gmock/gmock.h>

#include <cmath>

namespace rotfang {
namespace {

using ::testing::ElementsAre;

class DamageControllerTest : public test::CombatTest {};

TEST_F(DamageControllerTest, HitWideFactorsApplyBeforeTheUnitsChain) {
    struct Case {
        float damage;
        bool critical, enemy;
        DamageType type;
        float receivedDamage, expected;
    };
    // A critical hit doubles 7 to 14. A barrel's blast does 3.5 times its damage to enemies, 15
    // becoming 52.5, but plain damage to others. The last case goes through the unit's received
    // damage stat: 10 x 1.5 = 15.
    for (const Case& c :
         {Case{7, true, true, DamageType::Regular, 1, 14}, Case{15, false, true, DamageType::ExplosiveBarrel, 1, 52.5f},
          Case{15, false, false, DamageType::ExplosiveBarrel, 1, 15},
          Case{10, false, false, DamageType::Regular, 1.5f, 15}}) {
        SCOPED_TRACE(fmt::format("{} critical {} enemy {}", c.damage, c.critical, c.enemy));
        test::TestUnit& unit = SpawnUnit({.life = 1000, .enemy = c.enemy});
        // The stat starts at 1 and the call adds to it, so 1.5 is reached by passing 0.5.
        unit.StatController().ModifyStat(StatType::ReceivedDamage, c.receivedDamage - 1);
        dealt.clear();
        DamageController::Damage(&unit, c.damage, c.critical, 0, c.type);
        EXPECT_FLOAT_EQ(unit.GetDamageable()->CurrentLife(), 1000 - c.expected);
        EXPECT_THAT(dealt, ElementsAre(c.expected));
    }
}

TEST_F(DamageControllerTest, HitsThatDoNotCountAreDroppedSilently) {
    test::TestUnit& unit = SpawnUnit();
    // A modifier that returns 0 does not stop the hit: the health still raises its damaged event
    // once, yet nothing is added to the dealt amounts.
    unit.AddDamageModifier([](float) { return 0.0f; });
    int damagedEvents = 0;
    unit.GetDamageable()->Damaged.Add([&](Damageable&, float) { damagedEvents++; });
    DamageController::Damage(&unit, 10, false, 0, DamageType::Regular);  // absorbed by the chain
    EXPECT_EQ(damagedEvents, 1);

    test::TestUnit& invincible = SpawnUnit();
    invincible.SetInvincible(true);
    DamageController::Damage(&invincible, 10, false, 0, DamageType::Regular);
    DamageController::Damage(nullptr, 10, false, 0, DamageType::Regular);
    DamageController::Damage(&SpawnUnit(), 0, false, 0, DamageType::Regular);
    DamageController::Damage(&SpawnUnit(), -1, false, 0, DamageType::Regular);
    DamageController::Damage(&SpawnProp({0, 0, 0}), 10, false, 0, DamageType::Regular);  // no health
    EXPECT_TRUE(dealt.empty());
    EXPECT_FLOAT_EQ(invincible.GetDamageable()->CurrentLife(), 100);
}

TEST_F(DamageControllerTest, TheNumberShownIsTenTimesTheDamageCutNotRounded) {
    EXPECT_EQ(DamageController::DisplayText(14), "140");
    // 12.6 is cut to 12. The 0.7 case is sensitive to precision: 0.7f lies slightly below 0.7, so
    // the product comes to 7 in float but would be cut to 6 if it were computed in double.
    EXPECT_EQ(DamageController::DisplayText(1.26f), "12");
    EXPECT_EQ(DamageController::DisplayText(0.7f), "7");
    EXPECT_EQ(DamageController::DisplayText(123.4f), "1,234");
}

TEST_F(DamageControllerTest, AUnitDestroyedByItsDeathFromInsideTheHitIsClean) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "immediately" : "at the end of the frame");
        test::TestUnit& unit = SpawnUnit({.life = 5});
        Steps(1);
        // The listener destroys the unit while the damage call is still running, so code that
        // follows the death event must not rely on the unit being there. The hit is still reported
        // as the full 10, although only 5 life was left.
        unit.GetDamageable()->Died.Add([immediate](Damageable& died) {
            if (immediate) {
                DestroyImmediate(died.GetSceneObject());
            } else {
                Destroy(died.GetSceneObject());
            }
        });
        // The reference turns false once the object is gone, which a plain pointer could not show.
        Ref<SceneObject> object = &unit.GetSceneObject();
        dealt.clear();
        DamageController::Damage(&unit, 10, false, 0, DamageType::Regular);
        EXPECT_THAT(dealt, ElementsAre(10));
        Steps(2);
        EXPECT_FALSE(object);
    }
}

TEST_F(DamageControllerTest, FalloffStartsPartWayOutAndStaysFiniteAtTheEdge) {
    struct Case {
        float start, distance, radius, range, expected;
    };
    // Distance is measured to the target's surface: 3.5 - 0.5 = 3, and with the falloff starting
    // at half of 4 that gives (3 - 2) / (4 - 2) = 0.5. A start of 0 switches the falloff off, so
    // even the edge gives 0. A start of 1 leaves a band of no width, where a plain division would
    // be by zero; the result must be 0 inside the range and 1 beyond it.
    for (const Case& c : {Case{0.5f, 3.5f, 0.5f, 4, 0.5f}, Case{0.5f, 2, 0, 4, 0}, Case{0.5f, 4, 0, 4, 1},
                          Case{0, 4, 0, 4, 0}, Case{1, 5, 0, 4, 1}, Case{1, 3, 0, 4, 0}}) {
        SCOPED_TRACE(fmt::format("start {} at {}", c.start, c.distance));
        const float falloff =
            ExplosionController::GetDamageFalloffModifier(c.start, {0, 0, 0}, {c.distance, 0, 0}, c.radius, c.range);
        EXPECT_TRUE(std::isfinite(falloff));
        EXPECT_FLOAT_EQ(falloff, c.expected);
    }
}

TEST_F(DamageControllerTest, ABlastHurtsLessFurtherOutAndPushesEvenTheInvincible) {
    test::TestUnit& near = SpawnUnit({.life = 100, .position = {1, 0, 0}});
    test::TestUnit& far = SpawnUnit({.life = 100, .position = {0, 0, 3.5f}});
    test::TestUnit& invincible = SpawnUnit({.life = 100, .position = {-2, 0, 0}});
    invincible.SetInvincible(true);
    Physics::SyncTransforms();

    // Full falloff takes away three quarters of the damage. The far unit's falloff is 0.5, so it
    // takes 8 x (1 - 0.75 x 0.5) = 5, while the near one is inside the start at 2 and takes all 8.
    const auto hit =
        ExplosionController::Explode({0, 0, 0}, 4, 8, Masks::AllUnits, false, nullptr, 5, 0.5f, DamageType::Regular);
    ASSERT_TRUE(hit.has_value());
    // The invincible unit is listed among those hit, although it loses no life.
    EXPECT_EQ(hit->size(), 3u);
    EXPECT_FLOAT_EQ(near.GetDamageable()->CurrentLife(), 92);
    EXPECT_FLOAT_EQ(far.GetDamageable()->CurrentLife(), 95);  // 8 x 0.625
    EXPECT_FLOAT_EQ(invincible.GetDamageable()->CurrentLife(), 100);
    // It stands on the negative x side of the centre, so a push outwards gives a negative
    // velocity.
    EXPECT_LT(invincible.GetRigidbody()->Velocity().x, 0);
}

TEST_F(DamageControllerTest, ABlastOverEmptyGroundFindsNothingAndAPropIsOnlyPushed) {
    // Finding nothing gives an empty optional, not an empty list. The mask -1 has every bit set,
    // so no layer is left out.
    EXPECT_FALSE(ExplosionController::Explode({50, 0, 0}, 2, 8, -1, false, nullptr, 5, 0, DamageType::Regular));

    test::TestProp& prop = SpawnProp({1, 0, 0});
    Physics::SyncTransforms();
    const auto hit = ExplosionController::Explode({0, 0, 0}, 2, 8, -1, false, nullptr, 5, 0, DamageType::Regular);
    ASSERT_TRUE(hit.has_value());
    EXPECT_THAT(*hit, ElementsAre(&prop));
    EXPECT_TRUE(dealt.empty());
    EXPECT_GT(prop.GetRigidbody()->Velocity().x, 0);
}

TEST_F(DamageControllerTest, ADamagerScalesTheBlastByItsAttackPower) {
    test::TestUnit& bomber = SpawnUnit({.position = {10, 0, 0}});
    // The attack power becomes 1 + 0.5, so the blast of 8 does 12 and leaves 88. The bomber stands
    // 10 away, outside the range of 2.
    bomber.StatController().ModifyStat(StatType::AttackPower, 0.5f);
    test::TestUnit& target = SpawnUnit({.life = 100, .position = {1, 0, 0}});
    Physics::SyncTransforms();
    ExplosionController::Explode({0, 0, 0}, 2, 8, -1, false, &bomber, 0, 0, DamageType::Regular);
    EXPECT_FLOAT_EQ(target.GetDamageable()->CurrentLife(), 88);
}

TEST_F(DamageControllerTest, TheRegistryMapsUnitCollidersBackToTheirUnits) {
    // The registry is created before the unit, which can then be looked up without the test
    // registering it. Registering it once more is a logic error, not a silent overwrite.
    TestScene().CreateObject("Hittables").AddComponent<HittableController>();
    test::TestUnit& unit = SpawnUnit();
    HittableController& registry = *HittableController::Instance();
    EXPECT_EQ(registry.GetHittableByCollider(unit.GetCollider()), &unit);
    EXPECT_THROW(registry.RegisterHittable(unit), std::logic_error);

    BoxCollider& stranger = TestScene().CreateObject("Wall").AddComponent<BoxCollider>();
    EXPECT_FALSE(registry.DoesHittableExist(&stranger));
    EXPECT_FALSE(registry.DoesHittableExist(nullptr));

    // The pointer is taken while the unit exists and afterwards serves only as a key to look up.
    // The frame in between lets the destruction take place.
    const CapsuleCollider* collider = unit.GetCollider();
    Destroy(unit.GetSceneObject());
    Frames(1);
    EXPECT_FALSE(registry.DoesHittableExist(collider));
}

}  // namespace
}  // namespace rotfang
