/*
 * Checks how damage, healing, killing and scaling change an object's life, and which events they
 * raise in which order. The fixture turns each event into a line of text in one shared list, so a
 * single comparison covers the order and the amounts.
 */
#include "combat/health/damageable.hpp"

#include "tests/support/engine_fixture.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

using ::testing::ElementsAre;

class DamageableTest : public test::EngineTest {
protected:
    Damageable& Spawn(float life, float maxLife = 100, bool canRevive = false) {
        Damageable& damageable = AddAuthored<Damageable>(
            TestScene().CreateObject("Target"), fmt::format("{{startingLife: {}, canRevive: {}}}", maxLife, canRevive));
        // The life is set before the listeners are added, so this change is not recorded. The
        // clearing afterwards removes the lines left by an earlier target in the same test.
        damageable.SetHealth(life);
        Record(damageable);
        events.clear();
        return damageable;
    }

    void Record(Damageable& d) {
        d.Died.Add([this](Damageable&) { events.push_back("died"); });
        d.Damaged.Add([this](Damageable&, float amount) { events.push_back(fmt::format("damaged {}", amount)); });
        d.HealthChanged.Add([this](Damageable& x) { events.push_back(fmt::format("life {}", x.CurrentLife())); });
        d.Healed.Add([this](Damageable&, float amount) { events.push_back(fmt::format("healed {}", amount)); });
    }

    std::vector<std::string> events;
};

TEST_F(DamageableTest, DamageLowersLifeAndAnnouncesInOrder) {
    struct Case {
        float life, hit;
        std::vector<std::string> expected;
    };
    // A hit of 0 is still announced, while a negative one is ignored altogether. A hit of 80 on 50
    // life is reported in full although life stops at 0, and the death comes last.
    for (const Case& c : {Case{50, 0, {"life 50", "damaged 0"}}, Case{50, 20, {"life 30", "damaged 20"}},
                          Case{50, 80, {"life 0", "damaged 80", "died"}}, Case{50, -1, {}}}) {
        SCOPED_TRACE(fmt::format("{} hit for {}", c.life, c.hit));
        Damageable& target = Spawn(c.life);
        target.Damage(c.hit);
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(DamageableTest, TheDeadIgnoreDamageAndHealsButNotFullHealing) {
    // The target has to be revivable: otherwise its listeners would be dropped at death and the
    // empty list below would prove nothing.
    Damageable& target = Spawn(10, 100, true);
    target.Damage(10);
    events.clear();
    target.Damage(5);
    target.Heal(5);
    target.SetHealth(50);
    EXPECT_TRUE(events.empty());

    target.HealToFullHealth();
    EXPECT_THAT(events, ElementsAre("healed 100", "life 100"));
}

TEST_F(DamageableTest, OnlyRevivableObjectsKeepTheirListenersAtDeath) {
    Damageable& mortal = Spawn(10);
    mortal.Kill();
    events.clear();
    // Killing the dead raises the death event again, as the revivable target shows; here nobody is
    // left to hear it.
    mortal.Kill();
    EXPECT_TRUE(events.empty());

    Damageable& revivable = Spawn(10, 100, true);
    revivable.Kill();
    events.clear();
    revivable.Kill();
    EXPECT_THAT(events, ElementsAre("died"));
}

TEST_F(DamageableTest, HealingIsCappedAndReportsWhatWasAsked) {
    Damageable& target = Spawn(90);
    target.Heal(30);
    // A negative share is no way to do damage: it changes nothing and raises no event.
    target.HealRelative(-0.2f);
    EXPECT_THAT(events, ElementsAre("healed 30", "life 100"));

    Damageable& hurt = Spawn(10);
    // 1.5 of the maximum would add 150; life still stops at 100.
    hurt.HealRelative(1.5f);
    EXPECT_FLOAT_EQ(hurt.CurrentLife(), 100);
}

TEST_F(DamageableTest, ScalingLifeKeepsTheShareLeft) {
    Damageable& target = Spawn(50);
    // Both numbers grow by the same factor, 100 to 120 and 50 to 60, so the target stays at half
    // life.
    target.ScaleLife(1.2f);
    EXPECT_FLOAT_EQ(target.StartingLife(), 120);
    EXPECT_FLOAT_EQ(target.CurrentLife(), 60);
}

TEST_F(DamageableTest, DestructionAnnouncesAndDropsListeners) {
    Damageable& target = Spawn(50);
    bool destroyed = false;
    target.Destroyed.Add([&](Damageable&) { destroyed = true; });
    // The object is destroyed when the frame runs, not in this call, so a frame has to pass before
    // the check.
    Destroy(target.GetSceneObject());
    Frames(1);
    EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace rotfang
