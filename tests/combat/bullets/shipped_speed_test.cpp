#include "combat/abilities/drone.hpp"
#include "combat/weapons/projectile_weapon.hpp"
#include "enemies/actions/action_data.hpp"
#include "enemies/actions/fire_steps.hpp"
#include "engine/content/asset_library.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/template.hpp"
#include "tests/combat/support/bullet_fixture.hpp"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

namespace rotfang {
namespace {

/// Above what the bullet-speed upgrades, perks and the difficulty's attack speed together give a shot.
constexpr float MostSpeedBonus = 2.5f;

struct ShippedShot {
    std::string source;
    std::string bullet;
    float speed = 0;
};

class ShippedSpeedTest : public test::BulletTest {
protected:
    /// Every bullet the game fires at the speed it is authored with: the guns of the player, the
    /// survivors and the base's turrets, the enemies' fire steps and the drone.
    std::vector<ShippedShot> ShippedShots() {
        AssetLibrary& assets = ContentSystem::Current().Assets();
        std::vector<ShippedShot> shots;
        for (const char* folder : {"Weapons", "Base", "Units"}) {
            for (rotfang::Template* asset : assets.LoadFolder<rotfang::Template>(folder)) {
                for (const ProjectileWeapon* gun :
                     asset->Prototype(assets).GetComponentsInChildren<ProjectileWeapon>(true)) {
                    if (gun->ProjectileTemplate() != nullptr) {
                        shots.push_back({asset->Name(), gun->ProjectileTemplate()->Name(), gun->BulletSpeed()});
                    }
                }
            }
        }
        for (const ActionData* action : assets.LoadFolder<ActionData>("Enemies")) {
            for (const auto& step : action->Logic()) {
                const auto* fire = dynamic_cast<const BaseFireProjectileData*>(step.get());
                if (fire != nullptr && fire->ProjectileTemplate() != nullptr && !fire->IgnoreCollisions()) {
                    shots.push_back({action->Name(), fire->ProjectileTemplate()->Name(), fire->BaseProjectileSpeed()});
                }
            }
        }
        shots.push_back({"the drone", "Weapons/Bullets/DroneBullet", DroneAbilityController::BulletSpeed});
        return shots;
    }
};

TEST_F(ShippedSpeedTest, NoShippedBulletPassesThroughAThinWallAtItsSpeedOrFaster) {
    // Walls as thin as any the rooms are built of, the two on the right a bullet's step apart; a bouncing
    // bullet goes to and fro between the sides until its bounces are spent.
    SpawnWall({3, 1, 0}, {0.1f, 3, 60});
    SpawnWall({3.6f, 1, 0}, {0.1f, 3, 60});
    SpawnWall({-3, 1, 0}, {0.1f, 3, 60});
    const std::vector<ShippedShot> shots = ShippedShots();
    ASSERT_GT(shots.size(), 30u);
    for (const ShippedShot& shipped : shots) {
        for (const float speed : {shipped.speed, shipped.speed * MostSpeedBonus}) {
            for (const int bounces : {0, 3}) {
                FireProjectileData shot = Shot({0, 1, 0}, Normalized(Vec3{1, 0, 0.3f}), speed);
                shot.BounceAmount = bounces;
                SimulatedPhysicsProjectile& bullet = Fire(shot, shipped.bullet);
                const std::string what = fmt::format("{} firing {} at {}", shipped.source, shipped.bullet, speed);
                for (int step = 0; step < 400 && bullet.BulletData.IsLive; ++step) {
                    Steps(1);
                    ASSERT_LE(std::abs(bullet.BulletData.CurrentPosition.x), 2.95f + 1e-3f) << what;
                }
                ASSERT_FALSE(bullet.BulletData.IsLive) << what << " never reached the wall";
            }
        }
    }
}

}  // namespace
}  // namespace rotfang
