/*
 * Follows one laser through three weapon changes, to check that it moves to the muzzle of the gun
 * in hand and is not destroyed along with a gun. The carrier and its laser come from a written
 * template, and the guns are built in code. The order of equipping matters: the laser has to hang
 * on the first gun when that gun is replaced.
 */
#include "app/game_content.hpp"
#include "combat/units/humanoid.hpp"
#include "combat/weapons/weapon_companions.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/component_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/combat/units/humanoid_fixture.hpp"
#include "tests/support/content_fixture.hpp"

namespace rotfang {
namespace {

class HumanoidLaserTest : public test::ContentTest {
protected:
    void RegisterTypes(TypeRegistry& types) override {
        RegisterGameTypes(types);
        RegisterComponent<test::TestHumanoid>(types, "TestHumanoid");
    }

    // The muzzle is set before the gun is returned, because FirePosition dereferences it.
    test::TestGun& Gun(bool wantsLaser) {
        SceneObject& object = TestScene().CreateObject("Gun");
        SceneObject& muzzle = TestScene().CreateObject("Muzzle");
        muzzle.SetParent(&object, false);
        test::TestGun& gun = object.AddComponent<test::TestGun>();
        gun.muzzle = muzzle;
        gun.wantsLaser = wantsLaser;
        return gun;
    }
};

TEST_F(HumanoidLaserTest, TheLaserFollowsEachGunAndOutlivesAWeaponThatWantsNone) {
    // Added before the template is instantiated, since the carrier has a collider and a rigid
    // body.
    App().AddSystem<Physics>();
    Write("Units/Carrier", R"(
components:
  CapsuleCollider: {}
  Rigidbody: {}
  Damageable: {}
  TestHumanoid: {laser: Laser}
children:
  Laser:
    components:
      LineRenderer: {}
      WeaponLaser: {}
)");
    SceneObject& carrierObject = Content().Instantiate("Units/Carrier", {.scene = &TestScene()});
    Humanoid& carrier = *carrierObject.GetComponent<Humanoid>();
    SceneObject& laserObject = *carrierObject.Find("Laser");
    // Lets the test ask whether the laser still exists before it touches laserObject again.
    const Ref<SceneObject> held(laserObject);
    const WeaponLaser& laser = *laserObject.GetComponent<WeaponLaser>();
    EXPECT_FALSE(laser.Enabled());  // no owner yet

    test::TestGun& first = Gun(true);
    carrier.Equip(first, nullptr);
    EXPECT_EQ(laserObject.Parent(), &first.FirePosition().GetSceneObject());
    EXPECT_TRUE(laser.Enabled());  // bound to the carrier
    // This gun wants no laser, so the laser must leave the first gun's muzzle without a new one to
    // go to; otherwise it would be destroyed with its parent.
    carrier.Equip(Gun(false), nullptr);
    Frames(1);  // the first gun is gone, and not the laser with it
    ASSERT_TRUE(held);
    EXPECT_FALSE(laserObject.ActiveSelf());
    test::TestGun& third = Gun(true);
    carrier.Equip(third, nullptr);
    EXPECT_TRUE(laserObject.ActiveSelf());
    EXPECT_EQ(laserObject.Parent(), &third.FirePosition().GetSceneObject());
}

}  // namespace
}  // namespace rotfang
