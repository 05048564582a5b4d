/*
 * Runs a controller's layers as state machines and turns the playing states into a pose. Ready
 * binds the current controller on demand, and Reset then fills one float per parameter and one
 * LayerState per layer. Advance moves the states, queues the clip events they pass, ends fades and
 * tries transitions; then it writes the pose, and only after that runs the behaviours' update
 * hooks and the queued events. Parameter setters just store values, which take effect when Advance
 * next tests conditions or reads a blend or speed.
 */
#include "engine/animation/animator.hpp"

#include "engine/animation/animation_system.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"

#include <cmath>

namespace rotfang {

namespace {

/// Empty states and clips of no length count as one second, so that exit times still pass.
constexpr float EmptyStateLength = 1;
/// A bound on event calls in one frame, against a clip of nearly no length played fast.
constexpr int MaximumEventLoops = 64;

}  // namespace

void Animator::Describe(Fields<Animator>& fields) {
    fields.Add("controller", &Animator::_controller);
    fields.Add("updateMode", &Animator::_updateMode);
    fields.Add("speed", &Animator::_speed);
}

// Binding here makes the default states' enter hooks run on waking instead of at the first query
// or frame.
void Animator::Awake() {
    Ready();
}

void Animator::OnEnable() {
    if (AnimationSystem* system = AnimationSystem::Find()) {
        system->Add(*this);
    }
}

void Animator::OnDisable() {
    if (AnimationSystem* system = AnimationSystem::Find()) {
        system->Remove(*this);
    }
}

// Ready rebinds only when the asset pointer differs from the bound one, so passing the controller
// already bound keeps its parameters and states.
void Animator::SetController(AnimatorController* controller) {
    _controller = AssetRef<AnimatorController>(controller != nullptr ? controller->Name() : "", controller);
    Ready();
}

void Animator::SetController(const AssetRef<AnimatorController>& controller) {
    _controller = controller;
    Ready();
}

// Also called by const getters, hence the cast: a getter can be the first to notice a new
// controller and so run Reset, including the enter hooks of the default states.
bool Animator::Ready() const {
    const AnimatorController* controller = _controller.Get();
    if (controller != _boundTo) {
        const_cast<Animator*>(this)->Reset();
    }
    return controller != nullptr && !_layers.empty();
}

void Animator::Reset() {
    // Set before any hook runs: a behaviour that reads a parameter while entering comes back
    // through Ready, which would otherwise reset again without end.
    _boundTo = _controller.Get();
    _values.clear();
    _layers.clear();
    if (_pose) {
        _pose->Clear();
    }
    if (_boundTo == nullptr) {
        return;
    }
    for (const AnimatorParameter& parameter : _boundTo->Parameters()) {
        // Values are stored in the order of the controller's parameters, so one index serves both
        // lists. Triggers start unset whatever their initial value says.
        _values.push_back(parameter.type == AnimatorParameterType::Trigger ? 0 : parameter.initial);
    }
    _layers.resize(_boundTo->Layers().size());
    for (size_t i = 0; i < _layers.size(); ++i) {
        _layers[i].current.state = _boundTo->Layers()[i].defaultState;
        _layers[i].next.state = -1;
    }
    // A second loop, so that an enter hook which asks about another layer finds its default state
    // already in place.
    for (size_t i = 0; i < _layers.size(); ++i) {
        Enter(static_cast<int>(i), _layers[i].current);
    }
}

// Returns -1 for an unbound animator, an unknown name or a wrong type. A trigger also answers as a
// bool, but a bool does not answer as a trigger. The warning comes once per name for this
// animator, since callers may ask every frame.
int Animator::FindParameter(std::string_view name, AnimatorParameterType type) const {
    if (!Ready()) {
        return -1;
    }
    const int index = _boundTo->ParameterIndex(name);
    const bool fits =
        index >= 0 && (_boundTo->Parameters()[static_cast<size_t>(index)].type == type ||
                       (type == AnimatorParameterType::Bool &&
                        _boundTo->Parameters()[static_cast<size_t>(index)].type == AnimatorParameterType::Trigger));
    if (!fits && _warned.emplace(name).second) {
        Log::Warning("{} has no {} parameter '{}'", _boundTo->Name(), EnumName(type), name);
    }
    return fits ? index : -1;
}

// The value stays 1 over later frames until a transition that tests it is taken, or until it is
// reset.
void Animator::SetTrigger(std::string_view name) {
    if (const int index = FindParameter(name, AnimatorParameterType::Trigger); index >= 0) {
        _values[static_cast<size_t>(index)] = 1;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int index = FindParameter(name, AnimatorParameterType::Trigger); index >= 0) {
        _values[static_cast<size_t>(index)] = 0;
    }
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int index = FindParameter(name, AnimatorParameterType::Float); index >= 0) {
        _values[static_cast<size_t>(index)] = value;
    }
}

void Animator::SetInteger(std::string_view name, int value) {
    if (const int index = FindParameter(name, AnimatorParameterType::Int); index >= 0) {
        _values[static_cast<size_t>(index)] = static_cast<float>(value);
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int index = FindParameter(name, AnimatorParameterType::Bool); index >= 0) {
        _values[static_cast<size_t>(index)] = value ? 1.0f : 0.0f;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const int index = FindParameter(name, AnimatorParameterType::Float);
    return index >= 0 ? _values[static_cast<size_t>(index)] : 0;
}

int Animator::GetInteger(std::string_view name) const {
    const int index = FindParameter(name, AnimatorParameterType::Int);
    return index >= 0 ? static_cast<int>(_values[static_cast<size_t>(index)]) : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const int index = FindParameter(name, AnimatorParameterType::Bool);
    return index >= 0 && _values[static_cast<size_t>(index)] != 0;
}

// Only a negative state gives null; the layer and any other state index must already be valid, as
// they are not checked here.
const AnimatorController::CompiledState* Animator::StateOf(int layer, int state) const {
    if (state < 0) {
        return nullptr;
    }
    return &_boundTo->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

// How far the blend parameter lies between the two bounds: from 2 to 6, a value of 3 gives 0.25.
// Without a parameter or second clip it is 0, meaning the first clip alone. The state must not be
// -1.
float Animator::BlendWeight(int layer, int state) const {
    const AnimatorController::CompiledState* compiled = StateOf(layer, state);
    if (compiled->blendParameter < 0 || !compiled->source->blendClip) {
        return 0;
    }
    const AnimatorState& source = *compiled->source;
    return Clamp01(
        InverseLerp(source.blendFrom, source.blendTo, _values[static_cast<size_t>(compiled->blendParameter)]));
}

// The length follows the blend: clips of 1 s and 0.6 s at weight 0.25 give 0.9 s. The result is
// above zero, which Move relies on when dividing by it.
float Animator::StateLength(int layer, int state) const {
    const AnimatorState& source = *StateOf(layer, state)->source;
    const float first = source.clip ? source.clip->Length() : 0;
    const float length =
        source.blendClip ? LerpUnclamped(first, source.blendClip->Length(), BlendWeight(layer, state)) : first;
    return length > 0 ? length : EmptyStateLength;
}

// The parameter multiplies the authored speed. A negative product runs the state backwards, and
// FireEvents then queues nothing.
float Animator::StateSpeed(int layer, int state) const {
    const AnimatorController::CompiledState* compiled = StateOf(layer, state);
    const float multiplier =
        compiled->speedParameter >= 0 ? _values[static_cast<size_t>(compiled->speedParameter)] : 1.0f;
    return compiled->source->speed * multiplier;
}

AnimatorStateInfo Animator::InfoOf(int layer, const Playing& playing) const {
    AnimatorStateInfo info;
    info.layer = layer;
    if (playing.state < 0) {
        return info;
    }
    info.name = StateOf(layer, playing.state)->source->name;
    info.normalizedTime = playing.normalizedTime;
    info.length = StateLength(layer, playing.state);
    info.speed = StateSpeed(layer, playing.state);
    return info;
}

AnimatorStateInfo Animator::CurrentStateInfo(int layer) const {
    if (!Ready() || layer < 0 || layer >= LayerCount()) {
        return {};
    }
    return InfoOf(layer, _layers[static_cast<size_t>(layer)].current);
}

std::optional<AnimatorStateInfo> Animator::NextStateInfo(int layer) const {
    if (!IsInTransition(layer)) {
        return std::nullopt;
    }
    return InfoOf(layer, _layers[static_cast<size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return Ready() && layer >= 0 && layer < LayerCount() && _layers[static_cast<size_t>(layer)].next.state >= 0;
}

std::vector<const AnimationClip*> Animator::AnimationClips() const {
    return Ready() ? _boundTo->Clips() : std::vector<const AnimationClip*>{};
}

// Ends a running fade by leaving both of its states, then enters the new one. Naming the state
// already playing restarts it, with its exit and enter hooks called.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!Ready() || layer < 0 || layer >= LayerCount()) {
        Log::Warning("{} can't play {} on layer {}", ToString(), state, layer);
        return;
    }
    const auto& names = _boundTo->Layers()[static_cast<size_t>(layer)].byName;
    const auto found = names.find(state);
    if (found == names.end()) {
        Log::Warning("{} has no state {}", _boundTo->Name(), state);
        return;
    }
    LayerState& layerState = _layers[static_cast<size_t>(layer)];
    if (layerState.next.state >= 0) {
        Exit(layer, layerState.next);
        layerState.next.state = -1;
    }
    Exit(layer, layerState.current);
    // Stored before Enter, so that a hook asking for the current state gets the new one.
    layerState.current = {found->second, normalizedTime};
    Enter(layer, layerState.current);
}

void Animator::StartTransition(int layer, int state, float duration, float normalizedTime) {
    LayerState& layerState = _layers[static_cast<size_t>(layer)];
    if (layerState.next.state >= 0) {
        // A new fade starts from where the running one was going.
        Exit(layer, layerState.current);
        layerState.current = layerState.next;
        layerState.next.state = -1;
    }
    const Playing destination{state, normalizedTime};
    // No fade means an immediate switch. It also keeps fadeDuration above zero whenever a next
    // state is set, as WritePose divides by it.
    if (duration <= 0) {
        Exit(layer, layerState.current);
        layerState.current = destination;
        Enter(layer, layerState.current);
        return;
    }
    // The destination is entered when the fade begins, while the old state is left only when
    // Advance ends the fade; in between, both are playing.
    layerState.next = destination;
    layerState.fadeElapsed = 0;
    layerState.fadeDuration = duration;
    Enter(layer, layerState.next);
}

// All conditions must hold. An empty list passes, so a transition can depend on its exit time
// alone.
bool Animator::ConditionsHold(const AnimatorController::CompiledTransition& transition) const {
    using Test = AnimatorController::Test;
    for (const AnimatorController::Condition& condition : transition.conditions) {
        const float value = _values[static_cast<size_t>(condition.parameter)];
        bool holds = false;
        switch (condition.test) {
            case Test::If:
                holds = value != 0;
                break;
            case Test::IfNot:
                holds = value == 0;
                break;
            case Test::Greater:
                holds = value > condition.threshold;
                break;
            case Test::Less:
                holds = value < condition.threshold;
                break;
            case Test::GreaterOrEqual:
                holds = value >= condition.threshold;
                break;
            case Test::LessOrEqual:
                holds = value <= condition.threshold;
                break;
            case Test::Equals:
                holds = value == condition.threshold;
                break;
            case Test::NotEqual:
                holds = value != condition.threshold;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Called only for a transition being taken, so a trigger whose transition is held back by another
// condition or an exit time stays set for a later frame.
void Animator::ConsumeTriggers(const AnimatorController::CompiledTransition& transition) {
    for (const AnimatorController::Condition& condition : transition.conditions) {
        if (_boundTo->Parameters()[static_cast<size_t>(condition.parameter)].type == AnimatorParameterType::Trigger) {
            _values[static_cast<size_t>(condition.parameter)] = 0;
        }
    }
}

// Starts at most one transition, the first that passes, so the authored order is the priority.
// Layers share the parameters: a trigger used up by layer 0 is already unset when layer 1 is tried
// in the same frame.
bool Animator::TryTransitions(int layer) {
    const LayerState& layerState = _layers[static_cast<size_t>(layer)];
    const AnimatorController::CompiledLayer& compiled = _boundTo->Layers()[static_cast<size_t>(layer)];
    auto attempt = [&](const AnimatorController::CompiledTransition& transition, bool fromAnyState) {
        if (transition.to < 0) {
            return false;
        }
        // Without this test, a transition from any state whose bool stays true would restart its
        // own destination again and again.
        if (fromAnyState && !transition.source->canTransitionToSelf && transition.to == layerState.current.state) {
            return false;
        }
        // Compared with all plays done, not the part within the current loop: with an exit time of
        // 0.9, a state at 2.1 passes at once.
        if (transition.source->hasExitTime && layerState.current.normalizedTime < transition.source->exitTime) {
            return false;
        }
        if (!ConditionsHold(transition)) {
            return false;
        }
        // Reset before the transition starts, so that a trigger set again by an enter hook is
        // kept.
        ConsumeTriggers(transition);
        StartTransition(layer, transition.to, transition.source->duration);
        return true;
    };
    for (const auto& transition : compiled.anyState) {
        if (attempt(transition, true)) {
            return true;
        }
    }
    for (const auto& transition : compiled.states[static_cast<size_t>(layerState.current.state)].transitions) {
        if (attempt(transition, false)) {
            return true;
        }
    }
    return false;
}

// Progress is counted in plays and not wrapped: 0.5 s at speed 2 in a state of 4 s adds 0.25.
// LocalTime does the wrapping when the pose is sampled.
void Animator::Move(int layer, Playing& playing, float deltaTime) {
    const float length = StateLength(layer, playing.state);
    const float before = playing.normalizedTime;
    playing.normalizedTime += deltaTime * StateSpeed(layer, playing.state) / length;
    const AnimatorState& source = *StateOf(layer, playing.state)->source;
    // Only the heavier clip of a blend fires its events, so matching events in both, such as
    // footsteps, don't sound twice; at exactly 0.5 the second clip is chosen.
    const AnimationClip* clip = BlendWeight(layer, playing.state) < 0.5f ? source.clip.Get() : source.blendClip.Get();
    if (clip != nullptr && !clip->Events().empty()) {
        // Progress is scaled by the clip's own length, not the blended one, because event times
        // are authored in that clip's seconds.
        FireEvents(*clip, before * clip->Length(), playing.normalizedTime * clip->Length());
    }
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    const float length = clip.Length();
    if (to <= from || length <= 0) {
        return;
    }
    // Only the events added by this call are sorted below; those queued earlier by other states or
    // layers stay ahead of them.
    const size_t first = _pendingEvents.size();
    for (const ClipEvent& event : clip.Events()) {
        const float at = std::clamp(event.time, 0.0f, length);
        if (!clip.Loop()) {
            if ((from <= at && at < to) || (at >= length && from < length && to >= length)) {
                _pendingEvents.push_back({&clip, &event, at});
            }
            continue;
        }
        // The first occurrence at or after the start of the span. With length 1, an event at 0.25
        // and a span from 1.9 to 3.3, ceil(1.65) is 2, so the calls stand for 2.25 and 3.25. One
        // falling exactly on the end is left to the next span.
        double occurrence = at + std::ceil((from - at) / length) * length;
        for (int loops = 0; occurrence < to && loops < MaximumEventLoops; ++loops, occurrence += length) {
            _pendingEvents.push_back({&clip, &event, occurrence});
        }
    }
    // A long frame may pass several loops: the calls keep the order of the moments they stand for.
    std::sort(_pendingEvents.begin() + static_cast<std::ptrdiff_t>(first), _pendingEvents.end(),
              [](const PendingEvent& a, const PendingEvent& b) {
                  return a.at < b.at || (a.at == b.at && a.event < b.event);
              });
}

void Animator::CallPendingEvents() {
    // Called once the layers are done, so that an event may change the animator.
    std::vector<PendingEvent> events;
    // Swapping empties the member before the first call, so events queued by a called function
    // don't alter the vector being walked.
    events.swap(_pendingEvents);
    for (const PendingEvent& pending : events) {
        // A result of 0 is taken as no component answering. The warning is given once per function
        // name, through the same set that holds the parameter names already warned about.
        if (ComponentFunctions::Call(GetSceneObject(), pending.event->function, pending.event->argument) == 0 &&
            _warned.emplace(pending.event->function).second) {
            Log::Warning("clip {} of {} calls {}, which nothing on the object answers", pending.clip->ClipName(),
                         ToString(), pending.event->function);
        }
    }
}

void Animator::Enter(int layer, const Playing& playing) {
    CallBehaviours(layer, playing, &StateMachineBehaviour::OnStateEnter, "entering");
}

void Animator::Exit(int layer, const Playing& playing) {
    CallBehaviours(layer, playing, &StateMachineBehaviour::OnStateExit, "leaving");
}

void Animator::UpdateBehaviours(int layer, const Playing& playing) {
    CallBehaviours(layer, playing, &StateMachineBehaviour::OnStateUpdate, "in");
}

// A state of -1 is passed over, which lets Advance hand in a next state without testing it.
void Animator::CallBehaviours(int layer, const Playing& playing, BehaviourHook hook, const char* when) {
    if (playing.state < 0) {
        return;
    }
    // Taken once before the loop, so all behaviours in this round get the same information even if
    // one of them changes the state.
    const AnimatorStateInfo info = InfoOf(layer, playing);
    for (const auto& behaviour : StateOf(layer, playing.state)->source->behaviours) {
        try {
            (behaviour.get()->*hook)(*this, info);
        } catch (const std::exception& error) {
            Log::Error("{} {} of {}: {}", when, info.name, ToString(), error.what());
        }
    }
}

void Animator::Advance(float deltaTime) {
    if (!Ready()) {
        return;
    }
    // The speed scales fades as well as states: at speed 2, a fade of 0.4 s is over in 0.2 s.
    deltaTime *= _speed;
    for (int layer = 0; layer < LayerCount(); ++layer) {
        LayerState& layerState = _layers[static_cast<size_t>(layer)];
        if (layerState.next.state >= 0) {
            Move(layer, layerState.current, deltaTime);
            Move(layer, layerState.next, deltaTime);
            layerState.fadeElapsed += deltaTime;
            if (layerState.fadeElapsed >= layerState.fadeDuration) {
                // Only the old state gets a hook here, as the new one was entered when the fade
                // began. It carries on from the time it reached during the fade.
                Exit(layer, layerState.current);
                layerState.current = layerState.next;
                layerState.next.state = -1;
            }
        } else {
            Move(layer, layerState.current, deltaTime);
        }
        // Tested after the move, so exit times see this frame's progress, and after a fade has
        // ended, so another may start in the same frame. While a fade runs, no transition is
        // tried.
        if (layerState.next.state < 0) {
            TryTransitions(layer);
        }
    }
    // Written before the update hooks and events, so a state they change shows in the pose from
    // the next Advance on.
    WritePose();
    // Game code runs last, as it may change states, parameters or the controller itself.
    const AnimatorController* controller = _boundTo;
    // Stops when a hook has bound another controller, as the layers are then new ones that have
    // not been moved this frame.
    for (int layer = 0; layer < LayerCount() && _boundTo == controller; ++layer) {
        // Copies, because a hook may call Play or replace the controller, which changes the layers
        // underneath.
        const Playing current = _layers[static_cast<size_t>(layer)].current;
        const Playing next = _layers[static_cast<size_t>(layer)].next;
        UpdateBehaviours(layer, current);
        if (_boundTo == controller) {
            UpdateBehaviours(layer, next);
        }
    }
    CallPendingEvents();
}

void Animator::WritePose() {
    if (!_pose) {
        _pose = std::make_unique<Pose>(GetSceneObject());
    }
    auto sample = [this](int layer, const Playing& playing, float weight) {
        if (playing.state < 0 || weight <= 0) {
            return;
        }
        const AnimatorState& source = *StateOf(layer, playing.state)->source;
        const float blend = BlendWeight(layer, playing.state);
        if (source.clip) {
            // Both clips are sampled at the same share of their own length, which keeps them in
            // step: at 0.5, a clip of 1 s is read at 0.5 s and one of 0.6 s at 0.3 s.
            _pose->Sample(*source.clip, source.clip->LocalTime(playing.normalizedTime * source.clip->Length()),
                          weight * (1 - blend));
        }
        if (source.blendClip && blend > 0) {
            _pose->Sample(*source.blendClip,
                          source.blendClip->LocalTime(playing.normalizedTime * source.blendClip->Length()),
                          weight * blend);
        }
    };
    for (int layer = 0; layer < LayerCount(); ++layer) {
        const LayerState& layerState = _layers[static_cast<size_t>(layer)];
        // The share of the next state: 0.1 s into a fade of 0.4 s gives 0.25, leaving 0.75 for the
        // current one. Within a state the blend splits that again, so a blend of 0.25 gives the
        // next state's clips 0.1875 and 0.0625.
        const float fade = layerState.next.state >= 0 ? Clamp01(layerState.fadeElapsed / layerState.fadeDuration) : 0;
        _pose->Begin();
        sample(layer, layerState.current, 1 - fade);
        sample(layer, layerState.next, fade);
        // The first layer is applied in full whatever weight it was authored with; the others
        // follow in order with their own weights.
        _pose->Apply(layer == 0 ? 1 : _boundTo->Layers()[static_cast<size_t>(layer)].weight);
    }
}

}  // namespace rotfang
