/*
 * Shows one survivor, or an empty card, from a metadata pointer and the player's record.
 * SetProfile stores the pointer and Refresh derives the whole look from it, so a change in the
 * record appears only after another Refresh. The selection mark is a separate flag, set from
 * outside through ShowAsSelected, and a tap is only passed on through ProfileClicked.
 */
#include "menus/planning/planning_survivor_card.hpp"

#include "data/catalogues/item_picture.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <fmt/format.h>

namespace rotfang {

namespace {

// Lets optional containers be unset or already destroyed without a check at each call.
void Show(const Ref<SceneObject>& object, bool isShown) {
    if (SceneObject* alive = object.Get()) {
        alive->SetActive(isShown);
    }
}

}  // namespace

void PlanningSurvivorCard::Describe(Fields<PlanningSurvivorCard>& fields) {
    fields.Add("portrait", &PlanningSurvivorCard::_portrait);
    fields.Add("portraitSprite", &PlanningSurvivorCard::_portraitSprite);
    fields.Required("nameText", &PlanningSurvivorCard::_nameText);
    fields.Add("levelText", &PlanningSurvivorCard::_levelText);
    fields.Add("lockedContainer", &PlanningSurvivorCard::_lockedContainer);
    fields.Add("restingContainer", &PlanningSurvivorCard::_restingContainer);
    fields.Add("selectedContainer", &PlanningSurvivorCard::_selectedContainer);
    fields.Add("emptyContainer", &PlanningSurvivorCard::_emptyContainer);
}

void PlanningSurvivorCard::OnDestroy() {
    ProfileClicked.Clear();
}

void PlanningSurvivorCard::OnPointerClick(const PointerEvent& /*event*/) {
    SafeInvoke(ProfileClicked, *this);
}

// Looks the record up on every call and is null exactly when the card has no survivor; callers
// that have checked Metadata can use the result directly.
PlayerSurvivorState* PlanningSurvivorCard::State() const {
    return _metadata != nullptr ? &PlayerStateController::GetState().GetSurvivorState(_metadata->Id()) : nullptr;
}

void PlanningSurvivorCard::SetProfile(const SurvivorMetadata* metadata) {
    _metadata = metadata;
    Refresh();
}

void PlanningSurvivorCard::Refresh() {
    const PlayerSurvivorState* state = State();
    Show(_emptyContainer, state == nullptr);
    _nameText->GetSceneObject().SetActive(state != nullptr);
    if (Image* portrait = _portrait.Get()) {
        portrait->GetSceneObject().SetActive(state != nullptr);
        // The survivor's own picture, as the barracks shows it; the authored icon where there is none.
        portrait->SetSprite(_metadata != nullptr ? ItemPicture(*_metadata) : _portraitSprite);
        portrait->SetPreserveAspect(true);
    }
    // An empty card hides every mark, but _isSelected keeps its value for the next survivor.
    if (state == nullptr) {
        Show(_lockedContainer, false);
        Show(_restingContainer, false);
        Show(_selectedContainer, false);
        if (Label* level = _levelText.Get()) {
            level->GetSceneObject().SetActive(false);
        }
        return;
    }
    const int level = state->Xp().Level;
    _nameText->SetText(_metadata->DisplayName());
    if (Label* levelText = _levelText.Get()) {
        levelText->GetSceneObject().SetActive(level > 0);
        levelText->SetText(fmt::format("Lv {}", level));
    }
    // Level 0 means locked and rules out resting, so the two marks never show together. Level 3
    // without full energy shows "Lv 3" and the resting mark.
    Show(_lockedContainer, level <= 0);
    Show(_restingContainer, level > 0 && !state->HasFullEnergy());
    Show(_selectedContainer, _isSelected);
}

void PlanningSurvivorCard::ShowAsSelected(bool isSelected) {
    _isSelected = isSelected;
    // The flag is stored even on an empty card, where the mark itself stays hidden until Refresh
    // runs with a survivor.
    Show(_selectedContainer, isSelected && _metadata != nullptr);
}

}  // namespace rotfang
