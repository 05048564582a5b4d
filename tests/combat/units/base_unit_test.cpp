/*
 * Checks the rules that BaseUnit gives its subclasses: stats, the damage chain, invincibility,
 * pushes, movement, death, targets and turning. TestUnit adds almost nothing of its own, so what
 * is measured is the base's behaviour, seen through its health, its rigid body and the journal of
 * stats passed down. Rules that depend on time are driven by Steps or Seconds, since timers and
 * forces take effect only as the simulation advances. The shield test reads its unit from a
 * written template instead, because the shield is a reference to a child object.
 */
#include "combat/units/base_unit.hpp"

#include "combat/damage/damage_controller.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/component_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/combat/support/combat_fixture.hpp"
#include "tests/support/content_fixture.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

using ::testing::ElementsAre;

class BaseUnitTest : public test::CombatTest {};

TEST_F(BaseUnitTest, MaxHealthFollowsTheStatUpAndDownWithoutCompounding) {
    test::TestUnit& unit = SpawnUnit({.life = 100});
    Damageable& health = *unit.GetDamageable();
    health.Damage(50);

    unit.StatController().ModifyStat(StatType::MaxHealth, 0.2f);
    EXPECT_FLOAT_EQ(health.StartingLife(), 120);
    // Current life keeps its share of the maximum: half of 100 becomes half of 120.
    EXPECT_FLOAT_EQ(health.CurrentLife(), 60);
    unit.StatController().ModifyStat(StatType::MaxHealth, 0.2f);
    // Modifiers add up against the base of 100, giving 100 * 1.4 = 140, where compounding would
    // give 144. That is why -0.4 leads back to exactly 100.
    EXPECT_FLOAT_EQ(health.StartingLife(), 140);
    unit.StatController().ModifyStat(StatType::MaxHealth, -0.4f);
    EXPECT_FLOAT_EQ(health.StartingLife(), 100);
    EXPECT_FLOAT_EQ(health.CurrentLife(), 50);
}

TEST_F(BaseUnitTest, OnlyTheSpeedsOfAttackAndReloadArePassedToTheSubclass) {
    test::TestUnit& unit = SpawnUnit();
    unit.StatController().ModifyStat(StatType::AttackSpeed, 0.5f);
    unit.StatController().ModifyStat(StatType::AttackPower, 0.5f);
    unit.StatController().ModifyStat(StatType::ReloadSpeed, -0.5f);
    // The subclass receives the resulting value, 1 + 0.5 and 1 - 0.5, not the change. The change
    // of AttackPower leaves no entry.
    EXPECT_THAT(unit.journal, ElementsAre("AttackSpeed 1.5", "ReloadSpeed 0.5"));
}

TEST_F(BaseUnitTest, TheDamageChainRunsInOrderUntilNothingIsLeft) {
    test::TestUnit& unit = SpawnUnit({.life = 100});
    std::vector<float> damaged;
    unit.GetDamageable()->Damaged.Add([&](Damageable&, float amount) { damaged.push_back(amount); });
    std::vector<std::string> asked;
    unit.AddDamageModifier([&](float damage) {
        asked.push_back("halve");
        return damage / 2;
    });
    const ListenerId absorb = unit.AddDamageModifier([&](float damage) {
        asked.push_back("absorb");
        return damage - 10;
    });
    unit.AddDamageModifier([&](float damage) {
        asked.push_back("last");
        return damage;
    });

    // 30 is halved to 15, reduced to 5 and passed on unchanged.
    EXPECT_FLOAT_EQ(unit.Damage(30), 5);
    // 8 is halved to 4 and reduced to -6. The chain stops there, so the last modifier is not
    // asked, and the result is 0 and not a negative amount.
    EXPECT_FLOAT_EQ(unit.Damage(8), 0);
    EXPECT_THAT(asked, ElementsAre("halve", "absorb", "last", "halve", "absorb"));
    EXPECT_THAT(damaged, ElementsAre(5, 0));  // health hears of an absorbed hit too

    unit.RemoveDamageModifier(absorb);
    unit.SetInvincible(true);
    asked.clear();
    EXPECT_FLOAT_EQ(unit.Damage(30), 0);
    // An invincible unit turns the hit away before any modifier is asked, so a modifier with side
    // effects does not run.
    EXPECT_TRUE(asked.empty());
    EXPECT_FLOAT_EQ(unit.GetDamageable()->CurrentLife(), 95);
}

TEST_F(BaseUnitTest, InvincibilityIsReplacedAndCountsDownInTheStep) {
    test::TestUnit& unit = SpawnUnit();
    unit.SetInvincible(true);
    // The timed call replaces the open-ended one before it. Were the two combined, the unit would
    // still be invincible after the last step.
    unit.SetInvincible(0.5f);
    Steps(20);
    EXPECT_TRUE(unit.IsInvincible());
    // Half a second runs out somewhere between twenty and thirty fixed steps.
    Steps(10);
    EXPECT_FALSE(unit.IsInvincible());
}

TEST_F(BaseUnitTest, ABulletPushesTheUnitAlongItsFlightAlsoWhenItIsInvincible) {
    test::TestUnit& unit = SpawnUnit({.life = 100});
    Steps(1);
    const ProjectileHit hit{.damage = 5, .forward = {1, 0, 0}, .pushbackForce = 3};
    unit.GotHitBy(hit);
    Steps(1);
    const float pushed = unit.GetRigidbody()->Velocity().x;
    EXPECT_GT(pushed, 0);
    EXPECT_FLOAT_EQ(unit.GetDamageable()->CurrentLife(), 95);

    unit.SetInvincible(true);
    unit.GotHitBy(hit);
    Steps(1);
    // Without a second push, the drag of 5 set by StandingBody would leave the speed below 99% of
    // the first reading.
    EXPECT_GT(unit.GetRigidbody()->Velocity().x, pushed * 0.99f);  // pushed again, though drag slows it
    EXPECT_FLOAT_EQ(unit.GetDamageable()->CurrentLife(), 95);
}

TEST_F(BaseUnitTest, MovesByForceAndStandsForATinyDirection) {
    test::TestUnit& unit = SpawnUnit();
    Steps(1);
    // A direction this short counts as standing still, so no force is applied and the speed stays
    // at exactly 0.
    unit.Move({0.005f, 0, 0});
    EXPECT_FALSE(unit.IsMoving());
    Steps(1);
    EXPECT_FLOAT_EQ(unit.GetRigidbody()->Velocity().x, 0);

    unit.Move({1, 0, 0});
    EXPECT_TRUE(unit.IsMoving());
    Steps(1);
    EXPECT_GT(unit.GetRigidbody()->Velocity().x, 0);
}

TEST_F(BaseUnitTest, TheDeadNeitherCountDownNorMove) {
    test::TestUnit& unit = SpawnUnit();
    Steps(1);
    unit.SetBusy(1);
    unit.GetDamageable()->Kill();
    Steps(10);
    // The busy time is still the full second after ten steps, so death stops the countdown at
    // once. The unit and its collider are switched off as well.
    EXPECT_FLOAT_EQ(unit.BusyTime(), 1);
    EXPECT_FALSE(unit.Enabled());
    EXPECT_FALSE(unit.GetCollider()->Enabled());
    unit.Move({1, 0, 0});
    EXPECT_FALSE(unit.IsMoving());
}

TEST_F(BaseUnitTest, SettingTheSameTargetAnnouncesItAgain) {
    test::TestUnit& unit = SpawnUnit();
    test::TestUnit& enemy = SpawnUnit({.enemy = true});
    int announced = 0;
    // Counts only announcements that carry the enemy, so a call with another target would not make
    // up the number.
    unit.TargetChanged.Add([&](BaseUnit* target) { announced += target == &enemy ? 1 : 0; });
    unit.SetTarget(&enemy);
    unit.SetTarget(&enemy);
    EXPECT_EQ(announced, 2);
}

}  // namespace
}  // namespace rotfang

namespace rotfang {
namespace {

TEST_F(BaseUnitTest, ATimedTurnTakesTheAngleOverTheTurningSpeed) {
    test::TestUnit& unit = SpawnUnit();
    Steps(1);
    unit.GetRigidbody()->SetEnabled(false);  // turned by the transform alone
    unit.LookAtDirection({1, 0, 0});
    // The turn from +Z to +X is 90 degrees. Half of it is done after 0.25 s, so the whole takes
    // about 0.5 s and is over at 0.55 s. The tolerance of 3 degrees allows for turning in whole
    // frames.
    Seconds(0.25f);
    EXPECT_NEAR(AngleBetween(unit.GetTransform().Forward(), {1, 0, 0}), 45, 3);
    Seconds(0.3f);
    EXPECT_NEAR(AngleBetween(unit.GetTransform().Forward(), {1, 0, 0}), 0, 0.1f);
}

/// A unit with a shield of its own, read as a template is.
class UnitShieldTest : public test::ContentTest {
protected:
    void RegisterTypes(TypeRegistry& types) override {
        RegisterComponent<Damageable>(types, "Damageable");
        RegisterComponent<test::TestUnit>(types, "TestUnit");
    }
};

TEST_F(UnitShieldTest, TheShieldShowsOnlyWithTheEffectAndLastsTheTimeItWasFirstGiven) {
    // The unit names its shield by the child's name. With playOnAwake off, a playing shield can
    // only have been started by the unit.
    Write("Units/Shielded", R"(
components:
  Damageable: {}
  TestUnit: {shieldParticleSystem: Shield}
children:
  Shield:
    components:
      ParticleSystem: {looping: false, playOnAwake: false}
)");
    SceneObject& object = Content().Instantiate("Units/Shielded", {.scene = &TestScene()});
    auto& unit = *object.GetComponent<test::TestUnit>();
    const ParticleSystem& shield = *object.Find("Shield")->GetComponent<ParticleSystem>();

    unit.SetInvincible(0.5f);
    // Neither the timed nor the open-ended form shows the shield unless the effect is asked for.
    unit.SetInvincible(true);
    EXPECT_FALSE(shield.IsPlaying());

    unit.SetInvincible(2.0f, true);
    EXPECT_TRUE(shield.IsPlaying());
    EXPECT_FLOAT_EQ(shield.Duration(), 2);
    unit.SetInvincible(5.0f, true);
    EXPECT_FLOAT_EQ(shield.Duration(), 2);  // a shield already up keeps its length
    EXPECT_TRUE(unit.IsInvincible());
}

}  // namespace
}  // namespace rotfang
