/*
 * Checks the abilities that survivors bring to a mission, mostly by their effect on the player's
 * life and on stat modifiers. Most tests spawn a shipped survivor next to the player, let a frame
 * run, then cause the event that the ability answers to: a hit, a cleared room, a rescue. The
 * level-up test builds its survivor by hand from components instead, to set the number of levels
 * itself. Time is stepped to just before and just after a limit, so that both sides of it are
 * checked.
 */
#include "combat/abilities/survivor_abilities.hpp"

#include "combat/units/survivor.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/record/progression_state.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "mission_ui/hit_stop/freeze_frame_fx_controller.hpp"
#include "missions/mission_controller.hpp"
#include "tests/combat/abilities/ability_fixture.hpp"

namespace rotfang {
namespace {

class SurvivorAbilityTest : public test::AbilityTest {
protected:
    /// One of the game's survivors, standing in its ring beside the player.
    Survivor& SpawnSurvivor(const std::string& name) {
        // The Survivor must sit on the template's root object, as the result is dereferenced
        // without a check.
        SceneObject& object = ContentSystem::Current().Instantiate("Units/Survivors/" + name,
                                                                   {.scene = &TestScene(), .position = Vec3{3, 0, 0}});
        return *object.GetComponent<Survivor>();
    }

    // A multiplier, so 1 means that the stat is unchanged.
    float Stat(BaseUnit& unit, StatType stat) const { return unit.StatController().GetStatModifier(stat); }
};

TEST_F(SurvivorAbilityTest, TheGuardianSwallowsOneLethalHitWithAHitStop) {
    SceneObject& effects = TestScene().CreateObject("Effects");
    FreezeFrameFxController& freeze = AddAuthored<FreezeFrameFxController>(effects, "{}");
    Player& player = SpawnPlayer(1000);
    Damageable& life = *player.GetDamageable();
    Survivor& guardian = SpawnSurvivor("Guardian");
    Frames(1);
    // Life is set low so that the border between a harmless and a lethal hit is exact: 29.9 leaves
    // 0.1, while 30 leaves nothing.
    life.SetHealth(30);

    EXPECT_FLOAT_EQ(player.Damage(29.9f), 29.9f) << "a hit that leaves life passes untouched";
    life.SetHealth(30);
    // Cleared by hand so that the next hit counts at once.
    player.SetInvincible(false);
    // Damage returns what was really dealt, so a swallowed hit gives 0 and life stays at 30.
    EXPECT_FLOAT_EQ(player.Damage(30), 0);
    EXPECT_FLOAT_EQ(life.CurrentLife(), 30);
    EXPECT_TRUE(freeze.IsImportantFreezeRunning());
    for (ParticleSystem* fx : guardian.GetSceneObject().GetComponentsInChildren<ParticleSystem>()) {
        EXPECT_TRUE(fx->IsPlaying()) << fx->GetSceneObject().Name();
    }

    player.SetInvincible(false);
    player.Damage(30);
    EXPECT_FALSE(life.IsAlive()) << "it works once a mission";
}

TEST_F(SurvivorAbilityTest, TheBruteRagesOnceForThreeSecondsHoweverOftenThePlayerIsHit) {
    Player& player = SpawnPlayer();
    Survivor& brute = SpawnSurvivor("Brute");
    Frames(1);
    // Scale and colour are read before the first hit, as the rage changes both and has to give
    // both back.
    const Vec3 scale = brute.UnitAnimator().GetTransform().LocalScale();
    MeshRenderer& torso = *brute.GetSceneObject().Find("Model/Body/Torso")->GetComponent<MeshRenderer>();
    const Color jacket = torso.MainColor();

    player.Damage(1);
    Seconds(1, Time::FixedDeltaTime);
    EXPECT_FLOAT_EQ(Stat(brute, StatType::AttackSpeed), 1.5f);
    EXPECT_NEAR(brute.UnitAnimator().GetTransform().LocalScale().x, scale.x * 1.2f, 1e-4f);
    EXPECT_EQ(torso.MainColor(), (Color{jacket.r, 0, 0, jacket.a})) << "his own colour, reddened";
    // The second hit comes one second into the rage. 1 + 1.9 = 2.9 seconds is still inside the
    // three, and 0.15 more makes 3.05, just past them. A hit that restarted the rage would keep it
    // going until 4, and one that stacked would raise the modifier above 1.5.
    player.SetInvincible(false);
    player.Damage(1);
    Seconds(1.9f, Time::FixedDeltaTime);
    EXPECT_FLOAT_EQ(Stat(brute, StatType::AttackSpeed), 1.5f);
    EXPECT_FLOAT_EQ(Stat(brute, StatType::AttackPower), 1.3f);
    Seconds(0.15f, Time::FixedDeltaTime);
    EXPECT_FLOAT_EQ(Stat(brute, StatType::AttackSpeed), 1);
    EXPECT_FLOAT_EQ(Stat(brute, StatType::AttackPower), 1);
    EXPECT_NEAR(brute.UnitAnimator().GetTransform().LocalScale().x, scale.x, 1e-4f);
    EXPECT_EQ(torso.MainColor(), jacket);
}

TEST_F(SurvivorAbilityTest, TheMedicHealsAfterAClearedRoomAndTheScoutSpeedsThePlayerUp) {
    SceneObject& missionObject = TestScene().CreateObject("Mission");
    MissionController& mission = missionObject.AddComponent<MissionController>();
    mission.SetEnabled(false);  // No room is built here.
    Player& player = SpawnPlayer();
    SpawnSurvivor("Medic");
    SpawnSurvivor("Scout");
    Frames(1);
    // The scout's bonus holds from the start, without any room being cleared.
    EXPECT_FLOAT_EQ(Stat(player, StatType::MovementSpeed), 1.1f);

    player.GetDamageable()->SetHealth(50);
    // Raised by hand in place of a real clearing. The medic gives back 5, from 50 to 55.
    mission.RoomCleared().Raise();
    EXPECT_FLOAT_EQ(player.GetDamageable()->CurrentLife(), 55);
}

TEST_F(SurvivorAbilityTest, ThePerkOfNoSurvivorRemovesItself) {
    SpawnPlayer();
    // The Ref can be tested after the object is destroyed, which a plain reference could not.
    Ref<SceneObject> stray = TestScene().CreateObject("Stray");
    AddAuthored<SurvivorStatModifierAbility>(*stray, "{stat: AttackPower, modifier: 1}");
    Frames(2);
    // The text has to match the logged message letter for letter.
    log.ExpectError("No survivr found on Stray, destroying.");
    EXPECT_FALSE(stray);
}

TEST_F(SurvivorAbilityTest, ALevelUpWaitsForTheRescueAndTheWeaponAndOpensOnePickerAtATime) {
    Player& player = SpawnPlayer();
    SceneObject& object = TestScene().CreateObject("Tinker");
    object.GetTransform().SetPosition({3, 0, 0});
    AddAuthored<Damageable>(object, "{}");
    Survivor& tinker = AddAuthored<Survivor>(object, "{}");
    // Two levels mean two pickers, which is what lets the end of the test see the second one wait.
    AddAuthored<LevelUpSurvivorAbility>(object, "{levelAmount: 2}");
    // Bind is given the address of this local, so it has to live as long as the survivor uses it.
    PlayerSurvivorState state(Guid(), 1);
    tinker.Bind(&ContentSystem::Current().Load<SurvivorMetadata>("SurvivorMetadata/Tinker"), &state);
    Frames(5);
    tinker.Rescue(player);
    Frames(30);
    EXPECT_TRUE(screens.titles.empty()) << "no weapon yet";

    Arm(player);
    // The picker opens between 0.2 and 0.3 seconds after the weapon arrives, not in the same
    // frame.
    Seconds(0.2f);
    EXPECT_TRUE(screens.titles.empty());
    Seconds(0.1f);
    ASSERT_EQ(screens.titles.size(), 1u);
    EXPECT_EQ(screens.titles.front(), "Tinker bonus ability!");
    Frames(10);
    EXPECT_EQ(screens.titles.size(), 1u) << "the second waits for the first pick";
    // Resolving the open screen stands for the player's pick and lets the second picker through.
    screens.open->Resolve();
    Frames(2);
    EXPECT_EQ(screens.titles.size(), 2u);
}

}  // namespace
}  // namespace rotfang
