/*
 * Gives the tutorial's types and a chosen set of their member functions the string names by which
 * data can refer to them. Types go into the registry handed in by the caller, with components
 * taking one route and timeline clips, tracks and markers another. Functions are exposed through a
 * static call that takes no registry, so passing a different registry changes where the types land
 * but not where the functions do.
 */
#include "missions/tutorial/tutorial_types.hpp"

#include "engine/animation/animatable.hpp"
#include "engine/scene/component_types.hpp"
#include "missions/tutorial/horde_controller.hpp"
#include "missions/tutorial/revealing_label.hpp"
#include "missions/tutorial/synced_tutorial_transform.hpp"
#include "missions/tutorial/text_fader.hpp"
#include "missions/tutorial/timmy_controller.hpp"
#include "missions/tutorial/tutorial_clips.hpp"
#include "missions/tutorial/tutorial_effects.hpp"
#include "missions/tutorial/tutorial_markers.hpp"
#include "missions/tutorial/tutorial_room_controller.hpp"

namespace rotfang {

void RegisterTutorialTypes(TypeRegistry& types) {
    RegisterComponent<TutorialRoomController>(types, "TutorialRoomController");
    RegisterComponent<RevealingLabel>(types, "RevealingLabel");
    RegisterComponent<TutorialZombieCluster>(types, "TutorialZombieCluster");
    RegisterComponent<HordeController>(types, "HordeController");
    RegisterComponent<SyncedTutorialTransform>(types, "SyncedTutorialTransform");
    RegisterComponent<TextFader>(types, "TextFader");
    RegisterComponent<TimmyController>(types, "TimmyController");
    RegisterComponent<TutorialAct3Controller>(types, "TutorialAct3Controller");
    RegisterComponent<TutorialBallController>(types, "TutorialBallController");
    RegisterComponent<TutorialShakeController>(types, "TutorialShakeController");

    // The second template argument is the base a type is registered under, and it differs by kind:
    // clip behaviours here, then tracks, then markers. A new type needs the base of its own kind,
    // since code that looks it up handles it through that base.
    types.Register<DialogueBehaviour, ClipBehaviour>("DialogueBehaviour");
    types.Register<KillAllZombiesBehaviour, ClipBehaviour>("KillAllZombiesBehaviour");
    types.Register<SpawnZombiePlayable, ClipBehaviour>("SpawnZombiePlayable");
    types.Register<LoopableClipTrack, TimelineTrack>("LoopableClipTrack");
    types.Register<DialogueTrack, TimelineTrack>("DialogueTrack");
    types.Register<SpawnZombieTrack, TimelineTrack>("SpawnZombieTrack");

    // Markers are registered as Marker, the type TutorialRoomController::OnNotify receives them
    // by.
    types.Register<SetPlayerControlMarker, Marker>("SetPlayerControlMarker");
    types.Register<RefreshPathfindingControlMarker, Marker>("RefreshPathfindingControlMarker");
    types.Register<SetPlayerAttachedToNullObjectMarker, Marker>("SetPlayerAttachedToNullObjectMarker");

    // What the scripts' signals and the ball's clip call by name.
    ComponentFunctions::Expose("FlagTutorialStepDone", &TutorialRoomController::FlagTutorialStepDone);
    ComponentFunctions::Expose("ToggleTimeScale", &TutorialRoomController::ToggleTimeScale);
    // Of the room controller's functions exposed here, this is the one with a parameter, so a call
    // by name has to supply the bool.
    ComponentFunctions::Expose("ToggleDialoguePanel", &TutorialRoomController::ToggleDialoguePanel);
    ComponentFunctions::Expose("OnClickedContinue", &TutorialRoomController::OnClickedContinue);
    // The pause has a name, but ResumeTimeline and LoopUntilInput are given none here.
    ComponentFunctions::Expose("PauseTimeline", &TutorialRoomController::PauseTimeline);
    ComponentFunctions::Expose("ProgressTutorial", &TutorialRoomController::ProgressTutorial);
    // The string holds no class name; the class comes from the member pointer alone. Renaming the
    // C++ function is therefore harmless as long as the string stays, while changing the string
    // breaks whatever calls it by that name.
    ComponentFunctions::Expose("AwakeTheHorde", &HordeController::AwakeTheHorde);
    ComponentFunctions::Expose("Done", &HordeController::Done);
    ComponentFunctions::Expose("Progress", &HordeController::Progress);
    ComponentFunctions::Expose("TakeControl", &TimmyController::TakeControl);
    ComponentFunctions::Expose("PlayFx", &TutorialBallController::PlayFx);
    ComponentFunctions::Expose("ThisHackIsUtterlyDisgusting", &TutorialBallController::ThisHackIsUtterlyDisgusting);
    ComponentFunctions::Expose("ThisHackIsUtterlyDisgustingStop",
                               &TutorialBallController::ThisHackIsUtterlyDisgustingStop);
    ComponentFunctions::Expose("Shake", &TutorialShakeController::Shake);
}

}  // namespace rotfang
