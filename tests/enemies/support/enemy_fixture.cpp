/*
 * Sets up the world the enemy tests run in: registered content types, physics with zero gravity, a
 * room whose controller spawns enemies, and a player unit. A test writes a template with
 * WriteEnemy, and Spawn later loads it by the same name and hands it to the room's controller. The
 * journal is static and outlives a single test, so SetUp empties it. The damage amounts collect in
 * a member of the fixture instead.
 */
#include "tests/enemies/support/enemy_fixture.hpp"

#include "combat/combat_types.hpp"
#include "combat/damage/damage_controller.hpp"
#include "combat/units/layers.hpp"
#include "enemies/core/player_link.hpp"
#include "enemies/enemy_types.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/template.hpp"
#include "toolkit/core/toolkit_core_types.hpp"

namespace rotfang::test {

void JournalStep::Describe(Fields<JournalStep>& fields) {
    fields.Inherit<BaseAttackData>();
    fields.Add("name", &JournalStep::name);
    fields.Add("duration", &JournalStep::duration);
    fields.Add("range", &JournalStep::range);
}

std::vector<std::string>& JournalStep::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// The entry is written before the wait, so its time is when the body began, and a step cut short
// while waiting still leaves its line.
Routine JournalStep::PerformActionInternal(Enemy& enemy) {
    Journal().push_back(fmt::format("{} {} {:.2f}", name, enemy.GetSceneObject().Name(), GameTime().GameTime()));
    co_yield Seconds{duration};
}

void AimedStep::Describe(Fields<AimedStep>& fields) {
    fields.Inherit<BaseAttackData>();
    fields.Add("bounces", &AimedStep::bounces);
}

void EnemyTest::SetUp() {
    ContentTest::SetUp();
    JournalStep::Journal().clear();
    App().AddSystem<Physics>();
    Physics::SetGravity({0, 0, 0});
    DamageController::DamageDealt().Add([this](IHittable&, DamageType, float damage) { dealt.push_back(damage); });
    room = &TestScene().CreateObject("Room");
    spawner = &room->AddComponent<RoomEnemyController>();
}

void EnemyTest::RegisterTypes(TypeRegistry& types) {
    RegisterToolkitCoreTypes(types);
    RegisterCombatTypes(types);
    RegisterEnemyTypes(types);
    types.Register<JournalStep, BaseActionData>("JournalStep");
    types.Register<AimedStep, BaseActionData>("AimedStep");
}

// The tree text lands unchanged under BehaviourTree, so callers must indent its first level by
// four spaces. The doubled braces are fmt escapes for single ones; the two plain pairs take the
// enemy fields first and the tree second.
void EnemyTest::WriteEnemy(const std::string& name, const std::string& tree, const std::string& enemyFields) {
    Write("Enemies/" + name, fmt::format(R"(
layer: 9
components:
  Rigidbody: {{drag: 35, useGravity: false, constraints: [FreezePositionY, FreezeRotationX, FreezeRotationZ]}}
  CapsuleCollider: {{center: [0, 1, 0], radius: 0.5, height: 2}}
  Damageable: {{startingLife: 20}}
  Enemy: {}
  BehaviourTree:
{}
)",
                                         enemyFields, tree));
}

Enemy& EnemyTest::Spawn(const std::string& name, Vec3 position) {
    Template& enemyTemplate = Content().Load<Template>("Enemies/" + name);
    return spawner->SpawnEnemy(enemyTemplate, position, std::nullopt, *room);
}

TestUnit& EnemyTest::SpawnPlayer(Vec3 position) {
    SceneObject& object = TestScene().CreateObject("Player");
    object.GetTransform().SetPosition(position);
    object.SetLayer(Layers::Player);
    CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(2);
    // A centre at 1 with a height of 2 makes the capsule span y 0 to 2, so the object's origin is
    // at its feet, as in the enemy template.
    capsule.SetCenter({0, 1, 0});
    object.AddComponent<Rigidbody>().SetDrag(5);
    AddAuthored<Damageable>(object, "{startingLife: 100}");
    TestUnit& unit = object.AddComponent<TestUnit>();
    PlayerLink::SetPlayer(&unit);
    return unit;
}

}  // namespace rotfang::test
