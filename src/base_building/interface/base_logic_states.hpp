#pragma once

#include "engine/animation/animator_controller.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <vector>

namespace rotfang {

class Animator;
class BaseBuilding;

/// What a state reports through the logic machine's "Response".
enum class StateResponseType { Null = -1, Confirm = 0, Cancel = 1, Complete = 2, Selected = 3, MovingObject = 4 };
/// Which menu the logic machine's "OpenMenu" asks for.
enum class BaseMenuType { None = -1, Build = 1 };

inline constexpr std::string_view ResponseParameter = "Response";
inline constexpr std::string_view OpenMenuParameter = "OpenMenu";

/// A state of the base's logic machine: it listens to the pointer while the state plays, calls the build
/// controller and reports the outcome through "Response". Both parameters are cleared on the way in and out.
class BaseLogicState : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info) final;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& info) final;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& info) final;

protected:
    virtual void Enter() {}
    virtual void Tick() {}
    virtual void Exit() {}

    void SetResponse(StateResponseType response);
    void SetOpenMenu(BaseMenuType menu);
    /// The building under the pointer; none while the pointer is on the interface.
    static BaseBuilding* GetMouseBuilding();
    /// The pointer went up this frame away from the interface.
    static bool ReleasedOutsideInterface();
    static bool HeldOutsideInterface();

    Animator* GetAnimator() const { return _animator.Get(); }

private:
    Ref<Animator> _animator;
};

/// Nothing chosen: tapping a building selects it.
class DefaultState final : public BaseLogicState {
public:
    static void Describe(Fields<DefaultState>&) {}

protected:
    void Enter() override;
    void Tick() override;
    void Exit() override;
};

/// A building is selected: holding on it starts a move, tapping another selects that one, tapping the
/// ground lets go.
class BuildingSelectedState final : public BaseLogicState {
public:
    static void Describe(Fields<BuildingSelectedState>& fields);

protected:
    void Enter() override { _pressedAt.reset(); }
    void Tick() override;
    void Exit() override { _pressedAt.reset(); }

private:
    float _dragDetectionTime = 0.05f;
    std::optional<double> _pressedAt;  ///< When the pointer went down on the selected building.
};

/// Dragging the selected building; letting go ends the state, and the move is put down with the next
/// change of selection.
class MovingSelectedBuildingState final : public BaseLogicState {
public:
    static void Describe(Fields<MovingSelectedBuildingState>&) {}

protected:
    void Enter() override;
    void Tick() override;
    void Exit() override;
};

/// The build menu is open: closing it cancels, choosing a kind starts building it.
class BuildMenuState final : public BaseLogicState {
public:
    static void Describe(Fields<BuildMenuState>&) {}

protected:
    void Enter() override;
    void Exit() override;

private:
    ListenerId _closedListener = 0;
    ListenerId _selectedListener = 0;
};

/// A new building follows the pointer until the confirm panel answers.
class BuildBuildingState final : public BaseLogicState {
public:
    static void Describe(Fields<BuildBuildingState>&) {}

protected:
    void Enter() override;
    void Tick() override;
};

/// Opens the build menu from any state when the overlay's build button is pressed.
class GlobalState final : public Component {
public:
    static void Describe(Fields<GlobalState>& fields);

    void Start() override;
    void OnDestroy() override;

private:
    Ref<Animator> _logicFsm;
    std::vector<ListenerId> _openStreams;
};

/// Keeps the base at 60 frames a second and moves the flow field's destination to wherever the pointer is
/// held.
class PlayerBaseInputController final : public MonoSingleton<PlayerBaseInputController> {
public:
    static constexpr int TargetFrameRate = 60;

    static void Describe(Fields<PlayerBaseInputController>& fields) {
        fields.Inherit<MonoSingleton<PlayerBaseInputController>>();
    }

    void Update() override;

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}
};

}  // namespace rotfang
