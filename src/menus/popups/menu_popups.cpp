/*
 * Grants the rewards of two popups and saves the record in the same step. The finished-content
 * popup pays when Continue is clicked, while the corrupted-save popup pays before it appears, so
 * closing that one changes nothing in the record. Both open through PopOpen and close by
 * deactivating their own object.
 */
#include "menus/popups/menu_popups.hpp"

#include "data/catalogues/sprite_access.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/core/number_format.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "menus/flying_resources.hpp"
#include "menus/main_ui_manager.hpp"
#include "menus/navigation_bar.hpp"

#include <fmt/format.h>

namespace rotfang {

namespace {

/// Popups that carry a screen's pop open with it.
void PopOpen(SceneObject& popup) {
    if (TabScreen* screen = popup.GetComponent<TabScreen>()) {
        screen->Open();
    } else {
        popup.SetActive(true);
    }
}

}  // namespace

void FinishedContentPopup::Describe(Fields<FinishedContentPopup>& fields) {
    fields.Inherit<MonoSingleton<FinishedContentPopup>>();
    fields.Required("continueButton", &FinishedContentPopup::_continueButton);
    fields.Method("Close", &FinishedContentPopup::Close);
}

void FinishedContentPopup::InternalInit() {
    _continueButton->Clicked.Add(this, &FinishedContentPopup::OnClickedContinue);
}

void FinishedContentPopup::Open() {
    PopOpen(GetSceneObject());
}

void FinishedContentPopup::Close() {
    GetSceneObject().SetActive(false);
}

// The chest is added and saved before the animation, so the reward does not depend on the flying
// effect or the navigation bar being present. Close comes last, after the button's position was
// read as the start of the flight.
void FinishedContentPopup::OnClickedContinue() {
    PlayerStateController::GetState().AddChest(RarityType::Legendary, 1);
    PlayerStateController::Save(false);
    FlyingResourcesUiEffect* flying = FlyingResourcesUiEffect::Instance();
    NavigationBar* bar = NavigationBar::Instance();
    if (flying != nullptr && bar != nullptr) {
        flying->Play(SpriteAccess::Instance().ChestSprite(RarityType::Legendary),
                     InterfacePosition(_continueButton->GetSceneObject()), bar->ChestAnimationTarget(), 1);
    }
    Close();
}

void CorruptedSaveBonusPopup::Describe(Fields<CorruptedSaveBonusPopup>& fields) {
    fields.Inherit<MonoSingleton<CorruptedSaveBonusPopup>>();
    fields.Add("gemAmount", &CorruptedSaveBonusPopup::_gemAmount);
    fields.Required("gemText", &CorruptedSaveBonusPopup::_gemText);
    fields.Method("Close", &CorruptedSaveBonusPopup::Close);
}

void CorruptedSaveBonusPopup::CheckForCorruptionAndDisplay() {
    PlayerState& state = PlayerStateController::GetState();
    if (!state.SaveWasCorrupted) {
        return;
    }
    state.DidPassTutorial = true;
    // Cleared before the save that also stores the gems, so a second call returns early and pays
    // nothing.
    state.SaveWasCorrupted = false;
    _gemText->SetText(fmt::format("+{}", FormatNumber(_gemAmount, "N0")));
    state.AddGems(_gemAmount, GemReason);
    PlayerStateController::Save(false);
    PopOpen(GetSceneObject());
}

void CorruptedSaveBonusPopup::Close() {
    GetSceneObject().SetActive(false);
}

}  // namespace rotfang
