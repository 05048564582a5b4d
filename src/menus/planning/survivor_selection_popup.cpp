/*
 * Fills a grid with one card per survivor and reports taps on them through SurvivorSelected,
 * leaving the decision to the listener. Cards are built once and then reused; opening, or a
 * modified survivor while open, refreshes and reorders them. Listeners of SurvivorSelected last
 * only until Close and must be added again after each Open, while those of Closed stay until the
 * popup is destroyed.
 */
#include "menus/planning/survivor_selection_popup.hpp"

#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/economy/survivor_meta_controller.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "menus/planning/planning_survivor_card.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <algorithm>
#include <tuple>

namespace rotfang {

void SurvivorSelectionPopup::Describe(Fields<SurvivorSelectionPopup>& fields) {
    fields.Inherit<MonoSingleton<SurvivorSelectionPopup>>();
    fields.Required("survivorItem", &SurvivorSelectionPopup::_survivorItem);
    fields.Required("contents", &SurvivorSelectionPopup::_contents);
    fields.Method("Close", &SurvivorSelectionPopup::Close);
}

void SurvivorSelectionPopup::InternalInit() {
    TryBuildGrid();
}

void SurvivorSelectionPopup::InternalOnDestroy() {
    Closed.Clear();
}

void SurvivorSelectionPopup::TryBuildGrid() {
    // Called from both InternalInit and SortSurvivors, so whichever comes first builds the grid
    // and the other finds it done.
    if (_isInit) {
        return;
    }
    _isInit = true;
    for (SurvivorMetadata* survivor : MetadataController::Survivors()) {
        SceneObject& made = _survivorItem->Instantiate(ContentSystem::Current().Assets(), {.parent = _contents.Get()});
        PlanningSurvivorCard* card = made.GetComponent<PlanningSurvivorCard>();
        if (card == nullptr) {
            Log::Error("{} has no PlanningSurvivorCard", made.Name());
            // An object without the card component is logged and never enters _survivorItems, so
            // sorting and lookup do not meet it.
            continue;
        }
        card->ProfileClicked.Add(this, &SurvivorSelectionPopup::OnCardClicked);
        card->SetProfile(survivor);
        _survivorItems.emplace_back(*card);
    }
}

void SurvivorSelectionPopup::OnCardClicked(PlanningSurvivorCard& card) {
    SafeInvoke(SurvivorSelected, &card);
}

void SurvivorSelectionPopup::Open() {
    GetSceneObject().SetActive(true);
    SortSurvivors();
    // A listener id of 0 means not subscribed, which keeps a second Open without a Close from
    // subscribing twice.
    if (SurvivorMetaController* survivors = SurvivorMetaController::Instance(); survivors && _modifiedListener == 0) {
        _modifiedListener = survivors->SurvivorModified.Add(this, [this](const SurvivorMetadata&) { SortSurvivors(); });
    }
}

void SurvivorSelectionPopup::SortSurvivors() {
    TryBuildGrid();
    // Drops destroyed cards first, because the loops below use each reference without a check.
    std::erase_if(_survivorItems, [](const Ref<PlanningSurvivorCard>& card) { return !card; });
    for (const Ref<PlanningSurvivorCard>& card : _survivorItems) {
        card->Refresh();
    }
    // Sorted on keys that end in the current place, so that cards equal on all keys keep their order.
    const GameWorldsMetadata& worlds = GameWorldsMetadata::Instance();
    std::vector<std::tuple<bool, int, bool, size_t>> keys;
    for (size_t i = 0; i < _survivorItems.size(); ++i) {
        const PlanningSurvivorCard& card = *_survivorItems[i];
        const PlayerSurvivorState& state = *card.State();
        // False sorts before true, so unlocked survivors come first, then lower unlock worlds,
        // then full energy. A tired survivor of level 1 from world 1 precedes a rested one of
        // level 2 from world 3, and one of level 0 comes after both.
        keys.emplace_back(state.Xp().Level <= 0, worlds.GetItemUnlockWorldIndex(card.Metadata()->Id()),
                          !state.HasFullEnergy(), i);
    }
    std::ranges::sort(keys);
    std::vector<Ref<PlanningSurvivorCard>> sorted;
    sorted.reserve(keys.size());
    for (const auto& key : keys) {
        // The last key is the card's index in the old list. Being unique, it also settles every
        // tie.
        sorted.push_back(_survivorItems[std::get<3>(key)]);
    }
    _survivorItems = std::move(sorted);
    // All cards are detached before any is attached again, so the children are added back in
    // sorted order.
    for (const Ref<PlanningSurvivorCard>& card : _survivorItems) {
        card->GetSceneObject().SetParent(nullptr, false);
    }
    for (const Ref<PlanningSurvivorCard>& card : _survivorItems) {
        card->GetSceneObject().SetParent(_contents.Get(), false);
    }
}

void SurvivorSelectionPopup::Close() {
    for (const Ref<PlanningSurvivorCard>& card : _survivorItems) {
        if (PlanningSurvivorCard* alive = card.Get()) {
            alive->ShowAsSelected(false);
        }
    }
    if (SurvivorMetaController* survivors = SurvivorMetaController::Instance(); survivors && _modifiedListener != 0) {
        survivors->SurvivorModified.Remove(_modifiedListener);
    }
    // Zeroed even when the controller is gone, so the next Open can subscribe anew.
    _modifiedListener = 0;
    SurvivorSelected.Clear();
    GetSceneObject().SetActive(false);
    // Raised last, when the marks are off, the listeners dropped and the popup hidden, so a
    // handler may open it again without this method undoing that.
    SafeInvoke(Closed);
}

void SurvivorSelectionPopup::SetSurvivorSelected(const PlanningSurvivorCard* card, bool isSelected) {
    if (card == nullptr || card->Metadata() == nullptr) {
        return;
    }
    // The given card may belong to a planning slot; its survivor's id leads to the grid card that
    // carries the mark.
    if (PlanningSurvivorCard* grid = GetProfile(card->Metadata()->Id())) {
        grid->ShowAsSelected(isSelected);
    }
}

// Returns null when no live card shows that survivor.
PlanningSurvivorCard* SurvivorSelectionPopup::GetProfile(const Guid& survivorId) const {
    for (const Ref<PlanningSurvivorCard>& card : _survivorItems) {
        if (PlanningSurvivorCard* alive = card.Get();
            alive && alive->Metadata() && alive->Metadata()->Id() == survivorId) {
            return alive;
        }
    }
    return nullptr;
}

}  // namespace rotfang
