/*
 * Starting looks up the volume's settings and keeps their intensity, SetTime overwrites it from
 * the curve, and stopping puts the kept value back. A null settings pointer means nothing is being
 * driven and turns the other two calls into no-ops.
 */
#include "mission_ui/cutscenes/chromatic_cutscene_controller.hpp"

#include "engine/content/value_kind_math.hpp"
#include "engine/core/log.hpp"
#include "engine/render/post_effects.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

void ChromaticCutsceneController::Describe(Fields<ChromaticCutsceneController>& fields) {
    fields.Add("animation", &ChromaticCutsceneController::_animation);
}

void ChromaticCutsceneController::OnControlTimeStart() {
    _volume = GetComponent<PostProcessVolume>();
    _chromaticAberration = _volume != nullptr ? _volume->ChromaticAberration() : nullptr;
    if (_chromaticAberration == nullptr) {
        Log::Error("{}", MissingSettingError);
        return;
    }
    _originalValue = _chromaticAberration->intensity;
}

void ChromaticCutsceneController::SetTime(double time) {
    if (_chromaticAberration != nullptr) {
        _chromaticAberration->intensity = _animation.Evaluate(static_cast<float>(time));
    }
}

void ChromaticCutsceneController::OnControlTimeStop() {
    _volume = nullptr;
    // `_originalValue` belongs to these settings only if the start found them.
    if (_chromaticAberration != nullptr) {
        _chromaticAberration->intensity = _originalValue;
    }
    _chromaticAberration = nullptr;
}

}  // namespace rotfang
