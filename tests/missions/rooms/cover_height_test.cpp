#include <string>

#include "combat/units/player.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/shipped_mission_fixture.hpp"

namespace rotfang {
namespace {

class CoverHeightTest : public test::ShippedMissionTest {};

// Shots fly level at the height of the muzzle they leave. Units were once drawn larger with their guns
// held higher, and every bin and gurney of the rooms let the player's shots pass over it.
TEST_F(CoverHeightTest, TheCoverOfTheRoomsStandsAboveThePlayersMuzzle) {
    StartMission(1);
    Frames(30);
    Player* player = Player::Instance();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->EquippedWeapon(), nullptr);
    const float muzzle = player->EquippedWeapon()->FirePosition().Position().y;

    // What the rooms place to stop walkers and shots alike, low pieces included.
    for (const std::string name : {"Props/Bin", "Props/Crate", "Props/Hedge", "Props/Barrel", "Props/Hospital/Gurney",
                                   "Props/Hospital/Wheelchair", "Props/Harbour/NetPile", "Props/Harbour/Bollard",
                                   "Props/Harbour/FishCrates", "Props/Foundry/SlagHeap", "Props/Foundry/CarStack"}) {
        SCOPED_TRACE(name);
        SceneObject& prop = content->Instantiate(name, {.scene = player->GetSceneObject().GetScene()});
        const auto* collider = prop.GetComponentInChildren<Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_GT(collider->GetBounds().Max().y, muzzle);
        Destroy(prop);
    }
}

}  // namespace
}  // namespace rotfang
