#pragma once

#include "engine/animation/animation_clip.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/content/loaded_check.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rotfang {

class Animator;
struct AnimatorStateInfo;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    static void Describe(Fields<AnimatorParameter>& fields);

    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float initial = 0;  ///< For a bool, anything but 0 is true.
};

/// A move to another state. Every condition must hold: "Attack" (a trigger that is set, or a bool that
/// is true), "!IsAlive", "Movement > 0.1", "DeathType == 3" (also <, >=, <=, !=). With an exit time it
/// waits until the state has played that share of its length. The cross-fade lasts `duration` seconds.
struct AnimatorTransition {
    static void Describe(Fields<AnimatorTransition>& fields);

    std::string to;
    std::vector<std::string> when;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0.1f;
    /// For transitions from any state: whether one may restart the state it leads to.
    bool canTransitionToSelf = false;
};

/// Game code attached to a state: called as the state is entered, on each frame it plays, and as it is
/// left. Behaviours belong to the controller and are shared by the animators that use it; each call says
/// which animator it is for.
class StateMachineBehaviour {
public:
    static void Describe(Fields<StateMachineBehaviour>&) {}
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

struct AnimatorState {
    static void Describe(Fields<AnimatorState>& fields);

    std::string name;
    AssetRef<AnimationClip> clip;
    /// A second clip blended in by a float parameter, from `blendFrom` (only `clip`) to `blendTo` (only
    /// `blendClip`).
    AssetRef<AnimationClip> blendClip;
    std::string blendParameter;
    float blendFrom = 0;
    float blendTo = 1;
    float speed = 1;
    /// A float parameter that multiplies the speed.
    std::string speedParameter;
    std::vector<AnimatorTransition> transitions;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
};

struct AnimatorLayer {
    static void Describe(Fields<AnimatorLayer>& fields);

    std::string name;
    /// How much this layer overrides the layers below it; the first layer always counts fully.
    float weight = 1;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
};

/// An authored state machine of animation: parameters, and layers of states with transitions. The
/// first layer may be written straight into the file (`states`, `defaultState`, `anyState`); further
/// ones go under `layers`.
class AnimatorController : public Object, public LoadedCheck {
public:
    enum class Test { If, IfNot, Greater, Less, GreaterOrEqual, LessOrEqual, Equals, NotEqual };

    struct Condition {
        int parameter = -1;
        Test test = Test::If;
        float threshold = 0;
    };

    struct CompiledTransition {
        const AnimatorTransition* source = nullptr;
        int to = -1;
        std::vector<Condition> conditions;
    };

    struct CompiledState {
        const AnimatorState* source = nullptr;
        int blendParameter = -1;
        int speedParameter = -1;
        std::vector<CompiledTransition> transitions;
    };

    struct CompiledLayer {
        std::string name;
        float weight = 1;
        int defaultState = 0;
        std::vector<CompiledState> states;
        std::vector<CompiledTransition> anyState;
        std::map<std::string, int, std::less<>> byName;
    };

    static void Describe(Fields<AnimatorController>& fields);

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    int ParameterIndex(std::string_view name) const;
    /// The layers with names resolved; faults in the file are logged once, on first use.
    const std::vector<CompiledLayer>& Layers() const;
    /// Every clip of the states, in the order written, each once.
    std::vector<const AnimationClip*> Clips() const;

    /// Resolves the names of states and parameters; the first fault is a content error at its place.
    void CheckLoaded(const Node& document) const override;

private:
    /// Where faults go: content errors while loading, the log otherwise.
    struct Faults;

    /// `document` is the file being loaded, for the places of faults, or null.
    void Compile(const Node* document, Faults& faults) const;
    void CompileLayer(const std::string& name, float weight, const std::string& defaultState,
                      const std::vector<AnimatorState>& states, const std::vector<AnimatorTransition>& anyState,
                      const Node* layerNode, Faults& faults) const;
    CompiledTransition CompileTransition(const AnimatorTransition& transition, const CompiledLayer& layer,
                                         const std::string& where, const Node* node, Faults& faults) const;

    std::vector<AnimatorParameter> _parameters;
    std::string _defaultState;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _anyState;
    std::vector<AnimatorLayer> _layers;
    mutable std::vector<CompiledLayer> _compiled;
    mutable bool _isCompiled = false;
};

}  // namespace rotfang
