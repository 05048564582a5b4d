/*
 * Builds the world that bullet tests shoot in: CombatTest supplies physics and damage recording,
 * then SetUp adds preferences, catalogues, silent audio, content and an object carrying the two
 * controllers. A test places walls and targets, describes a shot with Shot and hands it to Fire,
 * which launches a projectile taken from the pool of a bullet template. Pool and Fire load through
 * the current ContentSystem, so they work only after SetUp has run.
 */
#include "tests/combat/support/bullet_fixture.hpp"

#include "app/game_content.hpp"
#include "combat/damage/hittable_controller.hpp"
#include "combat/units/layers.hpp"
#include "data/economy/game_catalogue.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "toolkit/settings/player_prefs.hpp"

namespace rotfang::test {

void BulletTest::SetUp() {
    CombatTest::SetUp();
    // As the game does: the guns' flashes and sounds read the settings of the player's record.
    PlayerPrefs::Use(store);
    UseGameCatalogues();
    App().AddSystem<Audio>(AudioOptions{.output = AudioOutput::Silent});
    RegisterGameTypes(App().AddSystem<ContentSystem>(AssetsPath()).Types());
    SceneObject& managers = TestScene().CreateObject("Managers");
    managers.AddComponent<HittableController>();
    controller = &managers.AddComponent<BulletJobController>();
}

// SetUp asks for this path once, while adding the content system, so an override decides where the
// bullet templates are loaded from.
std::filesystem::path BulletTest::AssetsPath() {
    return FindAssetsFolder("").path;
}

BoxCollider& BulletTest::SpawnWall(Vec3 center, Vec3 size) {
    SceneObject& wall = TestScene().CreateObject("Wall");
    wall.SetLayer(Layers::Obstacles);
    wall.GetTransform().SetPosition(center);
    BoxCollider& box = wall.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
}

// At the 10 damage that Shot fills in, 1000 life outlasts many hits.
TestUnit& BulletTest::SpawnTarget(Vec3 position, bool enemy) {
    TestUnit& unit = SpawnUnit({.life = 1000, .position = position, .enemy = enemy});
    return unit;
}

std::shared_ptr<ObjectPool<SimulatedPhysicsProjectile>> BulletTest::Pool(const std::string& bullet) {
    return ObjectPool<SimulatedPhysicsProjectile>::GetOrCreatePool(
        ContentSystem::Current().Load<rotfang::Template>(bullet));
}

FireProjectileData BulletTest::Shot(Vec3 origin, Vec3 direction, float speed) {
    FireProjectileData shot;
    shot.Origin = origin;
    // Velocity takes the direction as given, not multiplied by the speed, which travels in its own
    // field.
    shot.Velocity = direction;
    shot.Damage = 10;
    shot.Speed = speed;
    shot.PushbackForce = 1;
    shot.CollisionLayers = Masks::PlayerBulletBlockers;
    return shot;
}

SimulatedPhysicsProjectile& BulletTest::Fire(const FireProjectileData& shot, const std::string& bullet) {
    SimulatedPhysicsProjectile* projectile = Pool(bullet)->Get();
    projectile->Fire(shot);
    return *projectile;
}

}  // namespace rotfang::test
