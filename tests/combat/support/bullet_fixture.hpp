#pragma once

#include "combat/bullets/bullet_job_controller.hpp"
#include "combat/bullets/simulated_physics_projectile.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "tests/combat/support/combat_fixture.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace rotfang::test {

/// The game's content and a scene with a bullet controller and a hittable registry, with walls and
/// targets to shoot at.
class BulletTest : public CombatTest {
protected:
    void SetUp() override;
    /// The folder whose content the test reads: the game's own assets.
    virtual std::filesystem::path AssetsPath();

    /// A static wall of that size, centred there.
    BoxCollider& SpawnWall(Vec3 center, Vec3 size);
    /// A unit registered as hittable.
    TestUnit& SpawnTarget(Vec3 position, bool enemy = true);

    std::shared_ptr<ObjectPool<SimulatedPhysicsProjectile>> Pool(const std::string& bullet = "Weapons/Bullets/Bullet");
    /// A shot along +X by default, at height 1, as the guns fill it.
    static FireProjectileData Shot(Vec3 origin = {0, 1, 0}, Vec3 direction = {1, 0, 0}, float speed = 30);
    SimulatedPhysicsProjectile& Fire(const FireProjectileData& shot,
                                     const std::string& bullet = "Weapons/Bullets/Bullet");

    BulletJobController* controller = nullptr;
    MemorySettingsStore store;
};

}  // namespace rotfang::test
