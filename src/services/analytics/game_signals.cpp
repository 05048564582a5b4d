/*
 * Keeps one run-long record of events and the current mission source, and hands out references
 * into it. Raisers and listeners reach the same event object through the same accessor, so neither
 * needs to know the other. Nothing is queued here: the accessors only expose the events.
 */
#include "services/analytics/game_signals.hpp"

#include "engine/core/run_long.hpp"

namespace rotfang {

namespace {

struct Signals {
    // Not owned. Whoever sets it must set null before the source is destroyed, or `Mission` hands
    // out a dangling pointer.
    const MissionReportSource* mission = nullptr;
    Event<> pickedStartingWeapon;
    Event<int, bool, bool> missionEnded;
    Event<int> abilityRerolled;
    // The three pickers share one signature, so a handler added to the wrong one still compiles.
    // The action arrives by reference; a listener that needs it later should copy it.
    Event<const PickerAction&> abilityPicker;
    Event<const PickerAction&> weaponPicker;
    Event<const PickerAction&> metaPerkPicker;
    Event<> tutorialStarted;
    Event<int> tutorialStepDone;
    Event<> tutorialCompleted;
    Event<ResourceType, int> converted;
    Event<> acceptedGdpr;
    Event<const BaseQuest&> questCompleted;
};

Signals& Get() {
    return RunLong<Signals>();
}

}  // namespace

void GameSignals::SetMission(const MissionReportSource* mission) {
    Get().mission = mission;
}
const MissionReportSource* GameSignals::Mission() {
    return Get().mission;
}
Event<>& GameSignals::PickedStartingWeapon() {
    return Get().pickedStartingWeapon;
}
Event<int, bool, bool>& GameSignals::MissionEnded() {
    return Get().missionEnded;
}
Event<int>& GameSignals::AbilityRerolled() {
    return Get().abilityRerolled;
}
Event<const PickerAction&>& GameSignals::AbilityPicker() {
    return Get().abilityPicker;
}
Event<const PickerAction&>& GameSignals::WeaponPicker() {
    return Get().weaponPicker;
}
Event<const PickerAction&>& GameSignals::MetaPerkPicker() {
    return Get().metaPerkPicker;
}
Event<>& GameSignals::TutorialStarted() {
    return Get().tutorialStarted;
}
Event<int>& GameSignals::TutorialStepDone() {
    return Get().tutorialStepDone;
}
Event<>& GameSignals::TutorialCompleted() {
    return Get().tutorialCompleted;
}
Event<ResourceType, int>& GameSignals::ConvertedGemsToResource() {
    return Get().converted;
}
Event<>& GameSignals::AcceptedGdpr() {
    return Get().acceptedGdpr;
}
Event<const BaseQuest&>& GameSignals::QuestCompleted() {
    return Get().questCompleted;
}

}  // namespace rotfang
