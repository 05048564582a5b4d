/*
 * Tests the wrapper through which a unit drives the animator of its model, from triggers to the
 * speeds that fit clips to the game's timings. The set-up writes clips and two controllers as YAML
 * into a temporary folder and loads them through the content system, so the wrapper searches real
 * clip names and lengths. A speed is the clip's length divided by the time the game allows for it.
 * Results are read back from the animator's parameters.
 */
#include "combat/units/unit_animator_controller.hpp"

#include "engine/animation/animation_system.hpp"
#include "engine/animation/animation_types.hpp"
#include "engine/animation/animator.hpp"
#include "engine/scene/content_system.hpp"
#include "tests/combat/units/humanoid_fixture.hpp"
#include "tests/support/temp_folder.hpp"

#include <fstream>

namespace rotfang {
namespace {

class UnitAnimatorTest : public test::HumanoidTest {
protected:
    void SetUp() override {
        test::HumanoidTest::SetUp();
        App().AddSystem<AnimationSystem>();
        // BigATTACK and attack2 both contain the word attack in different case, and their lengths
        // differ, so the resulting speed tells which of them was picked.
        for (const auto& [name, length] :
             {std::pair{"Idle", 1.0f}, {"BigATTACK", 1.0f}, {"attack2", 2.0f}, {"Reload", 1.5f}, {"Emerge", 3.0f}}) {
            Write(fmt::format("Clips/{}", name), fmt::format("type: AnimationClip\nlength: {}\n", length));
        }
        Write("Controllers/Gun", R"(
type: AnimatorController
parameters:
  - {name: Movement, type: Float}
  - {name: Attack, type: Trigger}
  - {name: Died, type: Trigger}
  - {name: IsAlive, type: Bool, initial: 1}
  - {name: DeathType, type: Int}
  - {name: FireAnimationSpeed, type: Float, initial: 1}
  - {name: ReloadSpeed, type: Float, initial: 1}
  - {name: EmergeSpeed, type: Float, initial: 1}
defaultState: Idle
states:
  - {name: Idle, clip: Clips/Idle}
  - {name: Attack, clip: Clips/BigATTACK}
  - {name: Other, clip: Clips/attack2}
  - {name: Reload, clip: Clips/Reload}
  - {name: Emerge, clip: Clips/Emerge}
)");
        // The parameter for the reload speed is there but no reload clip, so the missing clip is
        // the only thing left to complain about.
        Write("Controllers/Bare", R"(
type: AnimatorController
parameters: [{name: ReloadSpeed, type: Float, initial: 1}]
defaultState: Idle
states: [{name: Idle, clip: Clips/Idle}]
)");
        content = &App().AddSystem<ContentSystem>(folder.Path());
        // The animation types have to be registered before the first Load, which builds an object
        // by the type named in the file.
        RegisterAnimationTypes(content->Types());
    }

    void Write(const std::string& path, const std::string& text) {
        const auto file = folder.Path() / (path + ".yaml");
        // Paths such as Clips/Idle include a folder, and an ofstream does not create one; without
        // this the file would silently not be written.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    /// A unit whose model animator plays the controller.
    UnitAnimatorController Wrap(BaseUnit& unit, const std::string& controller) {
        animator = &unit.GetSceneObject().AddComponent<Animator>();
        // The controller is set before the wrapper is bound, so the clips are already there to be
        // looked up.
        animator->SetController(&content->Load<AnimatorController>(controller));
        return UnitAnimatorController::Bind(unit, animator);
    }

    TempFolder folder;
    ContentSystem* content = nullptr;
    Animator* animator = nullptr;
};

TEST_F(UnitAnimatorTest, WithoutAnAnimatorEveryCallIsHarmlessAndTheUnitIsTheModel) {
    test::TestUnit& unit = SpawnUnit();
    // A null animator is a permitted argument: the wrapper then answers with the unit's own
    // transform, and none of the calls below may fail.
    UnitAnimatorController wrapper = UnitAnimatorController::Bind(unit, nullptr);
    test::TestGun& gun = MakeGun();
    wrapper.SetMovementSpeed(2);
    wrapper.TriggerAttack();
    wrapper.TriggerRun();
    wrapper.TriggerDeath();
    wrapper.UpdateWeaponAttackSpeed(&gun);
    wrapper.UpdateWeaponReloadSpeed(&gun);
    wrapper.UpdateEmergeAnimationTime(1);
    EXPECT_EQ(&wrapper.GetTransform(), &unit.GetTransform());
    EXPECT_FLOAT_EQ(wrapper.MovementSpeed(), 2);  // kept, though no attack was played
}

TEST_F(UnitAnimatorTest, ClipsAreStretchedToTheGamesTimingsByTheFirstMatchingName) {
    test::TestUnit& unit = SpawnUnit();
    UnitAnimatorController wrapper = Wrap(unit, "Controllers/Gun");
    test::TestGun& gun = MakeGun({.reloadTime = 3, .cooldown = 0.5f});

    wrapper.UpdateWeaponAttackSpeed(&gun);
    // 1 s of clip in a cooldown of 0.5 s plays at speed 2; attack2 with its 2 s would have given
    // 4.
    EXPECT_FLOAT_EQ(animator->GetFloat("FireAnimationSpeed"), 2);  // BigATTACK, 1 s, not attack2
    wrapper.UpdateWeaponReloadSpeed(&gun);
    // 1.5 s of clip stretched over a reload of 3 s runs at half speed.
    EXPECT_FLOAT_EQ(animator->GetFloat("ReloadSpeed"), 0.5f);
    wrapper.UpdateEmergeAnimationTime(1.5f);
    // 3 s of clip squeezed into 1.5 s runs at double speed.
    EXPECT_FLOAT_EQ(animator->GetFloat("EmergeSpeed"), 2);

    // The attack speed stat is left out; the reload speed comes in through the reload time.
    gun.Bind(&unit, nullptr);
    // Both modifiers rise from 1 to 2. The attack still counts with the plain 0.5 s and stays at
    // 2, where a halved cooldown would give 4. The reload time falls from 3 s to 1.5 s, the clip's
    // own length, which gives 1.
    unit.StatController().ModifyStat(StatType::AttackSpeed, 1);
    unit.StatController().ModifyStat(StatType::ReloadSpeed, 1);
    wrapper.UpdateWeaponAttackSpeed(&gun);
    wrapper.UpdateWeaponReloadSpeed(&gun);
    EXPECT_FLOAT_EQ(animator->GetFloat("FireAnimationSpeed"), 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("ReloadSpeed"), 1);
}

TEST_F(UnitAnimatorTest, AControllerWithoutAReloadClipSaysSo) {
    test::TestUnit& unit = SpawnUnit();
    UnitAnimatorController wrapper = Wrap(unit, "Controllers/Bare");
    wrapper.UpdateWeaponReloadSpeed(&MakeGun());
    log.ExpectError("Failed to find reload clip to modify reload speed!");
    // After the error the parameter keeps its initial 1, so the animation still runs at normal
    // speed.
    EXPECT_FLOAT_EQ(animator->GetFloat("ReloadSpeed"), 1);
}

TEST_F(UnitAnimatorTest, OnlyAnEnemyFallsInAPoseOfItsOwn) {
    for (const bool enemy : {false, true}) {
        SCOPED_TRACE(enemy);
        test::TestUnit& unit = SpawnUnit({.enemy = enemy});
        UnitAnimatorController wrapper = Wrap(unit, "Controllers/Gun");
        wrapper.TriggerDeath();
        // Died is a trigger, read here as a flag. No frame has run since it was set, so no
        // transition can have used it up.
        EXPECT_TRUE(animator->GetBool("Died"));
        // Other units keep IsAlive at its initial 1 even when dying; for an enemy it is switched
        // off as well.
        EXPECT_EQ(animator->GetBool("IsAlive"), !enemy);
        const int pose = animator->GetInteger("DeathType");
        // The pose is checked by its range of 0 to 7 and not by a fixed number, so a test must not
        // rely on a certain one.
        EXPECT_TRUE(pose >= 0 && pose <= 7);
    }
}

}  // namespace
}  // namespace rotfang
