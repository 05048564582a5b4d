#pragma once

#include "combat/timing/cooldown.hpp"
#include "combat/units/layers.hpp"
#include "combat/units/player.hpp"
#include "combat/weapons/ammo_based_weapon.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "tests/combat/support/combat_fixture.hpp"

namespace rotfang::test {

/// A clip weapon that counts its shots and fires from a muzzle beside its object.
class TestGun final : public AmmoBasedWeapon {
public:
    static void Describe(Fields<TestGun>& fields) { fields.Inherit<AmmoBasedWeapon>(); }

    float CalculateDps(bool /*scaleModifiers*/) const override { return 0; }
    Transform& FirePosition() const override { return muzzle->GetTransform(); }
    bool LaserActive() const override { return wantsLaser; }
    void UseCooldown(Cooldown& cooldown) { _cooldown = &cooldown; }

    Ref<SceneObject> muzzle;
    bool wantsLaser = true;
    int shots = 0;

protected:
    void FireInternal() override {
        AmmoBasedWeapon::FireInternal();
        shots++;
    }
};

/// A humanoid with nothing of its own, for the carrying and firing rules alone.
class TestHumanoid final : public Humanoid {
public:
    static void Describe(Fields<TestHumanoid>& fields) { fields.Inherit<Humanoid>(); }

protected:
    void FixedUpdateInternal() override {}
};

struct GunSetup {
    int ammo = 10;
    float reloadTime = 1;
    float cooldown = 0.5f;
    Vec3 muzzle{0.3f, 1, 0.8f};  ///< From the carrier's centre, in its own frame.
    bool laser = true;
};

class HumanoidTest : public CombatTest {
protected:
    TestGun& MakeGun(const GunSetup& setup = {}) {
        SceneObject& object = TestScene().CreateObject("Gun");
        SceneObject& muzzle = TestScene().CreateObject("Muzzle");
        muzzle.SetParent(&object, false);
        muzzle.GetTransform().SetLocalPosition(setup.muzzle);
        TestGun& gun =
            AddAuthored<TestGun>(object, fmt::format("{{ammo: {}, reloadTime: {}}}", setup.ammo, setup.reloadTime));
        gun.muzzle = muzzle;
        gun.wantsLaser = setup.laser;
        gun.UseCooldown(AddAuthored<Cooldown>(
            object, fmt::format("{{cooldown: {}, needsToWaitForFirstCooldown: false}}", setup.cooldown)));
        return gun;
    }

    /// A carrier facing +Z.
    template <typename T>
    T& SpawnCarrier(float life = 100, Vec3 position = Vec3{0}) {
        return SpawnBody<T>({.life = life, .position = position}, "Carrier");
    }

    /// Puts a gun in the carrier's hands, held at its centre.
    TestGun& Arm(Humanoid& carrier, const GunSetup& setup = {}) {
        TestGun& gun = MakeGun(setup);
        gun.GetSceneObject().SetParent(&carrier.GetSceneObject(), false);
        carrier.Equip(gun, nullptr);
        return gun;
    }

    /// An enemy standing at a point.
    TestUnit& SpawnEnemy(Vec3 position) { return SpawnUnit({.position = position, .enemy = true}); }
};

}  // namespace rotfang::test
