/*
 * Checks exploding barrels, loose crates and a piano, each instantiated from its template by the
 * current content system. For a barrel, the share of life left decides its tint, smoke, warning
 * and explosion, and the blast then harms units and other barrels nearby. Crates have no health
 * and only react to pushes. Some handlers for hits, collisions and triggers are called directly
 * with hand-made data, so those tests do not depend on physics producing the contact.
 */
#include "combat/damage/damage_controller.hpp"
#include "combat/health/damageable.hpp"
#include "combat/props/physical_prop.hpp"
#include "combat/props/piano.hpp"
#include "combat/units/layers.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "mission_ui/renderer_fx/flickering_renderers.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "tests/combat/support/bullet_fixture.hpp"
#include "tests/data/record/record_fixture.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <cmath>

namespace rotfang {
namespace {

class PropsTest : public test::BulletTest {
protected:
    // The store and the catalogue are put in place before the base set-up, so whatever that builds
    // already reads from them. Both are members of the fixture and so last through the whole test.
    void SetUp() override {
        // The barrel's sounds and the mission's difficulty read the player's record.
        PlayerPrefs::Use(store);
        RecordCatalogue::Use(catalogue);
        BulletTest::SetUp();
    }

    ExplodingBarrel& Barrel(Vec3 position) {
        SceneObject& object =
            ContentSystem::Current().Instantiate("Props/Barrel", {.scene = &TestScene(), .position = position});
        return *object.GetComponent<ExplodingBarrel>();
    }
    PhysicalProp& Crate(Vec3 position) {
        SceneObject& object =
            ContentSystem::Current().Instantiate("Props/LooseCrate", {.scene = &TestScene(), .position = position});
        return *object.GetComponent<PhysicalProp>();
    }
    // Reads the colour override of the barrel's first renderer. Black stands for no override, so a
    // barrel that was never tinted fails the colour checks.
    static Color Tint(ExplodingBarrel& barrel) {
        const MeshRenderer* renderer = barrel.GetComponent<FlickeringRenderers>()->Renderers().at(0);
        return renderer->PropertyBlock().GetColor("_BaseColor").value_or(Color::Black);
    }

    MemorySettingsStore store;
    test::TestCatalogue catalogue;
};

/// The authored barrel has 30 life; the hits are those of a barrel of 100 scaled by 0.3.
TEST_F(PropsTest, ABarrelReddensSmokesWarnsAndBlowsUpAtOnceWhenItsLifeRunsOut) {
    ExplodingBarrel& barrel = Barrel({0, 0, 0});
    Damageable& health = *barrel.GetDamageable();
    // The hits below are absolute amounts worked out for 30 life, so another starting life would
    // make the shares in this test meaningless.
    ASSERT_EQ(health.StartingLife(), 30);
    int exploded = 0;
    // The event is shared by all barrels, so the listener counts only the one under test.
    ExplodingBarrel::BarrelExploded().Add([&](ExplodingBarrel& which) { exploded += &which == &barrel ? 1 : 0; });
    test::TestUnit& enemy = SpawnTarget({2, 0, 0});

    DamageController::Damage(&barrel, 6, false, 0, DamageType::Regular);  // 80 % left
    const Color tint = Tint(barrel);
    EXPECT_NEAR(tint.g, 0.8f, 0.01f);  // 80 % of the way from red to white
    EXPECT_NEAR(tint.r, 1, 0.01f);
    EXPECT_FALSE(barrel.IsSmoking());
    // The hits bracket the thresholds: smoke begins somewhere between 80 % and 70 % of life, the
    // warning between 70 % and 20 %.
    DamageController::Damage(&barrel, 3, false, 0, DamageType::Regular);  // 70 %
    EXPECT_TRUE(barrel.IsSmoking());
    EXPECT_FALSE(barrel.IsWarning());
    DamageController::Damage(&barrel, 15, false, 0, DamageType::Regular);  // 20 %
    EXPECT_TRUE(barrel.IsWarning());
    // Half a second in, the warning is still running and has set nothing off. The next hit takes
    // the last 6 life, and the explosion must then not wait for the warning.
    Seconds(0.5f);
    EXPECT_EQ(exploded, 0);
    DamageController::Damage(&barrel, 6, false, 0, DamageType::Regular);  // dead before the warning ends
    Frames(1);
    EXPECT_EQ(exploded, 1);
    EXPECT_FALSE(barrel.IsWarning());
    // An enemy at 2 of 5 with falloff from 2.5 takes the blast whole, torn into: 15 x 3.5.
    EXPECT_NEAR(enemy.GetDamageable()->CurrentLife(), 1000 - 52.5f, 1e-3f);
    // Long enough for the interrupted warning to have run out: it must not cause a second
    // explosion.
    Seconds(2);
    EXPECT_EQ(exploded, 1);
}

TEST_F(PropsTest, AWarningRunsItsDifficultyScaledTimeAndBlastsChainIntoOtherBarrels) {
    SceneObject& managers = TestScene().CreateObject("Difficulty");
    AddAuthored<GameDifficultyController>(managers, "{}");
    ExplodingBarrel& first = Barrel({0, 0, 0});
    ExplodingBarrel& second = Barrel({4, 0, 0});
    // The radius is fixed so that the surface facing the blast lies at 4 - 0.5 = 3.5, the distance
    // used in the sum below.
    second.GetCollider()->SetRadius(0.5f);
    std::vector<ExplodingBarrel*> order;
    ExplodingBarrel::BarrelExploded().Add([&](ExplodingBarrel& which) { order.push_back(&which); });
    const float warning = first.WarningTime();
    EXPECT_FLOAT_EQ(warning, 1 * (1 + GameDifficultyController::Instance()->GetAttackSpeedModifier()));

    DamageController::Damage(&first, 24, false, 0, DamageType::Regular);  // 20 % left: the warning
    // Looks 0.1 s before the warning ends and then 0.1 s after it, which pins the explosion to
    // that moment without depending on an exact frame.
    Seconds(warning - 0.1f);
    EXPECT_TRUE(order.empty());
    Seconds(0.2f);
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], &first);
    // 3.5 from the blast's centre to the second's surface: (3.5 - 2.5) / 2.5 = 0.4 of the falloff.
    const float damage = 15 * (1 + GameDifficultyController::Instance()->GetAttackDamageModifier());
    // Full falloff removes three quarters, so 0.4 of it removes 0.3. With an attack modifier of 0
    // the blast of 15 would do 10.5 and leave 19.5. The factor of 3.5 for enemies does not apply
    // to a barrel.
    EXPECT_NEAR(second.GetDamageable()->CurrentLife(), 30 - damage * (1 - 0.75f * 0.4f), 1e-3f);
}

TEST_F(PropsTest, BulletsPushLoosePropsWithoutHurtingThemAndUnitsKickThem) {
    PhysicalProp& crate = Crate({0, 0, 0});
    // Without health there is nothing to damage, and the crate does not stop bullets either; a hit
    // only passes on its push.
    EXPECT_EQ(crate.GetDamageable(), nullptr);
    EXPECT_FALSE(crate.BulletBlocker());
    crate.GotHitBy({.damage = 5, .forward = {1, 0, 0}, .pushbackForce = 4});
    EXPECT_GT(crate.GetRigidbody()->Velocity().x, 0);
    EXPECT_TRUE(dealt.empty());

    ExplodingBarrel& barrel = Barrel({0, 0, 10});
    EXPECT_TRUE(barrel.BulletBlocker());
    barrel.GotHitBy({.damage = 5, .forward = {1, 0, 0}, .pushbackForce = 4});
    EXPECT_EQ(barrel.GetDamageable()->CurrentLife(), 25);

    PhysicalProp& kicked = Crate({0, 0, -10});
    test::TestUnit& unit = SpawnUnit({.position = {-1, 0, -10}});
    // The collision is made by hand: a unit on the crate's negative x side, with an impulse
    // pointing away from it.
    Collision collision;
    collision.collider = unit.GetCollider();
    collision.impulse = {2, 0, 0};
    collision.contacts.push_back({.point = {-0.4f, 0.4f, -10}});
    kicked.OnCollisionEnter(collision);
    Steps(1);
    const Vec3 velocity = kicked.GetRigidbody()->Velocity();
    EXPECT_GT(velocity.x, 0);

    PhysicalProp& still = Crate({0, 0, -20});
    SphereCollider& wall = SpawnWall({-1, 0, -20}, Vec3(1)).GetSceneObject().AddComponent<SphereCollider>();
    // Only the collider is exchanged and the impulse stays, so the crate can stand still only
    // because what touched it is not a unit.
    collision.collider = &wall;
    still.OnCollisionEnter(collision);
    Steps(1);
    EXPECT_EQ(still.GetRigidbody()->Velocity(), Vec3(0));
}

TEST_F(PropsTest, APianoLaysItsKeysOutAlongXAndEachGlowsAndPlaysItsNote) {
    // The piano is turned by 30 degrees, yet its keys are expected along the world's x axis with z
    // at 0, so the layout must not follow the rotation.
    SceneObject& object = ContentSystem::Current().Instantiate(
        "Props/Piano", {.scene = &TestScene(), .position = Vec3{10, 0, 0}, .rotation = Euler(0, 30, 0)});
    const Piano& piano = *object.GetComponent<Piano>();
    ASSERT_EQ(piano.Notes().size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const PianoNote& key = *piano.Notes()[static_cast<std::size_t>(i)];
        // Eight keys 1.5 apart span 10.5, so the first lies 5.25 before the centre: they run from
        // x = 4.75 to 15.25. The notes rise by 2 from -4 to 10.
        EXPECT_NEAR(key.GetTransform().Position().x, 10 - 5.25f + 1.5f * static_cast<float>(i), 1e-4f);
        EXPECT_NEAR(key.GetTransform().Position().z, 0, 1e-4f);
        EXPECT_FLOAT_EQ(key.Note, static_cast<float>(i * 2 - 4));
    }
    EXPECT_FLOAT_EQ(Piano::PitchOf(0), 1);
    // Twelve notes up double the pitch, so note n plays at 2 to the power n / 12; for -4 that is
    // about 0.794.
    EXPECT_FLOAT_EQ(Piano::PitchOf(12), 2);
    EXPECT_NEAR(Piano::PitchOf(-4), 0.794f, 1e-3f);

    PianoNote& key = *piano.Notes()[2];
    std::vector<float> pressed;
    key.Pressed.Add([&](float note) { pressed.push_back(note); });
    Collider& foot = *SpawnUnit().GetCollider();
    key.OnTriggerEnter(foot);
    // Half the glow after a quarter of a second means that it takes about half a second to reach
    // full.
    Seconds(0.25f);
    EXPECT_NEAR(key.Glow(), 0.5f, 0.1f);
    key.OnTriggerExit(foot);  // stepping off while it glows up fades it from full
    Frames(1);
    EXPECT_GT(key.Glow(), 0.9f);
    Seconds(0.6f);
    EXPECT_EQ(key.Glow(), 0);
    // The third key has the note 2 x 2 - 4 = 0. It is heard once, for stepping on; stepping off
    // announces nothing.
    EXPECT_EQ(pressed, std::vector<float>{0});
}

}  // namespace
}  // namespace rotfang
