#pragma once

#include "engine/animation/animator_controller.hpp"
#include "engine/animation/pose.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/scene/component.hpp"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace rotfang {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

/// What a layer is playing.
struct AnimatorStateInfo {
    std::string name;
    /// Plays done: 0.5 is halfway through the first, 2.25 a quarter into the third.
    float normalizedTime = 0;
    /// Seconds one play of the state lasts at speed 1.
    float length = 0;
    float speed = 1;
    int layer = 0;

    bool IsName(std::string_view other) const { return name == other; }
};

/// Plays an `AnimatorController` on its object's joints. Parameters are set by name; each frame, in the
/// engine's animation phase, every layer moves its states on, fires the clip events that were passed,
/// follows the first transition whose conditions hold (transitions from any state first), cross-fades,
/// and writes the pose.
class Animator : public Component {
public:
    static void Describe(Fields<Animator>& fields);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    const AnimatorController* Controller() const { return _controller.Get(); }
    /// Replaces the controller: parameters start again from their initial values, layers from their
    /// default states.
    void SetController(AnimatorController* controller);
    void SetController(const AssetRef<AnimatorController>& controller);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    /// Switches a layer to a state at once, at a normalised time.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);

    AnimatorStateInfo CurrentStateInfo(int layer = 0) const;
    /// The state a layer is fading into, when it is in a transition.
    std::optional<AnimatorStateInfo> NextStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    int LayerCount() const { return static_cast<int>(_layers.size()); }

    /// The controller's clips in its order, for finding one by name and length.
    std::vector<const AnimationClip*> AnimationClips() const;

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    AnimatorUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }

    /// Moves the animator on by that many seconds of its own time (before its speed). The animation
    /// system calls it each frame with game or unscaled time.
    void Advance(float deltaTime);

private:
    struct Playing {
        int state = -1;
        float normalizedTime = 0;
    };

    struct LayerState {
        Playing current;
        Playing next;  ///< state -1 when not in a transition
        float fadeElapsed = 0;
        float fadeDuration = 0;
    };

    const AnimatorController::CompiledState* StateOf(int layer, int state) const;
    void Reset();
    bool Ready() const;
    int FindParameter(std::string_view name, AnimatorParameterType type) const;
    float StateLength(int layer, int state) const;
    float StateSpeed(int layer, int state) const;
    float BlendWeight(int layer, int state) const;
    AnimatorStateInfo InfoOf(int layer, const Playing& playing) const;
    void Move(int layer, Playing& playing, float deltaTime);
    void FireEvents(const AnimationClip& clip, float from, float to);
    void CallPendingEvents();
    bool ConditionsHold(const AnimatorController::CompiledTransition& transition) const;
    void ConsumeTriggers(const AnimatorController::CompiledTransition& transition);
    bool TryTransitions(int layer);
    void StartTransition(int layer, int state, float duration, float normalizedTime = 0);
    void Enter(int layer, const Playing& playing);
    void Exit(int layer, const Playing& playing);
    void UpdateBehaviours(int layer, const Playing& playing);
    using BehaviourHook = void (StateMachineBehaviour::*)(Animator&, const AnimatorStateInfo&);
    /// Calls one hook of the playing state's behaviours; a behaviour that throws is logged and passed.
    void CallBehaviours(int layer, const Playing& playing, BehaviourHook hook, const char* when);
    void WritePose();

    AssetRef<AnimatorController> _controller;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    float _speed = 1;

    const AnimatorController* _boundTo = nullptr;
    std::vector<float> _values;
    std::vector<LayerState> _layers;
    std::unique_ptr<Pose> _pose;
    struct PendingEvent {
        const AnimationClip* clip;
        const ClipEvent* event;
        double at;  ///< Seconds into the state's plays.
    };
    std::vector<PendingEvent> _pendingEvents;
    mutable std::set<std::string, std::less<>> _warned;
};

}  // namespace rotfang
