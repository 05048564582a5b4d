/*
 * Prepares a physics world without gravity and builds the bodies that combat tests hurt. SpawnUnit
 * puts a TestUnit on the object StandingBody makes, while SpawnProp makes a loose sphere without
 * health. Damage announced by the DamageController during a test is gathered in dealt.
 */
#include "tests/combat/support/combat_fixture.hpp"

#include "combat/damage/damage_controller.hpp"
#include "combat/units/layers.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace rotfang::test {

void CombatTest::SetUp() {
    EngineTest::SetUp();
    App().AddSystem<Physics>();
    Physics::SetGravity({0, 0, 0});
    // Only the amounts are kept, in the order they were dealt, so a test tells targets apart by
    // their remaining life.
    DamageController::DamageDealt().Add([this](IHittable&, DamageType, float damage) { dealt.push_back(damage); });
}

TestUnit& CombatTest::SpawnUnit(const UnitSetup& setup) {
    TestUnit& unit = StandingBody(setup, setup.enemy ? "Enemy" : "Unit").AddComponent<TestUnit>();
    unit.isEnemy = setup.enemy;
    return unit;
}

SceneObject& CombatTest::StandingBody(const UnitSetup& setup, const std::string& name) {
    SceneObject& object = TestScene().CreateObject(name);
    object.GetTransform().SetPosition(setup.position);
    object.SetLayer(setup.enemy ? Layers::Enemies : Layers::Player);
    CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(2);
    // With a height of 2, a centre at 1 makes the capsule run from 0 to 2, so the unit's position
    // is at its feet.
    capsule.SetCenter({0, 1, 0});
    object.AddComponent<Rigidbody>().SetDrag(5);
    AddAuthored<Damageable>(object, fmt::format("{{startingLife: {}, canRevive: {}}}", setup.life, setup.canRevive));
    return object;
}

TestProp& CombatTest::SpawnProp(Vec3 position, float radius) {
    SceneObject& object = TestScene().CreateObject("Prop");
    object.GetTransform().SetPosition(position);
    object.AddComponent<SphereCollider>().SetRadius(radius);
    object.AddComponent<Rigidbody>();
    return object.AddComponent<TestProp>();
}

}  // namespace rotfang::test
