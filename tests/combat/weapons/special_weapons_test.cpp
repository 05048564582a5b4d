/*
 * Exercises the authored weapons that do not simply shoot bullets, after one sweep that proves
 * each weapon in the catalogue can deal its damage. Weapons are instantiated from their templates
 * and bound to an owner whose target, movement and stats steer them. Trigger presses and fixed
 * steps then move the weapon's state on, and damage is read from the shared damage event or from
 * the fixture's list. A melee swing needs a second signal besides the trigger: the owner's
 * animation listener reports the moment of the hit.
 */
#include "app/game_content.hpp"
#include "combat/damage/damage_controller.hpp"
#include "combat/timing/cooldown.hpp"
#include "combat/weapons/flame_thrower.hpp"
#include "combat/weapons/melee_weapon.hpp"
#include "combat/weapons/minigun.hpp"
#include "combat/weapons/projectile_weapon.hpp"
#include "combat/weapons/weapon_companions.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "mission_ui/model_fx/model_variants.hpp"
#include "mission_ui/sound/special_weapon_sounds.hpp"
#include "tests/combat/support/bullet_fixture.hpp"
#include "tests/data/record/record_fixture.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <filesystem>
#include <map>
#include <set>

namespace rotfang {
namespace {

/// Weapons held by a unit that stands at the origin facing +X.
class SpecialWeaponTest : public test::BulletTest {
protected:
    // The settings store and the record catalogue must be in use before the base set-up runs, so
    // that whatever it creates already finds them.
    void SetUp() override {
        // The weapons' sounds read the player's sound setting.
        PlayerPrefs::Use(store);
        RecordCatalogue::Use(catalogue);
        BulletTest::SetUp();
    }

    // Turned to face +X like the owner, so targets with a positive x are in front of the weapon.
    template <typename T>
    T& Make(const std::string& path, Vec3 position = Vec3(0)) {
        SceneObject& object = ContentSystem::Current().Instantiate(
            path, {.scene = &TestScene(), .position = position, .rotation = Euler(0, 90, 0)});
        T* weapon = object.GetComponent<T>();
        EXPECT_NE(weapon, nullptr) << path;
        return *weapon;
    }
    test::TestUnit& Owner(Vec3 position = Vec3(0)) {
        test::TestUnit& owner = SpawnUnit({.position = position});
        owner.GetTransform().SetRotation(Euler(0, 90, 0));
        return owner;
    }
    /// Presses the trigger once a physics step until it fires; the number of presses.
    static int PressUntilFired(BaseWeapon& weapon, SpecialWeaponTest& test, int limit = 100) {
        // Time moves on only after a refused press, so the result counts presses from 1 and the
        // firing press adds no step. -1 means the limit was reached without a shot.
        for (int press = 1; press <= limit; ++press) {
            if (weapon.PressTrigger()) {
                return press;
            }
            test.Steps(1);
        }
        return -1;
    }

    MemorySettingsStore store;
    test::TestCatalogue catalogue;
};

/// Every weapon the catalogue offers, fired or swung at a target of its own, deals its authored damage.
TEST_F(SpecialWeaponTest, EveryAuthoredWeaponDealsItsDamageToATarget) {
    struct Row {
        std::string name;
        float damage = 0;
        std::vector<float> dealt;
    };
    // The damage event is shared by all targets, so each row is keyed by its target, which tells
    // whose weapon dealt the damage.
    std::map<IHittable*, Row> rows;
    DamageController::DamageDealt().Add([&](IHittable& target, DamageType, float damage) {
        // Hits on anything that is not one of the listed targets are ignored.
        if (const auto row = rows.find(&target); row != rows.end()) {
            row->second.dealt.push_back(damage);
        }
    });
    std::set<WeaponType> types;
    std::set<RarityType> rarities;
    std::vector<std::pair<BaseWeapon*, HumanoidAnimationListener*>> weapons;
    float z = 0;
    // The weapons come from the asset folder itself, so a new weapon file is tested without a
    // change here.
    for (const auto& entry : std::filesystem::directory_iterator(FindAssetsFolder("").path / "WeaponMetadata")) {
        // The stem drops the file extension, since assets are loaded by a path without one.
        const WeaponMetadata& metadata =
            ContentSystem::Current().Load<WeaponMetadata>("WeaponMetadata/" + entry.path().stem().string());
        rarities.insert(metadata.Rarity());
        SceneObject& object = metadata.Weapon()->Instantiate(
            ContentSystem::Current().Assets(),
            {.scene = &TestScene(), .position = Vec3{0, 0, z}, .rotation = Euler(0, 90, 0)});
        BaseWeapon& weapon = *object.GetComponent<BaseWeapon>();
        types.insert(weapon.Type());
        test::TestUnit& owner = Owner({0, 0, z});
        HumanoidAnimationListener& listener = owner.GetSceneObject().AddComponent<HumanoidAnimationListener>();
        // Anything that is not a projectile weapon counts as close, so the flame thrower gets the
        // nearer target too.
        const bool close = dynamic_cast<ProjectileWeapon*>(&weapon) == nullptr;
        test::TestUnit& target = SpawnTarget({close ? 1.6f : 2.5f, 0, z});
        owner.SetTarget(&target);
        weapon.Bind(&owner, &metadata);
        rows[&target] = {metadata.DisplayName(), weapon.Damage(), {}};
        weapons.emplace_back(&weapon, &listener);
        // Each weapon has a lane of its own 20 units further along z, which keeps its shots and
        // swings off the neighbours' targets.
        z += 20;
    }
    // These counts guard the sweep itself: an empty or half-read folder would otherwise pass with
    // little tested.
    EXPECT_GE(weapons.size(), 14u);
    EXPECT_EQ(types.size(), 5u);
    EXPECT_EQ(rarities.size(), 4u);
    for (auto [weapon, listener] : weapons) {
        // Several presses may be needed, as a minigun first has to warm up; -1 fails the check.
        EXPECT_GE(PressUntilFired(*weapon, *this), 1) << weapon->GetSceneObject().Name();
        listener->MeleeHit();  // the swing's hit moment; nothing for the others
    }
    // Leaves time for bullets in flight to arrive and for further bursts to land.
    Seconds(1);
    for (const auto& [target, row] : rows) {
        // Each hit deals the damage (twice it for a critical); a shell's blast may add a little less.
        int exact = 0;
        // For a damage of 10, amounts of 10 and 20 count as exact, 7 is accepted as a partial
        // blast, and 21 or 0 fails.
        for (const float amount : row.dealt) {
            exact += std::abs(amount - row.damage) < 1e-3f || std::abs(amount - 2 * row.damage) < 1e-3f ? 1 : 0;
            EXPECT_GT(amount, 0) << row.name;
            EXPECT_LE(amount, 2 * row.damage + 1e-3f) << row.name;
        }
        // Partial hits alone are not enough: one hit must carry the authored damage.
        EXPECT_GE(exact, 1) << row.name;
    }
}

TEST_F(SpecialWeaponTest, TheMinigunFiresOnTheEighteenthPressAndSpinsDownTwiceAsFastWhileTheOwnerMoves) {
    Minigun& gun = Make<Minigun>("Weapons/Grinder");
    test::TestUnit& owner = Owner();
    // The target matters for the spin: a standing owner with a target keeps the gun warm between
    // presses.
    owner.SetTarget(&SpawnTarget({6, 0, 0}));
    gun.Bind(&owner, nullptr);
    std::vector<std::pair<float, float>> spins;
    gun.SpinSpeedRatioModified.Add([&](float previous, float now) { spins.emplace_back(previous, now); });
    ASSERT_FLOAT_EQ(gun.WarmUpTime(), 0.35f);

    // Seventeen presses leave the warm-up short of 0.35; the eighteenth reaches it and fires, and
    // the value is capped there.
    EXPECT_EQ(PressUntilFired(gun, *this), 18);
    EXPECT_FLOAT_EQ(gun.CurrentWarmUp(), 0.35f);
    Steps(3);  // standing with a target: no decay between presses
    EXPECT_FLOAT_EQ(gun.CurrentWarmUp(), 0.35f);
    EXPECT_FLOAT_EQ(spins.back().second, 0.35f);  // seconds, not a ratio

    owner.Move({0, 0, 1});
    Steps(1);
    // One step while moving takes off two steps' worth of warm-up, twice the rate at which
    // pressing builds it.
    EXPECT_NEAR(gun.CurrentWarmUp(), 0.35f - 2 * Time::FixedDeltaTime, 1e-5f);
    // Twenty steps take off up to forty steps' worth, more than was left, so the value must stop
    // at exactly 0 and not fall below it.
    Steps(20);
    EXPECT_EQ(gun.CurrentWarmUp(), 0);
    // The event reports changes, so its count must stand still once the warm-up rests at 0.
    const std::size_t events = spins.size();
    Steps(2);
    EXPECT_EQ(spins.size(), events);  // nothing more once spun down

    gun.RemainingAmmo = 0;
    EXPECT_FALSE(gun.PressTrigger());
    // The clip is checked before the warm-up, so a refused press leaves no spin behind.
    EXPECT_EQ(gun.CurrentWarmUp(), 0);  // a dry gun does not spin up
}

TEST_F(SpecialWeaponTest, TheSpinSoundGoesByTheShareOfTheWarmUpAndAFlameNeverLitStopsQuietly) {
    Minigun& gun = Make<Minigun>("Weapons/Grinder");
    const MinigunSoundController& sound = *gun.GetComponent<MinigunSoundController>();
    test::TestUnit& owner = Owner();
    owner.SetTarget(&SpawnTarget({6, 0, 0}));
    gun.Bind(&owner, nullptr);
    EXPECT_EQ(sound.CurrentSoundType(), MinigunSoundType::None);
    // This press already counts towards the warm-up, which is why 17 more are needed below and not
    // 18.
    ASSERT_FALSE(gun.PressTrigger());
    EXPECT_EQ(sound.CurrentSoundType(), MinigunSoundType::Warmup);
    ASSERT_EQ(PressUntilFired(gun, *this), 17);
    EXPECT_EQ(sound.CurrentSoundType(), MinigunSoundType::Loop);  // 0.35 s of 0.35 is full speed
    owner.Move({0, 0, 1});
    Steps(1);
    // Movement makes the warm-up fall, and a falling value selects the cooldown sound even though
    // it is still close to full.
    EXPECT_EQ(sound.CurrentSoundType(), MinigunSoundType::Cooldown);

    FlameThrower& flame = Make<FlameThrower>("Weapons/Dragonbreath");
    const FlamethrowerSoundController& roar = *flame.GetComponent<FlamethrowerSoundController>();
    // Stopping a flame that was never lit must be harmless and must not start the loop.
    flame.StopFiring();
    EXPECT_FALSE(roar.IsLooping());
}

TEST_F(SpecialWeaponTest, AMeleeBlowHitsEveryEnemyInItsShapeAndPushesEachAway) {
    MeleeWeapon& sledge = Make<MeleeWeapon>("Weapons/Sledge");
    test::TestUnit& owner = Owner();
    HumanoidAnimationListener& listener = owner.GetSceneObject().AddComponent<HumanoidAnimationListener>();
    sledge.Bind(&owner, nullptr);
    // Three enemies in front of the owner, spread to both sides and in depth, so a blow that
    // stopped at its first hit would be noticed.
    std::vector<test::TestUnit*> enemies{&SpawnTarget({1.2f, 0, -0.8f}), &SpawnTarget({1.2f, 0, 0.8f}),
                                         &SpawnTarget({2, 0, 0})};
    test::TestUnit& friendly = SpawnTarget({1.5f, 0, 0}, false);
    test::TestUnit& behind = SpawnTarget({-1.5f, 0, 0});

    ASSERT_TRUE(sledge.PressTrigger());
    EXPECT_TRUE(dealt.empty());  // the trigger only starts the swing
    // Stands in for the swing's animation event, which is the moment the damage is dealt.
    listener.MeleeHit();
    ASSERT_EQ(dealt.size(), 3u);
    for (const float amount : dealt) {
        // A critical doubles the amount, and each enemy may have its own, so either value is
        // accepted for each hit.
        EXPECT_TRUE(amount == sledge.Damage() || amount == 2 * sledge.Damage()) << amount;
    }
    for (test::TestUnit* enemy : enemies) {
        // The owner stands at the origin, so an enemy's position with the height removed is
        // already the direction away from the owner.
        const Vec3 away = glm::normalize(Flat(enemy->GetTransform().Position()));
        const Vec3 velocity = enemy->GetRigidbody()->Velocity();
        // A dot product of two unit vectors above 0.99 allows an angle of about 8 degrees.
        EXPECT_GT(glm::dot(glm::normalize(velocity), away), 0.99f);
    }
    EXPECT_EQ(friendly.GetDamageable()->CurrentLife(), friendly.GetDamageable()->StartingLife());
    EXPECT_EQ(behind.GetDamageable()->CurrentLife(), behind.GetDamageable()->StartingLife());

    // A longer reach reaches further.
    SpawnTarget({3.8f, 0, 0});
    dealt.clear();
    // The bonus lengthens the reach so that the enemy at 3.8 is included. No step has run since
    // the first blow, so the three pushed enemies are still in place and the total is 4.
    owner.StatController().ModifyStat(StatType::AttackRange, 0.6f);
    listener.MeleeHit();
    EXPECT_EQ(dealt.size(), 4u);
    const float damage = sledge.Damage();
    // The first factor gives blows a minute, the bracket the mean damage of a blow with its
    // critical share of 0.12, and the last division turns minutes into seconds. With a damage of
    // 10 and a cooldown of 1 second this is 60 * 12.4 / 60 = 12.4. The comparison is exact, so a
    // change in the order of the operations could fail it by rounding.
    EXPECT_EQ(sledge.CalculateDps(false),
              (60 / sledge.GetCooldown()->CooldownTime()) * (damage + 2 * damage * 0.12f) / 60);
}

TEST_F(SpecialWeaponTest, AFlameTickBurnsTheWholeConeAlikeAndStopsWhenTheOwnerMovesOrReloads) {
    FlameThrower& flame = Make<FlameThrower>("Weapons/Dragonbreath");
    test::TestUnit& owner = Owner();
    flame.Bind(&owner, nullptr);
    // Two enemies at different depths stand inside the cone, so equal damage also shows that
    // distance does not weaken the flame.
    SpawnTarget({2, 0, 0.3f});
    SpawnTarget({4.5f, 0, -0.3f});
    SpawnTarget({2, 0, 3});  // outside the cone
    int stopped = 0;
    flame.StoppedFiring.Add([&] { stopped++; });
    const int ammo = flame.RemainingAmmo;
    ASSERT_NE(flame.MuzzleEffect, nullptr);
    EXPECT_EQ(flame.MuzzleEffect->Parent()->Name(), "Nozzle");  // at the nozzle, not the owner's feet

    ASSERT_TRUE(flame.PressTrigger());
    ASSERT_EQ(dealt.size(), 2u);
    // With a roll for each target the amounts could differ whenever one of them was critical.
    EXPECT_EQ(dealt[0], dealt[1]);  // one critical roll for the tick
    EXPECT_TRUE(flame.IsFiring());
    // A tick costs one round however many enemies it burns.
    EXPECT_EQ(flame.RemainingAmmo, ammo - 1);
    Frames(1);
    // The flame stays lit between ticks while the owner stands still, so one frame without a press
    // does not put it out.
    EXPECT_TRUE(flame.IsFiring());

    owner.Move({0, 0, 1});
    Frames(1);
    EXPECT_FALSE(flame.IsFiring());
    EXPECT_EQ(stopped, 1);

    owner.Move(Vec3(0));
    // The owner must stand again and the cooldown of the first tick must run out before the flame
    // can be relit.
    Seconds(0.2f);
    ASSERT_TRUE(flame.PressTrigger());
    // The reload puts the flame out before its first wait: the check follows without a frame in
    // between.
    owner.StartRoutine(flame.Reload());
    EXPECT_FALSE(flame.IsFiring());
    // One stop from moving and one from reloading; each is announced once.
    EXPECT_EQ(stopped, 2);
}

TEST_F(SpecialWeaponTest, AWeaponsStatBonusLastsExactlyWhileItIsEquipped) {
    test::TestUnit& owner = Owner();
    const float before = owner.StatController().GetStatModifier(StatType::MovementSpeed);
    Minigun& first = Make<Minigun>("Weapons/Grinder");
    first.Bind(&owner, nullptr);
    EXPECT_FLOAT_EQ(owner.StatController().GetStatModifier(StatType::MovementSpeed), before - 0.15f);
    // Binding to the same owner must not add the bonus again, which would leave -0.30 in place of
    // -0.15.
    first.Bind(&owner, nullptr);  // bound again: still once
    EXPECT_FLOAT_EQ(owner.StatController().GetStatModifier(StatType::MovementSpeed), before - 0.15f);

    // The swap: the old weapon is unbound and destroyed, the new one bound.
    Minigun& second = Make<Minigun>("Weapons/Grinder");
    // Unbinding takes the bonus away before the object goes. If the destruction then removed it a
    // second time, the new weapon's -0.15 would be cancelled and the check below would read the
    // starting value.
    first.Bind(nullptr, nullptr);
    Destroy(first.GetSceneObject());
    second.Bind(&owner, nullptr);
    Frames(1);
    EXPECT_FLOAT_EQ(owner.StatController().GetStatModifier(StatType::MovementSpeed), before - 0.15f);
    // Destroyed while still bound, so the destruction itself has to give the speed back.
    Destroy(second.GetSceneObject());
    Frames(1);
    EXPECT_FLOAT_EQ(owner.StatController().GetStatModifier(StatType::MovementSpeed), before);
}

TEST_F(SpecialWeaponTest, TheLaserRunsToTheFirstBlockerAndHidesWhileTheOwnerMoves) {
    SceneObject& object = TestScene().CreateObject("Laser");
    object.GetTransform().SetPosition({0, 1, 0});
    object.GetTransform().SetRotation(Euler(0, 90, 0));
    LineRenderer& line = object.AddComponent<LineRenderer>();
    // Ten extra vertices and the two ends make the 12 positions checked below, numbered 0 to 11.
    WeaponLaser& laser = AddAuthored<WeaponLaser>(object, "{extraVertices: 10}");
    // The owner stands off to the side at z = -5, out of the beam, which runs along +X at z = 0.
    test::TestUnit& owner = Owner({0, 0, -5});
    // The laser stays disabled until it has an owner, since the owner's movement decides whether
    // it shows.
    EXPECT_FALSE(laser.Enabled());
    laser.Bind(&owner);
    Frames(1);
    ASSERT_TRUE(laser.IsActive());
    ASSERT_EQ(line.PositionCount(), 12);
    // With nothing in the way the beam runs its full length of 30 from x = 0.
    EXPECT_NEAR(line.Position(11).x, 30, 1e-3f);
    const float gap = line.Position(1).x - line.Position(0).x;
    // The vertices are not evenly spaced: the last gap is twice the first.
    EXPECT_NEAR(line.Position(11).x - line.Position(10).x, 2 * gap, 1e-3f);

    SpawnWall({8, 1, 0}, {1, 2, 4});
    Frames(1);
    // The wall is 1 thick and centred on x = 8, so its near face lies at 8 - 0.5 = 7.5, and the
    // beam ends there instead of at the centre.
    EXPECT_NEAR(line.Position(11).x, 7.5f, 1e-3f);

    owner.Move({0, 0, 1});
    Frames(1);
    EXPECT_FALSE(laser.IsActive());
    // The line itself has to be hidden as well, or the last beam would stay on screen.
    EXPECT_FALSE(line.Enabled());
}

}  // namespace
}  // namespace rotfang
