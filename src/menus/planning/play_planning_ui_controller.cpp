/*
 * Runs the planning of a mission, from filling the survivor slots to spending the energy and
 * starting play. OpenPlayPlanning shows the screen and the SurvivorSelectionPopup, whose taps
 * arrive in OnSurvivorSelected and fill or free a slot. The slots' cards are the only record of
 * the choice, and the marks in the popup's grid are kept in step with them. Play goes through the
 * warning about free slots, then the energy payment, then the start sequence. Once _isStarting is
 * set, Close and further taps on play are ignored.
 */
#include "menus/planning/play_planning_ui_controller.hpp"

#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/economy/energy_controller.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "menus/main_ui_manager.hpp"
#include "menus/planning/planning_survivor_card.hpp"
#include "menus/planning/survivor_selection_popup.hpp"
#include "menus/store/convert_controller.hpp"
#include "menus/top_bar.hpp"
#include "menus/worlds/world_display_screen.hpp"

#include <fmt/format.h>
#include <algorithm>

namespace rotfang {

void PlayPlanningSurvivorProfile::Describe(Fields<PlayPlanningSurvivorProfile>& fields) {
    fields.Required("profile", &PlayPlanningSurvivorProfile::_profile);
    fields.Required("lockedContainer", &PlayPlanningSurvivorProfile::_lockedContainer);
    fields.Required("unlockLevelText", &PlayPlanningSurvivorProfile::_unlockLevelText);
}

void PlayPlanningSurvivorProfile::Setup(int slot) {
    // With CurrentWorld at 2, slots 0 and 1 are open, and slot 2 is closed and reads "WORLD 3".
    const bool isOpen = slot < PlayerStateController::GetState().CurrentWorld;
    _lockedContainer->SetActive(!isOpen);
    if (!isOpen) {
        _unlockLevelText->SetText(fmt::format("WORLD {}", slot + 1));
    }
}

PlanningSurvivorCard& PlayPlanningSurvivorProfile::Profile() const {
    return *_profile;
}

// The lock container's own active flag is the only store of the lock, so the answer has meaning
// only after Setup.
bool PlayPlanningSurvivorProfile::IsLocked() const {
    return _lockedContainer->ActiveSelf();
}

void StartMissionOpenSurvivorSlotsWarning::Describe(Fields<StartMissionOpenSurvivorSlotsWarning>& fields) {
    fields.Required("yesButton", &StartMissionOpenSurvivorSlotsWarning::_yesButton);
    fields.Required("noButton", &StartMissionOpenSurvivorSlotsWarning::_noButton);
}

void StartMissionOpenSurvivorSlotsWarning::Awake() {
    _yesButton->Clicked.Add(this, [this] { Answer(true); });
    _noButton->Clicked.Add(this, [this] { Answer(false); });
}

Promise<bool> StartMissionOpenSurvivorSlotsWarning::Show() {
    GetSceneObject().SetActive(true);
    Promise<bool> promise;
    // Keeps a handle to the promise the caller receives, through which Answer settles it later.
    _promise = promise;
    return promise;
}

void StartMissionOpenSurvivorSlotsWarning::Answer(bool answer) {
    // The promise is taken out and the member emptied before resolving, so a listener that calls
    // Show again stores a new promise that is not wiped here. The reset is needed because a
    // moved-from optional still counts as holding a value.
    std::optional<Promise<bool>> promise = std::move(_promise);
    _promise.reset();
    GetSceneObject().SetActive(false);
    // Without an open question the answer only hides the popup.
    if (promise && promise->IsPending()) {
        promise->Resolve(answer);
    }
}

void PlayPlanningUiController::Describe(Fields<PlayPlanningUiController>& fields) {
    fields.Inherit<MonoSingleton<PlayPlanningUiController>>();
    fields.Required("worldNameText", &PlayPlanningUiController::_worldNameText);
    fields.Required("playButton", &PlayPlanningUiController::_playButton);
    fields.Required("closeButton", &PlayPlanningUiController::_closeButton);
    fields.Required("profiles", &PlayPlanningUiController::_profiles);
    fields.Required("warningPopup", &PlayPlanningUiController::_warningPopup);
    fields.Method("Close", &PlayPlanningUiController::Close);
}

void PlayPlanningUiController::Start() {
    // OpenPlayPlanning also calls Start directly, so the flag keeps the listeners from being added
    // twice, which would handle each tap twice.
    if (_isSetUp) {
        return;
    }
    _isSetUp = true;
    _closeButton->Clicked.Add(this, &PlayPlanningUiController::Close);
    _playButton->Clicked.Add(this, &PlayPlanningUiController::OnClickedPlay);
    for (size_t i = 0; i < _profiles.size(); ++i) {
        PlayPlanningSurvivorProfile& slot = *_profiles[i];
        slot.Profile().ClearProfile();
        slot.Profile().ProfileClicked.Add(this, &PlayPlanningUiController::ReturnSurvivor);
        slot.Setup(static_cast<int>(i));
    }
}

void PlayPlanningUiController::OnEnabled() {
    // Each showing begins with empty slots. The matching marks in the grid are taken off by the
    // popup's own Close.
    for (const Ref<PlayPlanningSurvivorProfile>& slot : _profiles) {
        slot->Profile().ClearProfile();
    }
    // World 1 stands in when there is no display screen. A world without metadata still gets its
    // number, as in "3. " with no name after it.
    const int world = WorldDisplayScreen::Instance() != nullptr ? WorldDisplayScreen::Instance()->DisplayedWorld() : 1;
    const WorldMetadata* metadata = GameWorldsMetadata::Instance().GetMetadataByLevel(world);
    _worldNameText->SetText(fmt::format("{}. {}", world, metadata != nullptr ? metadata->DisplayName() : ""));
}

bool PlayPlanningUiController::IsOpen() const {
    return GetSceneObject().ActiveInHierarchy();
}

void PlayPlanningUiController::OpenPlayPlanning() {
    if (TabScreen* screen = GetComponent<TabScreen>()) {
        screen->Open();
    } else {
        GetSceneObject().SetActive(true);
    }
    // Makes sure the slots are set up before the popup can deliver a survivor.
    Start();
    if (SurvivorSelectionPopup* popup = SurvivorSelectionPopup::Instance()) {
        popup->Open();
        // The popup drops its SurvivorSelected listeners when it closes, so this subscription has
        // to be made on each opening.
        popup->SurvivorSelected.Add(this, &PlayPlanningUiController::OnSurvivorSelected);
    }
}

void PlayPlanningUiController::Close() {
    if (_isStarting) {
        return;
    }
    if (SurvivorSelectionPopup* popup = SurvivorSelectionPopup::Instance()) {
        popup->Close();
    }
    GetSceneObject().SetActive(false);
}

int PlayPlanningUiController::GetCurrentMaxSurvivorCount() const {
    // In world 5 with three slots the result is 3; in world 2 it is 2.
    return std::min(PlayerStateController::GetState().CurrentWorld, static_cast<int>(_profiles.size()));
}

int PlayPlanningUiController::GetCurrentFilledSlots() const {
    return static_cast<int>(std::ranges::count_if(
        _profiles, [](const Ref<PlayPlanningSurvivorProfile>& slot) { return slot->Profile().Metadata() != nullptr; }));
}

bool PlayPlanningUiController::AreAllSlotsFull() const {
    return GetCurrentFilledSlots() >= GetCurrentMaxSurvivorCount();
}

// Lists survivors in slot order and skips gaps, so an index in the result need not be a slot
// index.
std::vector<const SurvivorMetadata*> PlayPlanningUiController::GetSelectedSurvivors() const {
    std::vector<const SurvivorMetadata*> survivors;
    for (const Ref<PlayPlanningSurvivorProfile>& slot : _profiles) {
        if (const SurvivorMetadata* survivor = slot->Profile().Metadata()) {
            survivors.push_back(survivor);
        }
    }
    return survivors;
}

void PlayPlanningUiController::OnSurvivorSelected(PlanningSurvivorCard* card) {
    if (card == nullptr || card->Metadata() == nullptr) {
        return;
    }
    // Not null here, because State returns null only for a card without metadata, which was turned
    // away above.
    const PlayerSurvivorState* state = card->State();
    if (state->Xp().Level <= 0 || !state->HasFullEnergy()) {
        return;
    }
    // Tapping a survivor who already has a slot takes them out again. This comes before the check
    // for full slots, or nobody could be removed through the grid once all are taken.
    for (const Ref<PlayPlanningSurvivorProfile>& slot : _profiles) {
        if (slot->Profile().Metadata() == card->Metadata()) {
            ReturnSurvivor(slot->Profile());
            return;
        }
    }
    if (AreAllSlotsFull()) {
        return;
    }
    for (const Ref<PlayPlanningSurvivorProfile>& slot : _profiles) {
        // Takes the first free open slot, so a gap left by a returned survivor is filled before
        // later slots.
        if (slot->Profile().Metadata() == nullptr && !slot->IsLocked()) {
            if (SurvivorSelectionPopup* popup = SurvivorSelectionPopup::Instance()) {
                popup->SetSurvivorSelected(card, true);
            }
            slot->Profile().SetProfile(card->Metadata());
            return;
        }
    }
}

void PlayPlanningUiController::ReturnSurvivor(PlanningSurvivorCard& card) {
    if (card.Metadata() == nullptr) {
        return;
    }
    for (const Ref<PlayPlanningSurvivorProfile>& slot : _profiles) {
        PlanningSurvivorCard& held = slot->Profile();
        // Matches on the survivor, not the card, because the argument may be a slot's card or the
        // separate grid card showing the same survivor.
        if (held.Metadata() == card.Metadata()) {
            if (SurvivorSelectionPopup* popup = SurvivorSelectionPopup::Instance()) {
                // Must come before ClearProfile: the popup finds the grid card through held's
                // metadata and does nothing when that is null, which would leave the mark on.
                popup->SetSurvivorSelected(&held, false);
            }
            held.ClearProfile();
            return;
        }
    }
}

Promise<bool> PlayPlanningUiController::TryShowWarningPopup() {
    const int filled = GetCurrentFilledSlots();
    // Asks only if a free slot could be filled. With three open slots and two ready survivors, one
    // placed brings up the question, while two placed does not.
    if (filled < GetCurrentMaxSurvivorCount() && filled < PlayerStateController::GetState().GetReadySurvivorCount()) {
        return _warningPopup->Show();
    }
    Promise<bool> ready;
    // An already resolved promise lets OnClickedPlay treat both cases alike.
    ready.Resolve(true);
    return ready;
}

void PlayPlanningUiController::OnClickedPlay() {
    if (_isStarting) {
        return;
    }
    TryShowWarningPopup().Then(this, [this](bool answer) {
        if (answer) {
            TrySpendEnergyAndPlay();
        }
    });
}

void PlayPlanningUiController::TrySpendEnergyAndPlay() {
    if (EnergyController::TryRemoveEnergyForPlay()) {
        StartPlaySequence();
        return;
    }
    if (TopBarUi* topBar = TopBarUi::Instance()) {
        StartRoutine(topBar->AnimateNotEnoughCurrency(ResourceType::Energy));
    }
    ConvertController* convert = ConvertController::Instance();
    if (convert == nullptr) {
        return;
    }
    // Offers just the shortfall: were the cost 5 and the energy 3, the offer would be for 2.
    const int missing = EnergyController::PlayEnergyCost - PlayerStateController::GetState().Energy();
    // The offer may stay open for a while, so _isStarting is tested again, and before the removal,
    // so that energy is not spent for a start already under way.
    convert->OpenConvert(ResourceType::Energy, missing).Then(this, [this](bool converted) {
        // Bought energy plays at once, without another tap; a closed offer leaves the screen as it was.
        if (converted && !_isStarting && EnergyController::TryRemoveEnergyForPlay()) {
            StartPlaySequence();
        }
    });
}

void PlayPlanningUiController::StartPlaySequence() {
    // Set before the routine starts, so the screen cannot be closed or play tapped again during
    // the sequence.
    _isStarting = true;
    if (MainUiManager* manager = MainUiManager::Instance()) {
        StartRoutine(manager->AnimatePlaySequence());
    }
}

}  // namespace rotfang
