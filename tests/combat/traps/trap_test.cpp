/*
 * Runs traps against standing units in simulated time and checks who is hurt, how often and by how
 * much. Simple traps are authored on a trigger box by TrapTest, while shipped ones are
 * instantiated from the game's assets by the later fixtures. The tests advance time in stretches
 * that end between two expected events, then compare the hits gathered in dealt with the life that
 * is left. The stretches add up, so changing one shifts each later check in the same test.
 */
#include "app/game_content.hpp"
#include "combat/traps/area_of_effect_damage_trigger.hpp"
#include "combat/traps/bear_trap.hpp"
#include "combat/traps/damage_trigger.hpp"
#include "combat/traps/land_mine.hpp"
#include "combat/traps/saw_trap.hpp"
#include "data/economy/game_catalogue.hpp"
#include "engine/audio/audio.hpp"
#include "engine/content/contexts.hpp"
#include "engine/content/yaml_reader.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/content_system.hpp"
#include "mission_ui/game_fx/base_game_effect.hpp"
#include "mission_ui/game_fx/game_fx_provider.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "tests/combat/support/combat_fixture.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <gmock/gmock.h>

#include <string>

namespace rotfang {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::IsEmpty;

class TrapTest : public test::CombatTest {
protected:
    /// A trap's volume: a static trigger box, 2 wide, at the origin.
    template <typename Trap>
    Trap& Place(const std::string& fields, Vec3 position = {0, 0, 0}) {
        SceneObject& object = TestScene().CreateObject("Trap");
        object.GetTransform().SetPosition(position);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.SetSize({2, 2, 2});
        // The box spans -1 to 1 in x and z and 0 to 2 in height around the trap's position, the
        // same height as a unit's capsule. With its radius of 0.5, a unit at x = 0.5 overlaps it
        // and one at x = 5 does not.
        box.SetCenter({0, 1, 0});
        box.SetTrigger(true);
        return AddAuthored<Trap>(object, fields);
    }

    // A modifier of 0.2 sets the difficulty to 0.7, and a hit of 5 then deals 5 * 1.2 = 6.
    void SetDifficultyModifier(float attackDamageModifier) {
        GameDifficultyController& difficulty =
            TestScene().CreateObject("Difficulty").AddComponent<GameDifficultyController>();
        // The damage modifier runs from -0.5 to +0.5 over the difficulty.
        difficulty.SetCurrentDifficulty(attackDamageModifier + 0.5f);
    }

    // Moves the rigid body, not the transform. The callers run time afterwards so that the trigger
    // can notice the change.
    static void MoveTo(BaseUnit& unit, Vec3 position) { unit.GetRigidbody()->SetPosition(position); }
};

TEST_F(TrapTest, ARepeatingTriggerHurtsWhileAUnitStaysAtTheRoomsDifficulty) {
    SetDifficultyModifier(0.2f);
    Place<DamageTrigger>("{damage: 5, damageTime: 1, hasRepeatDamage: true}");
    test::TestUnit& inside = SpawnUnit();
    test::TestUnit& outside = SpawnUnit({.position = {5, 0, 0}});

    // Hits fall on entry and after one and two seconds, so 2.5 s holds three of them: 100 - 3 * 6
    // = 82.
    Seconds(2.5f);
    EXPECT_THAT(dealt, ElementsAre(FloatNear(6, 1e-4f), FloatNear(6, 1e-4f), FloatNear(6, 1e-4f)));
    EXPECT_NEAR(inside.GetDamageable()->CurrentLife(), 82, 1e-3f);
    EXPECT_FLOAT_EQ(outside.GetDamageable()->CurrentLife(), 100);
}

TEST_F(TrapTest, LeavingStopsTheHitsAtOnceAndDyingAtTheNextTick) {
    Place<DamageTrigger>("{damage: 5, damageTime: 1, hasRepeatDamage: true}");
    test::TestUnit& leaver = SpawnUnit();
    test::TestUnit& doomed = SpawnUnit({.life = 5, .position = {0.2f, 0, 0}});
    Seconds(0.5f);
    // One hit each on entry: the leaver drops to 95 and the doomed unit, with 5 life, dies.
    EXPECT_EQ(dealt.size(), 2u);
    EXPECT_FALSE(doomed.GetDamageable()->IsAlive());

    // The leaver goes at 0.5 s, before the tick due at 1 s. The count staying at 2 for three more
    // seconds shows that neither it nor the dead unit is hit again.
    MoveTo(leaver, {6, 0, 0});
    Seconds(3);
    EXPECT_EQ(dealt.size(), 2u);
    EXPECT_FLOAT_EQ(leaver.GetDamageable()->CurrentLife(), 95);
}

TEST_F(TrapTest, ARepeatingTriggerPassesOverALoosePropQuietlyAndStillHurtsTheUnitBesideIt) {
    Place<DamageTrigger>("{damage: 5, damageTime: 1, hasRepeatDamage: true}");
    // The prop has a collider and a body but no hittable component, so the trigger finds something
    // inside it that it cannot hurt.
    SceneObject& prop = TestScene().CreateObject("Wheelchair");
    prop.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    prop.AddComponent<Rigidbody>().SetUseGravity(false);
    test::TestUnit& unit = SpawnUnit({.position = {0.5f, 0, 0}});

    Seconds(1.5f);
    EXPECT_THAT(log.TakeWarnings(), IsEmpty());
    // Both hits, on entry and after a second, belong to the unit, which ends at 100 - 2 * 5 = 90.
    EXPECT_EQ(dealt.size(), 2u);
    EXPECT_FLOAT_EQ(unit.GetDamageable()->CurrentLife(), 90);
}

TEST_F(TrapTest, AOneShotTriggerHurtsOncePerEntry) {
    Place<DamageTrigger>("{damage: 5}");
    test::TestUnit& unit = SpawnUnit();
    Seconds(2);
    MoveTo(unit, {6, 0, 0});
    Seconds(0.5f);
    MoveTo(unit, {0, 0, 0});
    Seconds(0.5f);
    // Two seconds inside cost a single hit of 5, and coming back costs another.
    EXPECT_FLOAT_EQ(unit.GetDamageable()->CurrentLife(), 90);
}

TEST_F(TrapTest, ABearTrapClosesOnTheFirstUnitOnly) {
    BearTrap& trap = Place<BearTrap>("{damage: 10}");
    test::TestUnit& first = SpawnUnit();
    // Gives the trap time to close on the first unit before the second one exists. The second then
    // stands well inside the box and must keep its full life.
    Seconds(0.2f);
    test::TestUnit& second = SpawnUnit({.position = {0.3f, 0, 0}});
    Seconds(0.5f);
    EXPECT_TRUE(trap.DidActivate());
    EXPECT_FLOAT_EQ(first.GetDamageable()->CurrentLife(), 90);
    EXPECT_FLOAT_EQ(second.GetDamageable()->CurrentLife(), 100);
}

TEST_F(TrapTest, ALandMineBlowsUpASecondAfterItIsSteppedOnAndHurtsAllInReach) {
    Place<LandMine>("{damage: 10, activationTime: 1, explosionRadius: 4, damageFalloffRange: 0.5}");
    // The one who sets the mine off is an enemy and the other one hurt is not, so the blast is
    // checked against both sides.
    test::TestUnit& stepper = SpawnUnit({.enemy = true});
    test::TestUnit& player = SpawnUnit({.position = {3.5f, 0, 0}});
    test::TestUnit& distant = SpawnUnit({.position = {9, 0, 0}});
    // Taken while the mine still exists. The reference turns false once the object is destroyed,
    // which is how the end of the test sees that the mine is gone.
    Ref<SceneObject> mine = TestScene().Find("Trap");

    Seconds(0.9f);
    EXPECT_THAT(dealt, IsEmpty());
    // 1.2 s in all, past the activation time of 1 s. The player at 3.5 loses 6.25 of the full 10,
    // and the unit at 9 is beyond the radius of 4.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(stepper.GetDamageable()->CurrentLife(), 90);
    EXPECT_FLOAT_EQ(player.GetDamageable()->CurrentLife(), 93.75f);  // half into the falloff
    EXPECT_FLOAT_EQ(distant.GetDamageable()->CurrentLife(), 100);
    EXPECT_FALSE(mine);
}

/// A shipped trap, as a room places it at the origin.
class ShippedTrapTest : public test::CombatTest {
protected:
    // Also adds the audio and content systems, so ContentSystem::Current() is used only after this
    // call. The types are registered before Instantiate because the template names its components
    // by them.
    SceneObject& PlaceTrap(const std::string& path) {
        App().AddSystem<Audio>(AudioOptions{.output = AudioOutput::Silent});
        ContentSystem& content = App().AddSystem<ContentSystem>(FindAssetsFolder("").path);
        RegisterGameTypes(content.Types());
        return content.Instantiate(path, {.scene = &TestScene(), .position = Vec3{0, 0, 0}});
    }

    MemorySettingsStore store;
};

/// The shipped spike trap.
class TimedSpikesTest : public ShippedTrapTest {
protected:
    void SetUp() override {
        ShippedTrapTest::SetUp();
        spikes = &PlaceTrap("Traps/TimedSpikes");
    }

    // Local height of the moving part: 0 when fully up, -1 when lowered.
    float SpikeHeight() const { return spikes->Find("Spikes")->GetTransform().LocalPosition().y; }

    SceneObject* spikes = nullptr;
};

TEST_F(TimedSpikesTest, HurtWhoeverStandsOnThemWhileUpAndNobodyElse) {
    test::TestUnit& standing = SpawnUnit({.position = {0.3f, 0, 0}});
    test::TestUnit& aside = SpawnUnit({.position = {4, 0, 0}});

    Seconds(0.1f);
    EXPECT_THAT(dealt, IsEmpty());  // the spikes hurt from 0.15 s into their rise
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(SpikeHeight(), 0);
    EXPECT_EQ(dealt.size(), 1u);
    Seconds(1.5f);  // a second hit at 1.15 s, then down from 2 s
    EXPECT_EQ(dealt.size(), 2u);
    EXPECT_FLOAT_EQ(SpikeHeight(), -1);
    Seconds(2.6f);  // up again at 5 s
    // The stretches add up to 5.2 s, just past the hit at 5.15 s, which is 0.15 s into the second
    // rise. Three hits have taken 15 life.
    EXPECT_EQ(dealt.size(), 3u);
    EXPECT_FLOAT_EQ(standing.GetDamageable()->CurrentLife(), 85);
    EXPECT_FLOAT_EQ(aside.GetDamageable()->CurrentLife(), 100);
}

TEST_F(ShippedTrapTest, TheSeaMineShowsItsReachWhileItTicksAndItsFireWhenItGoes) {
    // Its sounds read the player's settings, as the game's do.
    PlayerPrefs::Use(store);
    UseGameCatalogues();
    PlaceTrap("Traps/Harbour/SeaMine");
    ContentSystem& content = ContentSystem::Current();
    SceneObject& effects = TestScene().CreateObject("Effects");
    GameFxProvider& provider = effects.AddComponent<GameFxProvider>();
    // The provider is added in code and not by a template, so its fields are read from text here.
    // ResolvePending has to follow Read, to settle the references that reading left open.
    ReadContext context(content.Types(), &content.Assets());
    DescriptionOf<GameFxProvider>().Read(
        &provider,
        ParseYaml("{effects: {Explosion: Effects/Game/Explosion, RangeWarningIndicator: Effects/Game/RangeWarning}}",
                  "effects.yaml"),
        context);
    context.ResolvePending();
    // Counts the instances of an effect that are out of its pool. This relies on GetOrCreatePool
    // giving back the pool that the provider draws from for the same template.
    const auto used = [&content](const std::string& path) {
        return ObjectPool<BaseGameEffect>::GetOrCreatePool(content.Load<rotfang::Template>(path))->UsedInstanceCount();
    };
    // Stands on the mine at the origin and sets it off.
    SpawnUnit({.enemy = true});

    Seconds(0.5f);
    EXPECT_EQ(used("Effects/Game/RangeWarning"), 1);
    EXPECT_EQ(used("Effects/Game/Explosion"), 0);
    // 1.2 s in all: the warning was out at 0.5 s, and by now the explosion has followed and hurt
    // the unit.
    Seconds(0.7f);
    EXPECT_EQ(used("Effects/Game/Explosion"), 1);
    EXPECT_FALSE(dealt.empty());
}

/// The foundry's fire vent.
class SlagVentTest : public ShippedTrapTest {
protected:
    void SetUp() override {
        ShippedTrapTest::SetUp();
        vent = &PlaceTrap("Traps/Foundry/SlagVent");
    }

    // Tells only whether the jet is visible. The part that burns is a separate object,
    // Column/Burn, which the test checks on its own.
    bool Blowing() const { return vent->Find("Jet")->GetComponent<ParticleSystem>()->IsPlaying(); }

    SceneObject* vent = nullptr;
};

TEST_F(SlagVentTest, WarnsThenBurnsWhoeverStandsOverItOnlyWhileItBlows) {
    test::TestUnit& standing = SpawnUnit({.position = {0.3f, 0, 0}});
    test::TestUnit& aside = SpawnUnit({.position = {4, 0, 0}});

    Seconds(2.9f);  // rests 1.8 s, then the grate flashes until 3 s
    EXPECT_THAT(dealt, IsEmpty());
    EXPECT_FALSE(Blowing());
    Seconds(1.1f);
    EXPECT_TRUE(Blowing());
    Seconds(1.1f);  // burns every half second from 3.15 s until it stops at 5 s
    // At 5.1 s the burns of 3.15, 3.65, 4.15 and 4.65 s have landed; the next would be due at 5.15
    // s, after the vent has stopped.
    EXPECT_EQ(dealt.size(), 4u);
    EXPECT_FALSE(vent->Find("Column/Burn")->ActiveSelf());
    Seconds(2.8f);  // the next blast comes at 8 s
    EXPECT_EQ(dealt.size(), 4u);
    // 8.4 s in all, which takes in one burn of the second blast, 0.15 s after its start at 8 s.
    // Five burns have taken 15 life, 3 for each.
    Seconds(0.5f);
    EXPECT_EQ(dealt.size(), 5u);
    EXPECT_FLOAT_EQ(standing.GetDamageable()->CurrentLife(), 85);
    EXPECT_FLOAT_EQ(aside.GetDamageable()->CurrentLife(), 100);
}

}  // namespace
}  // namespace rotfang

namespace rotfang {
namespace {

class MovingTrapTest : public test::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        RegisterGameTypes(App().AddSystem<ContentSystem>(FindAssetsFolder("").path).Types());
    }
};

TEST_F(MovingTrapTest, ASawStartingHalfWayReachesTheEndAfterHalfAPass) {
    SceneObject& saw =
        ContentSystem::Current().Instantiate("Traps/SawTrap", {.scene = &TestScene(), .position = Vec3{0, 0, 0}});
    const Transform& blade = saw.Find("Blade")->GetTransform();

    // One frame is enough for the saw to size its rail and for its blade to be near the middle.
    Frames(1);
    EXPECT_NEAR(blade.LocalPosition().x, 0, 0.05f);
    EXPECT_FLOAT_EQ(saw.Find("Rail")->GetTransform().LocalScale().x, 6);
    Seconds(1.5f);
    EXPECT_NEAR(blade.LocalPosition().x, 2, 1e-4f);  // half the rail less twice the blade
    // The blade went from the middle to 2 in 1.5 s, so a whole pass of 4 units takes 3 s and ends
    // at -2.
    Seconds(3);
    EXPECT_NEAR(blade.LocalPosition().x, -2, 1e-4f);
}

TEST_F(MovingTrapTest, AnAcidPoolHurtsForItsDamageTimeThenGoesBackToItsPool) {
    SceneObject& original = TestScene().CreateObject("Acid");
    // Switched off before its trigger is added, so that the original does no harm itself while it
    // serves as the pool's pattern.
    original.SetActive(false);
    BoxCollider& box = original.AddComponent<BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetTrigger(true);
    AddAuthored<DamageTrigger>(original, "{damage: 5, damageTime: 1, hasRepeatDamage: true}");
    // The two damageTime fields differ in meaning: the trigger's 1 is the time between hits, while
    // the 1.5 here is how long the pool of acid goes on hurting.
    AreaOfEffectDamageTrigger& acid =
        AddAuthored<AreaOfEffectDamageTrigger>(original, "{lifetime: 3, damageTime: 1.5}");
    auto pool = ObjectPool<AreaOfEffectDamageTrigger>::GetOrCreatePool(acid);
    test::TestUnit& unit = SpawnUnit({.position = {4, 0, 0}});

    AreaOfEffectDamageTrigger* laid = pool->Get();
    laid->GetSceneObject().SetParent(nullptr);
    laid->Setup({4, 0, 0});
    // Hits fall at 0 and 1 s. The one due at 2 s is past the damage time of 1.5 s, yet the acid
    // stays in the scene until its lifetime of 3 s is over.
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(unit.GetDamageable()->CurrentLife(), 90);  // at once and after a second
    EXPECT_TRUE(laid->GetSceneObject().ActiveSelf());
    Seconds(1);
    EXPECT_FALSE(laid->GetSceneObject().ActiveSelf());
    // At 3.5 s the instance is not merely hidden but idle in the pool again.
    EXPECT_EQ(pool->IdleCount(), 1);
}

}  // namespace
}  // namespace rotfang
