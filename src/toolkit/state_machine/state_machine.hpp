/*
 * Runs an agent's behaviour as states that are entered, updated and left. States are registered
 * under a key first, then `SetCurrentState` selects one by that key, while the global state is
 * handed over directly and needs no key. Both kinds of change go through `ChangeState`, which
 * leaves the old state before entering the new one. States point back to their machine and reach
 * the agent through it, so machine and agent must outlive their use.
 */
#pragma once

#include "engine/core/enum_names.hpp"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace rotfang {

// Declared ahead because `State` keeps a pointer to its machine, while the machine's own members
// need `State`.
template <typename TAgent, typename TBehavior>
class StateMachine;

/// One state of a machine, meant for subclassing.
template <typename TAgent, typename TBehavior>
class State {
public:
    virtual ~State() = default;

    TAgent& Agent() const { return Owner->Agent; }
    void SetOwningStateMachine(StateMachine<TAgent, TBehavior>* owner) { Owner = owner; }

    virtual void Update() {}
    virtual void Enter() {}
    virtual void Exit() {}

    // Not owned, and null until the state is registered or made global; `Agent()` must not be
    // called before that.
    StateMachine<TAgent, TBehavior>* Owner = nullptr;
};

/// A small state machine of an agent: states registered under a behaviour key, one current state and
/// one optional global state, stepped on demand (the global one first).
template <typename TAgent, typename TBehavior>
class StateMachine {
public:
    using StateType = State<TAgent, TBehavior>;

    explicit StateMachine(TAgent& agent) : Agent(agent) {}

    void RegisterState(TBehavior behavior, std::shared_ptr<StateType> state) {
        // A key is never remapped: a second registration throws and leaves the first state in
        // place. The state itself must not be null, as it is dereferenced below.
        if (_stateMapping.contains(behavior)) {
            throw std::invalid_argument(fmt::format("Behavior '{}' already mapped.", Text(behavior)));
        }
        state->SetOwningStateMachine(this);
        _stateMapping.emplace(behavior, std::move(state));
    }

    void SetCurrentState(TBehavior behavior) {
        // `CurrentStateType` starts as the zero value of the key type, so the key alone would make
        // the first switch to that value look already done. Choosing the current state again runs
        // neither `Exit` nor `Enter`.
        if (_currentState && behavior == CurrentStateType) {
            return;
        }
        // Looked up before anything changes, so an unknown key throws with the current state still
        // running.
        const auto found = _stateMapping.find(behavior);
        if (found == _stateMapping.end()) {
            throw std::invalid_argument(fmt::format("Couldn't find state '{}'.", Text(behavior)));
        }
        // Set before the switch, so the old state's `Exit` already sees the key of the state to
        // come.
        CurrentStateType = behavior;
        ChangeState(_currentState, found->second);
    }

    void SetGlobalState(std::shared_ptr<StateType> newState) {
        // Null is ignored, so a global state can be replaced but not removed. Passing the same one
        // again does run its `Exit` and `Enter`.
        if (!newState) {
            return;
        }
        newState->SetOwningStateMachine(this);
        ChangeState(_globalState, std::move(newState));
    }

    StateType* FindStateByBehavior(TBehavior behavior) const {
        const auto found = _stateMapping.find(behavior);
        return found == _stateMapping.end() ? nullptr : found->second.get();
    }

    void Update() {
        if (_globalState) {
            _globalState->Update();
        }
        // Read after the global update, so a state that the global one has just switched to is
        // updated in this same step.
        if (_currentState) {
            _currentState->Update();
        }
    }

    TBehavior CurrentStateType{};
    TAgent& Agent;

private:
    static std::string Text(TBehavior behavior) {
        if constexpr (std::is_enum_v<TBehavior>) {
            const std::string_view name = EnumName(behavior);
            // An enum value without a name is shown as its number, which keeps the error messages
            // readable.
            return name.empty() ? fmt::format("{}", static_cast<std::underlying_type_t<TBehavior>>(behavior))
                                : std::string(name);
        } else {
            return fmt::format("{}", behavior);
        }
    }

    static void ChangeState(std::shared_ptr<StateType>& slot, std::shared_ptr<StateType> next) {
        if (slot) {
            slot->Exit();
        }
        slot = std::move(next);
        if (slot) {
            slot->Enter();
        }
    }

    std::shared_ptr<StateType> _globalState;
    std::shared_ptr<StateType> _currentState;
    std::map<TBehavior, std::shared_ptr<StateType>> _stateMapping;
};

}  // namespace rotfang
