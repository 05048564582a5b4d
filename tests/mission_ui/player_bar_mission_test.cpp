/*
 * Checks in a started mission that the bar over the player keeps up with the equipped weapon and
 * the armour. SetUp runs the mission for a while and fetches the player and the bar from their
 * static accessors. The test then swaps weapons through EquipAnotherClipWeapon, which tells the
 * bar nothing, so the bar has to have followed the change by the next frame.
 */
#include "combat/units/player.hpp"
#include "combat/weapons/ammo_based_weapon.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/rect_transform.hpp"
#include "mission_ui/bars/player_bar.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/pickers/picker_button.hpp"
#include "mission_ui/pickers/pickers.hpp"
#include "missions/mission_controller.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/shipped_mission_fixture.hpp"
#include "toolkit/settings/player_prefs.hpp"

namespace rotfang {
namespace {

/// The shipped mission of world 1, its first weapon picked by a tap, with the player's bar over the player.
class PlayerBarMissionTest : public test::ShippedMissionTest {
protected:
    void SetUp() override {
        ShippedMissionTest::SetUp();
        StartMission(1);
        Frames(30);
        player = Player::Instance();
        bar = PlayerBar::Instance();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the body can use both
        // pointers without checking them again.
        ASSERT_NE(player, nullptr);
        ASSERT_NE(bar, nullptr);
    }

    /// A clip weapon of the catalogue other than the one held, made and put in the player's hands.
    AmmoBasedWeapon& EquipAnotherClipWeapon() {
        const BaseWeapon* held = player->EquippedWeapon();
        for (const WeaponMetadata* weapon : MetadataController::Weapons()) {
            Template* made = weapon->Weapon().Get();
            if (made == nullptr) {
                continue;
            }
            // A candidate is instantiated to find out whether it has a clip, and the copy is
            // destroyed again if it does not fit.
            SceneObject& copy = made->Instantiate(content->Assets(), {.scene = player->GetSceneObject().GetScene()});
            auto* gun = copy.GetComponent<AmmoBasedWeapon>();
            // Names are compared because a new copy never has the held weapon's address, even when
            // both come from one template.
            if (gun != nullptr && gun->Ammo() > 0 &&
                (held == nullptr || gun->GetSceneObject().Name() != held->GetSceneObject().Name())) {
                player->Equip(*gun, weapon);
                return *gun;
            }
            Destroy(copy);
        }
        // A reference return cannot say that nothing was found, and ASSERT macros need a void
        // function, hence the exception.
        throw std::runtime_error("the catalogue has no second clip weapon");
    }

    Player* player = nullptr;
    PlayerBar* bar = nullptr;
};

TEST_F(PlayerBarMissionTest, TheBarFollowsTheWeaponsAndTheArmourThePlayerTakesUp) {
    ASSERT_NE(player->EquippedWeapon(), nullptr);
    // The cast gives null for a held weapon without a clip, and the bar must then be bound to
    // nothing.
    EXPECT_EQ(bar->BoundWeapon(), dynamic_cast<AmmoBasedWeapon*>(player->EquippedWeapon()));

    player->AddArmor(2);
    EXPECT_EQ(bar->ArmorPips(), 2);

    AmmoBasedWeapon& gun = EquipAnotherClipWeapon();
    Frames(1);
    EXPECT_EQ(bar->BoundWeapon(), &gun);
    EXPECT_EQ(bar->AmmoPips().size(), static_cast<size_t>(gun.ShouldShowFluidAmmoDisplay() ? 0 : gun.Ammo()));
}

}  // namespace
}  // namespace rotfang
