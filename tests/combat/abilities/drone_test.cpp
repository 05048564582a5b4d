/*
 * Flies a drone beside an armed player and checks its firing, facing and movement. SetUpFight
 * spawns player, rifle, target and drone, and Pick then gives the drone the firing pattern under
 * test. The simulation is stepped on, and DroneShots reads the results back from the shared bullet
 * controller, keeping what came from the drone's own pool. The flight test spawns just a player
 * and a drone, since it looks at tilt and velocity and needs no target.
 */
#include "combat/abilities/drone.hpp"

#include "combat/bullets/bullet_job_controller.hpp"
#include "combat/bullets/simulated_physics_projectile.hpp"
#include "combat/timing/cooldown.hpp"
#include "engine/platform/input.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/joystick.hpp"
#include "mission_ui/interface/player_joystick.hpp"
#include "tests/combat/abilities/ability_fixture.hpp"
#include "toolkit/pools/object_pool.hpp"

#include <cmath>

namespace rotfang {
namespace {

using test::TestUnit;

class DroneTest : public test::AbilityTest {
protected:
    /// A player with the workhorse rifle, a target straight ahead of it, and the drone beside it.
    void SetUpFight() {
        player = &SpawnPlayer();
        weapon = &Arm(*player);
        enemy = &SpawnTarget({0, 0, 10});
        drone = &SpawnDrone({2, 0, 0});
        // Ten steps pass before a pattern is picked, so the fight is already running when the
        // ability's cooldown begins to count.
        Steps(10);
    }

    void Pick(const std::string& pattern) {
        drone->AbilityController()->RegisterNewAbility(
            ContentSystem::Current().Load<rotfang::Template>("Units/DroneAbilities/" + pattern));
    }

    /// The flight directions of the drone's bullets in the air.
    std::vector<Vec3> DroneShots() const {
        std::vector<Vec3> shots;
        // The controller registers bullets whoever fired them, so the pool is what tells the
        // drone's shots from the player's. Slots of bullets that are no longer live are skipped as
        // well.
        const auto pool = drone->AbilityController()->ProjectilePool();
        for (int i = 0; i < controller->RegisteredCount(); ++i) {
            SimulatedPhysicsProjectile* bullet = controller->BulletAt(i);
            if (bullet->BulletData.IsLive && bullet->OwnerPool() == pool) {
                // Height is dropped before normalizing so that the result compares with Aim, which
                // is level too.
                shots.push_back(glm::normalize(Flat(bullet->Data().Velocity)));
            }
        }
        return shots;
    }

    /// The aim from the drone's gun to the target, level.
    Vec3 Aim() const {
        return glm::normalize(Flat(enemy->GetTransform().Position() - drone->GetTransform().Position()));
    }

    Player* player = nullptr;
    ProjectileWeapon* weapon = nullptr;
    TestUnit* enemy = nullptr;
    Drone* drone = nullptr;
};

float AngleBetween(Vec3 a, Vec3 b) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp. The angle has no sign: 30 degrees to the left and 30 to the right both give
    // 30.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
}

TEST_F(DroneTest, EachPatternFiresItsBulletsAtThePlayersTarget) {
    struct Case {
        const char* pattern;
        std::vector<float> anglesFromAim;
    };
    // The angles are listed in the order the shots appear in the controller, and their number is
    // also the number of shots expected.
    for (const Case& c : {Case{"FireForward", {0}}, Case{"FireBackwards", {180}}, Case{"SplitFire", {30, 30}}}) {
        SCOPED_TRACE(c.pattern);
        SetUpFight();
        Pick(c.pattern);
        Steps(1);
        // The angles below are measured against the enemy, so they mean something only once the
        // player has picked it as its target.
        ASSERT_EQ(player->Target(), enemy);
        // Ready after its first cooldown.
        Seconds(drone->AbilityController()->Abilities().front()->GetCooldown()->CooldownTime() + 0.05f,
                Time::FixedDeltaTime);
        // Taken after the wait, because the drone may have moved since it was spawned.
        const Vec3 aim = Aim();
        const std::vector<Vec3> shots = DroneShots();
        ASSERT_EQ(shots.size(), c.anglesFromAim.size());
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_NEAR(AngleBetween(shots[i], aim), c.anglesFromAim[i], 2);
        }
        // Two shots on the same side would also both be 30 degrees off the aim. The 60 degrees
        // between them shows that they lie on opposite sides of it.
        if (shots.size() == 2) {
            EXPECT_NEAR(AngleBetween(shots[0], shots[1]), 60, 0.5f);
        }
        // The next pattern calls SetUpFight again, which overwrites these pointers. The old units
        // must go first, or they would stay in the scene as extra players, targets and drones.
        Destroy(player->GetSceneObject());
        Destroy(enemy->GetSceneObject());
        Destroy(drone->GetSceneObject());
        Frames(2);
    }
}

TEST_F(DroneTest, ABulletDealsHalfTheWeaponsDamageOverOneCooldown) {
    SetUpFight();
    Pick("FireBackwards");
    Seconds(1.6f, Time::FixedDeltaTime);
    const auto pool = drone->AbilityController()->ProjectilePool();
    // 1.5 seconds of the weapon's damage per second, halved: at 40 a second a bullet would carry
    // 1.5 * 40 * 0.5 = 30.
    const float expected = 1.5f * weapon->CalculateDps(false) * 0.5f;
    int seen = 0;
    for (int i = 0; i < controller->RegisteredCount(); ++i) {
        SimulatedPhysicsProjectile* bullet = controller->BulletAt(i);
        if (bullet->OwnerPool() == pool && bullet->BulletData.IsLive) {
            EXPECT_FLOAT_EQ(bullet->Data().Damage, expected);
            EXPECT_FLOAT_EQ(bullet->Data().Speed, 30);
            // Masking first lets the bullet collide with further layers, as long as all the
            // blocker layers are among them.
            EXPECT_EQ(bullet->Data().CollisionLayers & Masks::PlayerBulletBlockers, Masks::PlayerBulletBlockers);
            seen++;
        }
    }
    EXPECT_EQ(seen, 1);
}

TEST_F(DroneTest, ItHoldsFireWhileThePlayerWalksAndTurnsToTheTargetWhenItStops) {
    App().AddSystem<Input>();
    SceneObject& stick = TestScene().CreateObject("Stick");
    stick.AddComponent<Joystick>();
    stick.AddComponent<PlayerJoystick>();
    SetUpFight();
    Pick("FireForward");
    // The key stays down until the matching push with false below, so the player walks through the
    // whole 1.5 seconds.
    Input::Current().PushKey(Key::D, true);
    Seconds(1.5f, Time::FixedDeltaTime);
    EXPECT_TRUE(DroneShots().empty());
    // While the player walks the drone faces the player, not the enemy.
    const Vec3 toPlayer = Flat(player->GetTransform().Position() - drone->GetTransform().Position());
    EXPECT_LT(AngleBetween(drone->GetTransform().Forward(), glm::normalize(toPlayer)), 10);

    Input::Current().PushKey(Key::D, false);
    Seconds(0.5f, Time::FixedDeltaTime);
    EXPECT_EQ(DroneShots().size(), 1u) << "its cooldown ran while it held its fire";
    EXPECT_LT(AngleBetween(drone->GetTransform().Forward(), Aim()), 10);
}

TEST_F(DroneTest, FarAwayItPitchesForwardAndClosesInAndNearItBrakesLevel) {
    player = &SpawnPlayer();
    drone = &SpawnDrone({12, 0, 0});
    Frames(1);
    Seconds(0.6f, Time::FixedDeltaTime);
    EXPECT_FLOAT_EQ(drone->Tilt(), 25);
    EXPECT_LT(drone->GetComponent<Rigidbody>()->Velocity().x, -1);

    Seconds(3, Time::FixedDeltaTime);
    // The distance is taken from the world's origin, not from the player's transform.
    EXPECT_LE(glm::length(Flat(drone->GetTransform().Position())), 5.0f);
    // Sent outwards at speed 3 from a place already near, so it has to brake by itself to come to
    // rest.
    drone->GetComponent<Rigidbody>()->SetVelocity({3, 0, 0});
    drone->GetTransform().SetPosition({2, 0, 0});
    Seconds(1.5f, Time::FixedDeltaTime);
    EXPECT_FLOAT_EQ(drone->Tilt(), 0);
    EXPECT_LT(glm::length(drone->GetComponent<Rigidbody>()->Velocity()), 0.1f);
}

TEST_F(DroneTest, ItGoesOnFiringWhenAnotherOwnerOfItsPoolLetsGo) {
    SetUpFight();
    Pick("FireForward");
    auto& bullet = ContentSystem::Current().Load<rotfang::Template>("Weapons/Bullets/DroneBullet");
    // Only the address serves as the owner's identity; the number is never read. RemoveOwner has
    // to be given the same address.
    int otherOwner = 0;
    auto shared = ObjectPool<SimulatedPhysicsProjectile>::GetOrCreatePool(bullet, 0, 0, false, &otherOwner);
    ASSERT_EQ(shared, drone->AbilityController()->ProjectilePool());
    shared->RemoveOwner(&otherOwner);
    // The drone still owns the pool, so one owner leaving must not clean it up.
    EXPECT_FALSE(shared->IsCleaned());
    Seconds(1.1f, Time::FixedDeltaTime);
    EXPECT_EQ(DroneShots().size(), 1u);
}

}  // namespace
}  // namespace rotfang
