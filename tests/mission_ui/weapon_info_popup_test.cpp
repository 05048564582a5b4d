/*
 * Checks what the weapon popup and the weapon card show, by driving the real assets and reading
 * back their labels, colours and active flags. Each case takes a weapon from the catalogue by its
 * display name, sets its level in the player's record where that matters, and hands it to Display
 * or Bind. Expected numbers are compared with one another and not with fixed values, so a change
 * of a weapon's balance does not break the cases.
 */
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "mission_ui/displays/weapon_info_display.hpp"
#include "mission_ui/pickers/picker_button.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/shipped_game.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace rotfang {
namespace {

/// The shipped weapon popup and weapon card over the shipped catalogue and a fresh record.
class WeaponInfoPopupTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The preferences are pointed at the in-memory store before the game is added, so whatever
        // the game reads or writes through them while starting stays within this test.
        PlayerPrefs::Use(store);
        content = &test::AddShippedGame(App(), false);
        canvas = &TestScene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        popup = &Make("Interface/Mission/WeaponInfo");
        popup->SetActive(false);  // as the mission's interface holds it until a card's info button is tapped
        Frames(1);
    }

    // Copies are parented to the canvas, so SetUp has to create it before the first call.
    SceneObject& Make(const std::string& path) {
        return content->Load<Template>(path).Instantiate(content->Assets(), {.parent = canvas});
    }

    // The lookup is by the displayed name, so renaming a weapon in the catalogue ends the test
    // with the exception below and not with a null reference.
    static const WeaponMetadata& Weapon(const std::string& name) {
        for (const WeaponMetadata* weapon : MetadataController::Weapons()) {
            if (weapon->DisplayName() == name) {
                return *weapon;
            }
        }
        throw std::runtime_error("no weapon " + name);
    }

    // The three figures as the labels print them; two weapons or levels whose values round to the
    // same text count as equal.
    std::array<std::string, 3> Numbers() const {
        return {Text("Panel/Dps/Value"), Text("Panel/FireRate/Value"), Text("Panel/Reload/Value")};
    }
    std::string Text(const std::string& path) const { return popup->Find(path)->GetComponent<Label>()->Text(); }

    // Writes straight into the record, so a popup already filled keeps its old text until Display
    // is called again.
    static void SetLevel(const WeaponMetadata& weapon, int level) {
        PlayerStateController::GetState().GetWeaponState(weapon.Id()).Xp().Level = level;
    }

    MemorySettingsStore store;
    ContentSystem* content = nullptr;
    SceneObject* canvas = nullptr;
    SceneObject* popup = nullptr;
};

TEST_F(WeaponInfoPopupTest, AWeaponNotYetLevelledShowsItsFirstLevelAndAMeleeWeaponNoReload) {
    const WeaponMetadata& gun = Weapon("Workhorse");
    InGameWeaponInfoDisplay& info = *popup->GetComponent<InGameWeaponInfoDisplay>();

    // Level 1 is shown first to give the reference that level 0 is then compared with.
    SetLevel(gun, 1);
    info.Display(gun);
    const std::array<std::string, 3> first = Numbers();
    SetLevel(gun, 0);
    info.Display(gun);
    EXPECT_EQ(Numbers(), first) << "a weapon at level 0 has no bonuses below those of level 1";
    EXPECT_TRUE(popup->Find("Panel/Reload")->ActiveSelf());
    SetLevel(gun, 10);
    info.Display(gun);
    EXPECT_NE(Numbers()[0], first[0]) << "the levels' bonuses are counted in";

    // The same popup has just shown a gun with its reload row visible, so this also proves that
    // the row is hidden again when the weapon changes.
    info.Display(Weapon("Machete"));
    EXPECT_FALSE(popup->Find("Panel/Reload")->ActiveSelf()) << "a melee weapon has no clip to reload";
    popup->Find("Panel/Close")->GetComponent<Button>()->Click();
    EXPECT_FALSE(popup->ActiveSelf());

    SceneObject& card = Make("Interface/Mission/WeaponCard");
    Frames(1);
    // The record says 0, yet the card is expected to read "LEVEL 1", the same lift to the first
    // level as in the popup.
    SetLevel(gun, 0);
    // Bind takes a pointer to a mutable weapon while the catalogue hands out const ones, hence the
    // cast.
    card.GetComponent<WeaponPickerButton>()->Bind(const_cast<WeaponMetadata*>(&gun), 0);
    EXPECT_EQ(card.Find("Level")->GetComponent<Label>()->Text(), "LEVEL 1");
}

TEST_F(WeaponInfoPopupTest, TheWindowsBehindAGunTakeItsRarityOnceItShows) {
    const Color rare = Color::FromHex("#2F9BFF").value();
    const Color epic = Color::FromHex("#B552FF").value();
    popup->GetComponent<InGameWeaponInfoDisplay>()->Display(Weapon("Barn Door"));
    EXPECT_EQ(popup->Find("Panel/Window")->GetComponent<Image>()->GetColor(), rare);

    SceneObject& card = Make("Interface/Mission/WeaponCard");
    Frames(1);
    auto& button = *card.GetComponent<WeaponPickerButton>();
    const Image& window = *card.Find("Window")->GetComponent<Image>();
    // Read before the first Bind, this is the window's plain colour, which the second Bind has to
    // bring back.
    const Color turning = window.GetColor();
    button.Bind(const_cast<WeaponMetadata*>(&Weapon("Barn Door")), 0);
    // Four seconds outlast the reel; the assertion after it stops the test if the reel still
    // turns, as the colour would then mean nothing.
    Seconds(4);
    ASSERT_FALSE(button.IsSpinnig());
    EXPECT_EQ(window.GetColor(), rare);
    button.Bind(const_cast<WeaponMetadata*>(&Weapon("Triplet")), 0);
    // Checked with no frame in between, so Bind itself has to clear the rare colour left by the
    // previous weapon.
    EXPECT_EQ(window.GetColor(), turning) << "the reel turns through other weapons in a plain window";
    Seconds(4);
    EXPECT_EQ(window.GetColor(), epic);
}

}  // namespace
}  // namespace rotfang
