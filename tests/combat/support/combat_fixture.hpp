#pragma once

#include "combat/damage/hittable.hpp"
#include "combat/health/damageable.hpp"
#include "combat/units/base_unit.hpp"
#include "engine/physics/physics.hpp"
#include "tests/support/engine_fixture.hpp"

#include <string>
#include <vector>

namespace rotfang::test {

/// The smallest fighting unit: the base alone, an enemy when asked.
class TestUnit final : public BaseUnit {
public:
    static void Describe(Fields<TestUnit>& fields) { fields.Inherit<BaseUnit>(); }

    bool IsEnemy() const override { return isEnemy; }

    bool isEnemy = false;
    std::vector<std::string> journal;

protected:
    void AwakeInternal() override {}
    void StartInternal() override {}
    void FixedUpdateInternal() override {}
    void UpgradeStatInternal(StatType stat, float newValue) override {
        journal.push_back(fmt::format("{} {}", EnumName(stat), newValue));
    }
};

/// A loose prop: hittable and pushable, with no health.
class TestProp final : public Component, public IHittable {
public:
    Damageable* GetDamageable() override { return GetComponent<Damageable>(); }
    Transform& CenterOfMass() override { return GetTransform(); }
    Rigidbody* GetRigidbody() override { return GetComponent<Rigidbody>(); }
    void GotHitBy(const ProjectileHit&) override {}
    BaseUnit* HitUnit() override { return nullptr; }
    bool BulletBlocker() const override { return false; }
    Transform& HitTransform() override { return GetTransform(); }
    CapsuleCollider* GetCollider() override { return nullptr; }
    void Created() override {}
    void Destroyed() override {}
};

struct UnitSetup {
    float life = 100;
    Vec3 position{0};
    bool enemy = false;
    bool canRevive = false;
};

/// A physics world without gravity, and units to hurt in it.
class CombatTest : public EngineTest {
protected:
    void SetUp() override;

    TestUnit& SpawnUnit(const UnitSetup& setup = {});
    TestProp& SpawnProp(Vec3 position, float radius = 0.5f);

    /// A unit of type T on a standing body: a capsule two high on the unit's layer, a rigid body and health.
    template <typename T>
    T& SpawnBody(const UnitSetup& setup, const std::string& name) {
        return AddAuthored<T>(StandingBody(setup, name), "{}");
    }
    SceneObject& StandingBody(const UnitSetup& setup, const std::string& name);

    /// Physics steps of game time.
    void Steps(int count) { Frames(count, Time::FixedDeltaTime); }

    /// Records every damage the entry dealt, as "target amount".
    std::vector<float> dealt;
};

}  // namespace rotfang::test
