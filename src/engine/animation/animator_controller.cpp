#include "engine/animation/animator_controller.hpp"

#include "engine/core/log.hpp"

#include <charconv>

namespace rotfang {

void AnimatorParameter::Describe(Fields<AnimatorParameter>& fields) {
    fields.Required("name", &AnimatorParameter::name);
    fields.Add("type", &AnimatorParameter::type);
    fields.Add("initial", &AnimatorParameter::initial);
}

void AnimatorTransition::Describe(Fields<AnimatorTransition>& fields) {
    fields.Required("to", &AnimatorTransition::to);
    fields.Add("when", &AnimatorTransition::when);
    fields.Add("hasExitTime", &AnimatorTransition::hasExitTime);
    fields.Add("exitTime", &AnimatorTransition::exitTime);
    fields.Add("duration", &AnimatorTransition::duration);
    fields.Add("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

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

void AnimatorController::Describe(Fields<AnimatorController>& fields) {
    fields.Add("parameters", &AnimatorController::_parameters);
    fields.Add("defaultState", &AnimatorController::_defaultState);
    fields.Add("states", &AnimatorController::_states);
    fields.Add("anyState", &AnimatorController::_anyState);
    fields.Add("layers", &AnimatorController::_layers);
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::vector<AnimatorController::CompiledLayer>& AnimatorController::Layers() const {
    if (!_isCompiled) {
        _isCompiled = true;
        Compile();
    }
    return _compiled;
}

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

void AnimatorController::Compile() const {
    if (!_states.empty()) {
        CompileLayer("Base", 1, _defaultState, _states, _anyState);
    }
    for (const AnimatorLayer& layer : _layers) {
        CompileLayer(layer.name, layer.weight, layer.defaultState, layer.states, layer.anyState);
    }
    if (_compiled.empty()) {
        Log::Error("{} has no states", Name());
    }
}

void AnimatorController::CompileLayer(const std::string& name, float weight, const std::string& defaultState,
                                      const std::vector<AnimatorState>& states,
                                      const std::vector<AnimatorTransition>& anyState) const {
    if (states.empty()) {
        Log::Error("{}: layer {} has no states", Name(), name);
        return;
    }
    CompiledLayer& layer = _compiled.emplace_back();
    layer.name = name;
    layer.weight = weight;
    for (const AnimatorState& state : states) {
        if (!layer.byName.emplace(state.name, static_cast<int>(layer.states.size())).second) {
            Log::Error("{}: layer {} has two states named {}", Name(), name, state.name);
        }
        CompiledState& compiled = layer.states.emplace_back();
        compiled.source = &state;
        auto floatParameter = [&](const std::string& parameter, const char* role) {
            if (parameter.empty()) {
                return -1;
            }
            const int index = ParameterIndex(parameter);
            if (index < 0 || _parameters[static_cast<size_t>(index)].type != AnimatorParameterType::Float) {
                Log::Error("{}: the {} of state {} is '{}', which is no float parameter", Name(), role, state.name,
                           parameter);
                return -1;
            }
            return index;
        };
        compiled.blendParameter = floatParameter(state.blendParameter, "blend parameter");
        compiled.speedParameter = floatParameter(state.speedParameter, "speed parameter");
    }
    if (!defaultState.empty()) {
        const auto found = layer.byName.find(defaultState);
        if (found == layer.byName.end()) {
            Log::Error("{}: layer {} has no default state {}", Name(), name, defaultState);
        } else {
            layer.defaultState = found->second;
        }
    }
    for (size_t i = 0; i < states.size(); ++i) {
        for (const AnimatorTransition& transition : states[i].transitions) {
            layer.states[i].transitions.push_back(CompileTransition(transition, layer, states[i].name));
        }
    }
    for (const AnimatorTransition& transition : anyState) {
        layer.anyState.push_back(CompileTransition(transition, layer, "any state"));
    }
}

AnimatorController::CompiledTransition AnimatorController::CompileTransition(const AnimatorTransition& transition,
                                                                             const CompiledLayer& layer,
                                                                             const std::string& where) const {
    CompiledTransition compiled;
    compiled.source = &transition;
    if (const auto found = layer.byName.find(transition.to); found != layer.byName.end()) {
        compiled.to = found->second;
    } else {
        Log::Error("{}: a transition from {} leads to no state '{}'", Name(), where, transition.to);
    }
    static constexpr std::pair<std::string_view, Test> Operators[] = {
        {">=", Test::GreaterOrEqual}, {"<=", Test::LessOrEqual}, {"==", Test::Equals},
        {"!=", Test::NotEqual},       {">", Test::Greater},      {"<", Test::Less}};
    for (const std::string& text : transition.when) {
        Condition condition;
        std::string name = text;
        for (const auto& [symbol, test] : Operators) {
            const size_t at = text.find(symbol);
            if (at == std::string::npos) {
                continue;
            }
            name = text.substr(0, at);
            std::string number = text.substr(at + symbol.size());
            std::erase(number, ' ');
            const auto result = std::from_chars(number.data(), number.data() + number.size(), condition.threshold);
            if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
                Log::Error("{}: condition '{}' from {} compares with no number", Name(), text, where);
            }
            condition.test = test;
            break;
        }
        std::erase(name, ' ');
        if (!name.empty() && name[0] == '!') {
            condition.test = Test::IfNot;
            name.erase(0, 1);
        }
        condition.parameter = ParameterIndex(name);
        if (condition.parameter < 0) {
            Log::Error("{}: condition '{}' from {} names no parameter", Name(), text, where);
            compiled.to = -1;  // a transition with a broken condition never runs
            continue;
        }
        const AnimatorParameterType type = _parameters[static_cast<size_t>(condition.parameter)].type;
        const bool isFlag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        if (isFlag != (condition.test == Test::If || condition.test == Test::IfNot)) {
            Log::Error("{}: condition '{}' from {} does not suit a {} parameter", Name(), text, where, EnumName(type));
            compiled.to = -1;
            continue;
        }
        compiled.conditions.push_back(condition);
    }
    return compiled;
}

}  // namespace rotfang
