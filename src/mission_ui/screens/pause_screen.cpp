/*
 * Runs the pause screen: opening it checks that a pause is allowed, rebuilds the ability rows,
 * holds game time and announces the change, and closing undoes the hold. Rows exist only while the
 * screen is up and are rebuilt from the ability picker's list each time it opens. The screen's own
 * active flag is the open state, so Open and Close both start from it and stay balanced. Home and
 * settings are passed on as events; the settings button also opens the popup if one is set.
 */
#include "mission_ui/screens/pause_screen.hpp"

#include "combat/abilities/ability_metadata.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "menus/loading_screen.hpp"
#include "menus/settings_popup.hpp"
#include "mission_ui/hit_stop/modal_time.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/pickers/pickers.hpp"

#include <fmt/format.h>
#include <algorithm>

namespace rotfang {

void AbilityDisplay::Describe(Fields<AbilityDisplay>& fields) {
    fields.Required("imageAbility", &AbilityDisplay::_imageAbility);
    fields.Add("amount", &AbilityDisplay::_amount);
    fields.Add("amountText", &AbilityDisplay::_amountText);
}

// A pickable that is not a BaseAbilityMetadata keeps the image the row template came with. The
// count object shows from two picks up, so a single pick carries no number.
void AbilityDisplay::Set(const IPickable& meta, int amount) {
    if (const auto* ability = dynamic_cast<const BaseAbilityMetadata*>(&meta)) {
        _imageAbility->SetSprite(ability->Sprite());
    }
    if (SceneObject* count = _amount.Get()) {
        count->SetActive(amount > 1);
    }
    if (Label* text = _amountText.Get()) {
        text->SetText(fmt::format("{}", amount));
    }
}

void PauseScreen::Describe(Fields<PauseScreen>& fields) {
    fields.Inherit<MonoSingleton<PauseScreen>>();
    fields.Required("abilityDisplayTemplate", &PauseScreen::_abilityDisplayTemplate);
    fields.Required("container", &PauseScreen::_container);
    fields.Add("emptyNote", &PauseScreen::_emptyNote);
    fields.Required("closeButton", &PauseScreen::_closeButton);
    fields.Add("homeButton", &PauseScreen::_homeButton);
    fields.Add("settingsButton", &PauseScreen::_settingsButton);
    fields.Add("settingsPopup", &PauseScreen::_settingsPopup);
}

void PauseScreen::Start() {
    // Wiring a second time would add second handlers, and one tap would then raise its event
    // twice.
    if (_wired) {
        return;
    }
    _wired = true;
    if (Button* close = _closeButton.Get()) {
        close->Clicked.Add(this, [this] { Close(); });
    }
    if (Button* home = _homeButton.Get()) {
        home->Clicked.Add(this, [this] { HomeRequested.Raise(); });
    }
    if (Button* settings = _settingsButton.Get()) {
        settings->Clicked.Add(this, [this] {
            if (SettingsPopup* popup = _settingsPopup.Get()) {
                popup->Open();
            }
            SettingsRequested.Raise();
        });
    }
}

void PauseScreen::Open() {
    const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
    // A time scale of zero means something else already holds time; pausing on top of it would mix
    // two holds. The loading cover blocks the pause while it is animating.
    if (IsOpen() || GameTime().TimeScale() <= 0 || (cover != nullptr && cover->IsLoadingAnimated())) {
        return;
    }
    const GameUiController* root = GameUiController::UnsafeInstance();
    // Home would end the mission a second time, and an offer left under the pause would run out unseen.
    if (root != nullptr && (root->HasMissionEnded() || root->IsReviveOfferOpen())) {
        return;
    }
    // A hit-stop ramp would go on writing the time scale under the screen: holding time cancels it.
    Clear();
    // SetAbilities appends rows, so the Clear above has to come first. Without a picker the list
    // stays empty and the note shows.
    if (root != nullptr && root->AbilityPicker() != nullptr) {
        SetAbilities(root->AbilityPicker()->PickedAbilities());
    }
    ModalTime::Hold(*this);
    GetSceneObject().SetActive(true);
    // Raised last, so listeners already find the screen open and time held.
    PauseStateChanged.Raise(true);
}

void PauseScreen::Close() {
    // Keeps Release from being called without a matching Hold, and PauseStateChanged from
    // reporting a close that did not happen.
    if (!IsOpen()) {
        return;
    }
    GetSceneObject().SetActive(false);
    ModalTime::Release(*this);
    PauseStateChanged.Raise(false);
}

void PauseScreen::OnDisabled() {
    Clear();
}

void PauseScreen::Clear() {
    for (const Ref<AbilityDisplay>& row : _abilityDisplays) {
        // A row may already have been destroyed elsewhere, in which case its Ref yields null.
        if (AbilityDisplay* display = row.Get()) {
            Destroy(display->GetSceneObject());
        }
    }
    _abilityDisplays.clear();
    ShowEmptyNote();
}

void PauseScreen::ShowEmptyNote() {
    if (SceneObject* note = _emptyNote.Get()) {
        note->SetActive(_abilityDisplays.empty());
    }
}

// Folds repeated picks into one row each, in order of first pick: A, B, A gives A with 2 and B
// with 1. Picks are matched by pointer, so two separate objects with equal contents get separate
// rows.
void PauseScreen::SetAbilities(const std::vector<IPickable*>& abilities) {
    std::vector<std::pair<IPickable*, int>> counted;
    for (IPickable* ability : abilities) {
        auto found = std::ranges::find(counted, ability, &std::pair<IPickable*, int>::first);
        if (found == counted.end()) {
            counted.emplace_back(ability, 1);
        } else {
            found->second++;
        }
    }
    Template* rowTemplate = _abilityDisplayTemplate.Get();
    if (rowTemplate == nullptr) {
        ShowEmptyNote();
        return;
    }
    for (const auto& [ability, count] : counted) {
        // Null entries are counted like the others above and dropped here, before the dereference.
        if (ability == nullptr) {
            continue;
        }
        SceneObject& made = rowTemplate->Instantiate(ContentSystem::Current().Assets(), {.parent = _container.Get()});
        if (AbilityDisplay* row = made.GetComponent<AbilityDisplay>()) {
            row->Set(*ability, count);
            // Shown only after Set has filled it, so the template's placeholder content does not
            // appear.
            made.SetActive(true);
            _abilityDisplays.emplace_back(*row);
        } else {
            Log::Error("{} has no AbilityDisplay", _abilityDisplayTemplate.Path());
            Destroy(made);
        }
    }
    ShowEmptyNote();
}

}  // namespace rotfang
