/*
 * Turns the authored state machine, whose states and parameters refer to each other by name, into
 * compiled layers that use indices. `Layers`, on first use, and `CheckLoaded`, with the document
 * at hand, both run `Compile`, which works through `CompileLayer` and `CompileTransition`. The
 * result is cached in mutable members, so these const calls write to it. Compiled entries point
 * back into the authored states and transitions, which have to stay where they are while the cache
 * is in use. A fault doesn't end the pass: the broken reference keeps its default index and the
 * rest is still resolved.
 */
#include "engine/animation/animator_controller.hpp"

#include "engine/content/nearest_name.hpp"
#include "engine/core/log.hpp"

#include <charconv>

namespace rotfang {

void AnimatorParameter::Describe(Fields<AnimatorParameter>& fields) {
    fields.Required("name", &AnimatorParameter::name);
    fields.Add("type", &AnimatorParameter::type);
    fields.Add("initial", &AnimatorParameter::initial);
}

// `CompileTransition` looks up `to` and `when` again to place its faults, so a renamed key has to
// change there too.
void AnimatorTransition::Describe(Fields<AnimatorTransition>& fields) {
    fields.Required("to", &AnimatorTransition::to);
    fields.Add("when", &AnimatorTransition::when);
    fields.Add("hasExitTime", &AnimatorTransition::hasExitTime);
    fields.Add("exitTime", &AnimatorTransition::exitTime);
    fields.Add("duration", &AnimatorTransition::duration);
    fields.Add("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

// `name`, `blendParameter`, `speedParameter` and `transitions` are also lookup keys in
// `CompileLayer`; renamed only here, their faults would lose their place in the file.
void AnimatorState::Describe(Fields<AnimatorState>& fields) {
    fields.Required("name", &AnimatorState::name);
    fields.Add("clip", &AnimatorState::clip);
    fields.Add("blendClip", &AnimatorState::blendClip);
    fields.Add("blendParameter", &AnimatorState::blendParameter);
    fields.Add("blendFrom", &AnimatorState::blendFrom);
    fields.Add("blendTo", &AnimatorState::blendTo);
    fields.Add("speed", &AnimatorState::speed);
    fields.Add("speedParameter", &AnimatorState::speedParameter);
    fields.Add("transitions", &AnimatorState::transitions);
    fields.Add("behaviours", &AnimatorState::behaviours);
}

void AnimatorLayer::Describe(Fields<AnimatorLayer>& fields) {
    fields.Required("name", &AnimatorLayer::name);
    fields.Add("weight", &AnimatorLayer::weight);
    fields.Add("defaultState", &AnimatorLayer::defaultState);
    fields.Required("states", &AnimatorLayer::states);
    fields.Add("anyState", &AnimatorLayer::anyState);
}

// Nothing is marked required, since the states may stand at the top, under `layers` or in both;
// `Compile` reports a controller that ends up without a layer.
void AnimatorController::Describe(Fields<AnimatorController>& fields) {
    fields.Add("parameters", &AnimatorController::_parameters);
    fields.Add("defaultState", &AnimatorController::_defaultState);
    fields.Add("states", &AnimatorController::_states);
    fields.Add("anyState", &AnimatorController::_anyState);
    fields.Add("layers", &AnimatorController::_layers);
}

// Looks for an exact match from the front, so of two parameters with one name the first wins.
// Compiled conditions store the index, which ties them to the order of `_parameters`.
int AnimatorController::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// `found` keeps faults in the order they were met, so its front is the first one; it stays empty
// when they go to the log.
struct AnimatorController::Faults {
    const std::string& name;
    bool isLoading = false;
    std::vector<ContentError> found;

    // `at` may be null, when there is no document or the key isn't written in it; the error then
    // carries a default mark.
    void Add(const Node* at, std::string message) {
        if (isLoading) {
            found.emplace_back(at != nullptr ? at->GetMark() : Mark{}, std::move(message), true);
        } else {
            Log::Error("{}: {}", name, message);
        }
    }
};

namespace {

// Passes null through, as `Item` does, so lookups can be chained without checks: with no document
// the whole chain is null.
const Node* Child(const Node* node, std::string_view key) {
    return node != nullptr && node->IsMapping() ? node->Find(key) : nullptr;
}

// The index comes from the authored vector, so it is checked against the length of the node.
const Node* Item(const Node* node, size_t index) {
    return node != nullptr && node->IsSequence() && index < node->Items().size() ? &node->Items()[index] : nullptr;
}

}  // namespace

// The reference is good until `Compile` runs again, which empties and refills the vector.
const std::vector<AnimatorController::CompiledLayer>& AnimatorController::Layers() const {
    if (!_isCompiled) {
        Faults faults{Name(), false, {}};
        Compile(nullptr, faults);
    }
    return _compiled;
}

// Compiles anew even if a result is cached, and finishes the pass before it throws. The throw
// copies the error, so it outlives `faults`.
void AnimatorController::CheckLoaded(const Node& document) const {
    Faults faults{Name(), true, {}};
    Compile(&document, faults);
    if (!faults.found.empty()) {
        throw faults.found.front();
    }
}

// May trigger the first compile through `Layers`. Searching the result for duplicates keeps the
// written order, which a set of pointers would lose.
std::vector<const AnimationClip*> AnimatorController::Clips() const {
    std::vector<const AnimationClip*> clips;
    auto add = [&clips](const AnimationClip* clip) {
        if (clip != nullptr && std::ranges::find(clips, clip) == clips.end()) {
            clips.push_back(clip);
        }
    };
    for (const CompiledLayer& layer : Layers()) {
        for (const CompiledState& state : layer.states) {
            add(state.source->clip.Get());
            add(state.source->blendClip.Get());
        }
    }
    return clips;
}

void AnimatorController::Compile(const Node* document, Faults& faults) const {
    _compiled.clear();
    // Set whether or not faults turn up; otherwise every call of `Layers` would compile and log
    // them again.
    _isCompiled = true;
    if (!_states.empty()) {
        // The keys of this layer sit at the root of the file, so the document itself serves as its
        // node. It is added first, which puts it below the others.
        CompileLayer("Base", 1, _defaultState, _states, _anyState, document, faults);
    }
    for (size_t i = 0; i < _layers.size(); ++i) {
        const AnimatorLayer& layer = _layers[i];
        CompileLayer(layer.name, layer.weight, layer.defaultState, layer.states, layer.anyState,
                     Item(Child(document, "layers"), i), faults);
    }
    // Layers without states add no entry, so this also catches a controller whose layers are all
    // empty.
    if (_compiled.empty()) {
        faults.Add(document, "an animator controller needs states");
    }
}

// Registers all states before it resolves any transition, because a transition may lead to a state
// written further down.
void AnimatorController::CompileLayer(const std::string& name, float weight, const std::string& defaultState,
                                      const std::vector<AnimatorState>& states,
                                      const std::vector<AnimatorTransition>& anyState, const Node* layerNode,
                                      Faults& faults) const {
    // Leaving before an entry is added means that each compiled layer has at least one state, so
    // index 0 is valid. It also means that positions in `_compiled` can differ from those in
    // `_layers`.
    if (states.empty()) {
        faults.Add(layerNode, fmt::format("layer {} has no states", name));
        return;
    }
    // This reference into the vector holds because nothing below adds another layer.
    CompiledLayer& layer = _compiled.emplace_back();
    layer.name = name;
    layer.weight = weight;
    std::vector<std::string> names;
    const Node* stateNodes = Child(layerNode, "states");
    for (size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& state = states[i];
        const Node* stateNode = Item(stateNodes, i);
        // `emplace` keeps the first of two equal names. The second state is still added, so that
        // `layer.states[i]` goes on matching `states[i]` for the transition loop, but no name
        // leads to it.
        if (!layer.byName.emplace(state.name, static_cast<int>(layer.states.size())).second) {
            faults.Add(Child(stateNode, "name"), fmt::format("layer {} has two states named {}", name, state.name));
        }
        names.push_back(state.name);
        CompiledState& compiled = layer.states.emplace_back();
        compiled.source = &state;
        // An empty name means the feature isn't used and gives -1 silently; an unknown parameter
        // or one of another type gives -1 with a fault.
        auto floatParameter = [&](const std::string& parameter, const char* key) {
            if (parameter.empty()) {
                return -1;
            }
            const int index = ParameterIndex(parameter);
            if (index < 0 || _parameters[static_cast<size_t>(index)].type != AnimatorParameterType::Float) {
                faults.Add(Child(stateNode, key), fmt::format("the {} of state {} is '{}', which is no float parameter",
                                                              key, state.name, parameter));
                return -1;
            }
            return index;
        };
        compiled.blendParameter = floatParameter(state.blendParameter, "blendParameter");
        compiled.speedParameter = floatParameter(state.speedParameter, "speedParameter");
    }
    // An empty or unknown name leaves the index at 0, the first state written.
    if (!defaultState.empty()) {
        const auto found = layer.byName.find(defaultState);
        if (found == layer.byName.end()) {
            faults.Add(Child(layerNode, "defaultState"), fmt::format("layer {} has no state '{}'{}", name, defaultState,
                                                                     DidYouMean(defaultState, names)));
        } else {
            layer.defaultState = found->second;
        }
    }
    for (size_t i = 0; i < states.size(); ++i) {
        const Node* transitions = Child(Item(stateNodes, i), "transitions");
        for (size_t j = 0; j < states[i].transitions.size(); ++j) {
            layer.states[i].transitions.push_back(
                CompileTransition(states[i].transitions[j], layer, states[i].name, Item(transitions, j), faults));
        }
    }
    const Node* anyNodes = Child(layerNode, "anyState");
    for (size_t j = 0; j < anyState.size(); ++j) {
        layer.anyState.push_back(CompileTransition(anyState[j], layer, "any state", Item(anyNodes, j), faults));
    }
}

// `to` starts at -1 and is set only when the target is found; a bad condition puts it back. The
// remaining conditions are still checked, so that their faults are reported too.
AnimatorController::CompiledTransition AnimatorController::CompileTransition(const AnimatorTransition& transition,
                                                                             const CompiledLayer& layer,
                                                                             const std::string& where, const Node* node,
                                                                             Faults& faults) const {
    CompiledTransition compiled;
    compiled.source = &transition;
    if (const auto found = layer.byName.find(transition.to); found != layer.byName.end()) {
        compiled.to = found->second;
    } else {
        std::vector<std::string> names;
        names.reserve(layer.byName.size());
        for (const auto& [name, index] : layer.byName) {
            names.push_back(name);
        }
        faults.Add(Child(node, "to"), fmt::format("a transition from {} leads to no state '{}'{}", where, transition.to,
                                                  DidYouMean(transition.to, names)));
    }
    std::vector<std::string> parameterNames;
    parameterNames.reserve(_parameters.size());
    for (const AnimatorParameter& parameter : _parameters) {
        parameterNames.push_back(parameter.name);
    }
    // The search stops at the first symbol found, so the longer ones have to come first: with `>`
    // ahead, 'Speed >= 2' would be split there and leave '= 2' as its number.
    static constexpr std::pair<std::string_view, Test> Operators[] = {
        {">=", Test::GreaterOrEqual}, {"<=", Test::LessOrEqual}, {"==", Test::Equals},
        {"!=", Test::NotEqual},       {">", Test::Greater},      {"<", Test::Less}};
    const Node* conditions = Child(node, "when");
    for (size_t c = 0; c < transition.when.size(); ++c) {
        const std::string& text = transition.when[c];
        const Node* at = Item(conditions, c);
        Condition condition;
        // With no operator in the text, all of it is the name and the test stays `If`.
        std::string name = text;
        for (const auto& [symbol, test] : Operators) {
            const size_t position = text.find(symbol);
            if (position == std::string::npos) {
                continue;
            }
            name = text.substr(0, position);
            std::string number = text.substr(position + symbol.size());
            // `from_chars` doesn't skip leading spaces. 'Movement > 0.1' splits into 'Movement '
            // and ' 0.1'; the name loses its space further down.
            std::erase(number, ' ');
            const auto result = std::from_chars(number.data(), number.data() + number.size(), condition.threshold);
            // Comparing the end pointer rejects trailing text: '3x' would otherwise pass as 3.
            if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
                faults.Add(at, fmt::format("condition '{}' from {} compares with no number", text, where));
                compiled.to = -1;
            }
            condition.test = test;
            break;
        }
        std::erase(name, ' ');
        // '!IsAlive' contains none of the operators, since `!=` needs both characters, so it
        // arrives whole and becomes `IfNot` on 'IsAlive'.
        if (!name.empty() && name[0] == '!') {
            condition.test = Test::IfNot;
            name.erase(0, 1);
        }
        condition.parameter = ParameterIndex(name);
        if (condition.parameter < 0) {
            faults.Add(at, fmt::format("condition '{}' from {} names no parameter '{}'{}", text, where, name,
                                       DidYouMean(name, parameterNames)));
            compiled.to = -1;  // a transition with a broken condition never runs
            continue;
        }
        const AnimatorParameterType type = _parameters[static_cast<size_t>(condition.parameter)].type;
        const bool isFlag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        // Flags go with `If` and `IfNot`, numbers with comparisons. A bare 'Speed' on a float
        // compares false with true, 'Attack > 1' on a trigger true with false, and both are
        // faults.
        if (isFlag != (condition.test == Test::If || condition.test == Test::IfNot)) {
            faults.Add(at, fmt::format("condition '{}' from {} does not suit a {} parameter{}", text, where,
                                       EnumName(type), isFlag ? "" : ": compare it, as in 'Speed > 0.5'"));
            compiled.to = -1;
            continue;
        }
        compiled.conditions.push_back(condition);
    }
    return compiled;
}

}  // namespace rotfang
