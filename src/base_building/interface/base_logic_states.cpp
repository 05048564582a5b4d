/*
 * Turns pointer input and interface events into calls on the build controller and into integers
 * that the logic animator reads. The base class clears both parameters before a state's Enter and
 * after its Exit; in between, a state reports an outcome by writing a response and leaves the
 * transition to the animator. States share the selected building through the controller instead of
 * passing it on. Two components work beside the machine: one asks for the build menu by writing
 * its parameter, the other sends the held pointer's raycast point to the flow field.
 */
#include "base_building/interface/base_logic_states.hpp"

#include "base_building/buildings/base_building.hpp"
#include "base_building/editing/building_mover.hpp"
#include "base_building/editing/player_base_build_controller.hpp"
#include "base_building/flow_field/flow_field_pathfinder.hpp"
#include "base_building/interface/base_panels.hpp"
#include "engine/animation/animator.hpp"
#include "engine/content/value_kind_ref.hpp"
#include "engine/platform/frame_pacing.hpp"
#include "engine/platform/input.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"
#include "toolkit/physics/raycast_util.hpp"

namespace rotfang {

namespace {

using Controller = PlayerBaseBuildController;

}  // namespace

// The animator is stored first because both setters write through it. The clearing comes before
// Enter, so that a response given inside Enter, such as the Cancel of a missing build menu, is not
// wiped.
void BaseLogicState::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
    _animator = animator;
    SetResponse(StateResponseType::Null);
    SetOpenMenu(BaseMenuType::None);
    Enter();
}

void BaseLogicState::OnStateUpdate(Animator& animator, const AnimatorStateInfo&) {
    if (_animator.Get() == &animator) {
        Tick();
    }
}

// Exit runs before the clearing, so a response written there would not outlast this call, and the
// next state does not see the old one.
void BaseLogicState::OnStateExit(Animator& animator, const AnimatorStateInfo&) {
    _animator = animator;
    Exit();
    SetResponse(StateResponseType::Null);
    SetOpenMenu(BaseMenuType::None);
}

void BaseLogicState::SetResponse(StateResponseType response) {
    if (Animator* animator = _animator.Get()) {
        animator->SetInteger(ResponseParameter, static_cast<int>(response));
    }
}

void BaseLogicState::SetOpenMenu(BaseMenuType menu) {
    if (Animator* animator = _animator.Get()) {
        animator->SetInteger(OpenMenuParameter, static_cast<int>(menu));
    }
}

BaseBuilding* BaseLogicState::GetMouseBuilding() {
    SceneObject* hit = RaycastUtil::GetMouseRaycastHitObject(-1, true);
    return hit != nullptr ? hit->GetComponentInParent<BaseBuilding>() : nullptr;
}

bool BaseLogicState::ReleasedOutsideInterface() {
    return Input::Current().PointerUp() && !RaycastUtil::IsPointerOverUiElement();
}

bool BaseLogicState::HeldOutsideInterface() {
    return Input::Current().PointerHeld() && !RaycastUtil::IsPointerOverUiElement();
}

void DefaultState::Enter() {
    if (BaseOverlayUi* overlay = BaseOverlayUi::Instance()) {
        overlay->Open();
    }
}

void DefaultState::Tick() {
    if (!ReleasedOutsideInterface()) {
        return;
    }
    if (BaseBuilding* building = GetMouseBuilding()) {
        Controller::SelectBuilding(building);
        SetResponse(StateResponseType::Selected);
    }
}

void DefaultState::Exit() {
    if (BaseOverlayUi* overlay = BaseOverlayUi::Instance()) {
        overlay->Close();
    }
}

void BuildingSelectedState::Describe(Fields<BuildingSelectedState>& fields) {
    fields.Add("dragDetectionTime", &BuildingSelectedState::_dragDetectionTime);
}

void BuildingSelectedState::Tick() {
    const Input& input = Input::Current();
    const double now = GameTime().GameTime();
    BaseBuilding* selected = Controller::SelectedBuilding();

    if (input.PointerDown() && selected != nullptr && !RaycastUtil::IsPointerOverUiElement() &&
        GetMouseBuilding() == selected) {
        _pressedAt = now;
    }
    // With the default 0.05 s, a press stamped at 10.00 is left alone by a tick at 10.03 and is
    // used up by the first tick at 10.05 or later. The stamp is dropped before the pointer is
    // tested, so one press gets one chance: if the pointer has left the building by then, only a
    // new press can start a move.
    if (_pressedAt && now - *_pressedAt >= _dragDetectionTime) {
        _pressedAt.reset();
        if (input.PointerHeld() && selected != nullptr && GetMouseBuilding() == selected) {
            SetResponse(StateResponseType::MovingObject);
            return;
        }
    }
    if (!ReleasedOutsideInterface()) {
        return;
    }
    _pressedAt.reset();
    BaseBuilding* building = GetMouseBuilding();
    // A tap on the building already selected changes nothing. A tap on another one moves the
    // selection and stays in this state without a response.
    if (building == selected) {
        return;
    }
    Controller::SelectBuilding(building);
    // The null selection has already been passed on above, so the controller has let go of the
    // building before Cancel is reported.
    if (building == nullptr) {
        SetResponse(StateResponseType::Cancel);
    }
}

void MovingSelectedBuildingState::Enter() {
    Controller::StartMovingSelectedBuilding();
}

void MovingSelectedBuildingState::Tick() {
    if (HeldOutsideInterface()) {
        Controller::MoveSelectedBuildingTo(RaycastUtil::GetMouseRaycastPoint(-1));
    }
    if (ReleasedOutsideInterface()) {
        SetResponse(StateResponseType::Complete);
    }
}

// Done on the way out and not at the release, so that it holds whichever transition ends the drag.
void MovingSelectedBuildingState::Exit() {
    if (BaseBuilding* building = Controller::SelectedBuilding()) {
        building->SetSolid(true);
    }
}

void BuildMenuState::Enter() {
    // A move left unfinished is put down first, so that closing the menu leaves no building lifted.
    Controller::TryFinalizeMoving();
    BaseBuildMenuUi* menu = BaseBuildMenuUi::Instance();
    if (menu == nullptr) {
        // With no menu there is no event that could end this state, so it cancels itself.
        SetResponse(StateResponseType::Cancel);
        return;
    }
    menu->Open();
    Ref<Animator> animator = GetAnimator();
    // Both listeners only write a response; the menu itself is closed by Exit, once the animator
    // leaves the state. The ids are kept because Exit needs them to remove the listeners, and
    // without that each new visit would add another pair.
    _closedListener = menu->BuildMenuClosed.Add(animator.Get(), [this] { SetResponse(StateResponseType::Cancel); });
    _selectedListener = menu->BuildingSelected.Add(animator.Get(), [this](BaseBuildingMetadata* metadata) {
        // Only a build that began is confirmed; the menu closes either way.
        const bool began = Controller::StartBuildBuilding(metadata);
        SetResponse(began ? StateResponseType::Confirm : StateResponseType::Cancel);
    });
}

void BuildMenuState::Exit() {
    if (BaseBuildMenuUi* menu = BaseBuildMenuUi::UnsafeInstance()) {
        // Close only deactivates the menu's object and does not raise BuildMenuClosed, so no
        // Cancel comes from here even though the listener is still attached.
        menu->Close();
        menu->BuildMenuClosed.Remove(_closedListener);
        menu->BuildingSelected.Remove(_selectedListener);
    }
    _closedListener = 0;
    _selectedListener = 0;
}

void BuildBuildingState::Enter() {
    PlayerBaseBuildConfirmUi* panel = PlayerBaseBuildConfirmUi::Instance();
    if (panel == nullptr) {
        return;
    }
    Ref<Animator> animator = GetAnimator();
    // The answer arrives later through the promise, so the callback holds a reference to the
    // animator, checks it again and writes the parameter directly instead of going through this
    // state. Confirming and cancelling both report Complete: the choice itself goes only to
    // CompleteConstruction.
    panel->Display().Then(panel, [animator](bool choice) {
        if (BuildingMover* mover = BuildingMover::Instance()) {
            mover->Close();
        }
        Controller::CompleteConstruction(choice);
        if (Animator* machine = animator.Get()) {
            machine->SetInteger(ResponseParameter, static_cast<int>(StateResponseType::Complete));
        }
    });
}

// The building stays where it is while the pointer is on the interface, so pressing a panel button
// does not drag it there.
void BuildBuildingState::Tick() {
    if (HeldOutsideInterface()) {
        Controller::MoveSelectedBuildingTo(RaycastUtil::GetMouseRaycastPoint(-1));
    }
}

void GlobalState::Describe(Fields<GlobalState>& fields) {
    fields.Required("logicFsm", &GlobalState::_logicFsm);
}

void GlobalState::Start() {
    BaseOverlayUi* overlay = BaseOverlayUi::Instance();
    if (overlay == nullptr) {
        return;
    }
    // The click only sets the request. Entering or leaving a logic state resets it to None, so a
    // later click counts as a new one.
    _openStreams.push_back(overlay->BuildButtonClicked.Add(this, [this] {
        if (Animator* machine = _logicFsm.Get()) {
            machine->SetInteger(OpenMenuParameter, static_cast<int>(BaseMenuType::Build));
        }
    }));
}

void GlobalState::OnDestroy() {
    if (BaseOverlayUi* overlay = BaseOverlayUi::UnsafeInstance()) {
        for (ListenerId id : _openStreams) {
            overlay->BuildButtonClicked.Remove(id);
        }
    }
    _openStreams.clear();
}

void PlayerBaseInputController::InternalInit() {
    FramePacing::SetTargetFrameRate(TargetFrameRate);
}

void PlayerBaseInputController::Update() {
    if (!Input::Current().PointerHeld()) {
        return;
    }
    if (FlowFieldPathfinder* pathfinder = FlowFieldPathfinder::Instance()) {
        // This stores a cell clamped onto the grid and schedules nothing, so it can run every
        // frame while the pointer is held; the next bake picks up the latest cell.
        pathfinder->SetNewDestination(RaycastUtil::GetMouseRaycastPoint(-1));
    }
}

}  // namespace rotfang
