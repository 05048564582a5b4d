#pragma once

#include "engine/core/promise.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <optional>
#include <vector>

namespace rotfang {

class Button;
class Label;
class PlanningSurvivorCard;
class SurvivorMetadata;

/// One survivor slot of the mission planning: closed until the world that opens it, then a card that holds
/// the survivor sent along.
///
///     PlayPlanningSurvivorProfile: {profile: Card, lockedContainer: Locked, unlockLevelText: Locked/Text}
class PlayPlanningSurvivorProfile : public Component {
public:
    static void Describe(Fields<PlayPlanningSurvivorProfile>& fields);

    /// Shows the slot open or closed, by its index from 0: slot n opens in world n + 1.
    void Setup(int slot);
    PlanningSurvivorCard& Profile() const;
    bool IsLocked() const;

private:
    Ref<PlanningSurvivorCard> _profile;
    Ref<SceneObject> _lockedContainer;
    Ref<Label> _unlockLevelText;
};

/// Asks whether to start the mission with survivor slots left free.
///
///     StartMissionOpenSurvivorSlotsWarning: {yesButton: Panel/Yes, noButton: Panel/No}
class StartMissionOpenSurvivorSlotsWarning : public Component {
public:
    static void Describe(Fields<StartMissionOpenSurvivorSlotsWarning>& fields);

    void Awake() override;
    /// Answers true on yes, false on no. A second question replaces the first, which stays unanswered.
    Promise<bool> Show();
    void Answer(bool answer);

private:
    Ref<Button> _yesButton;
    Ref<Button> _noButton;
    std::optional<Promise<bool>> _promise;
};

/// The mission planning: the world about to be played, the survivor slots (as many open as worlds reached,
/// up to the slots there are), the survivor picker beside it and the play button that spends the energy
/// and starts the mission.
class PlayPlanningUiController : public MonoSingleton<PlayPlanningUiController> {
public:
    static void Describe(Fields<PlayPlanningUiController>& fields);
    static constexpr int MissionEnergyCost = 5;

    void Start() override;
    void OnEnabled() override;

    void OpenPlayPlanning();
    void Close();
    void OnClickedPlay();
    void OnSurvivorSelected(PlanningSurvivorCard* card);
    void ReturnSurvivor(PlanningSurvivorCard& card);

    std::vector<const SurvivorMetadata*> GetSelectedSurvivors() const;
    int GetCurrentFilledSlots() const;
    bool AreAllSlotsFull() const;
    /// The slots open now: one for each world reached, but never more than there are.
    int GetCurrentMaxSurvivorCount() const;
    Promise<bool> TryShowWarningPopup();

    std::span<const Ref<PlayPlanningSurvivorProfile>> Slots() const { return _profiles; }
    bool IsOpen() const;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    void TrySpendEnergyAndPlay();
    void StartPlaySequence();

    Ref<Label> _worldNameText;
    Ref<Button> _playButton;
    Ref<Button> _closeButton;
    std::vector<Ref<PlayPlanningSurvivorProfile>> _profiles;
    Ref<StartMissionOpenSurvivorSlotsWarning> _warningPopup;
    bool _isSetUp = false;
    bool _isStarting = false;
};

}  // namespace rotfang
