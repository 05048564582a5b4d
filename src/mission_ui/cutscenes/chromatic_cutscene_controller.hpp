#pragma once

#include "engine/animation/timeline.hpp"
#include "engine/core/curve.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

struct ChromaticAberrationSettings;
class PostProcessVolume;

/// Drives the colour fringe of the post-processing volume on its object from a sequence's control clip:
/// the intensity follows `animation` over the clip's time and goes back to what it was when the clip ends.
///
///     ChromaticCutsceneController: {animation: [[0, 0], [0.15, 0.9], [0.8, 0]]}
class ChromaticCutsceneController final : public Component, public TimeControlled {
public:
    static constexpr const char* MissingSettingError = "No chromatic ab on volume!";

    static void Describe(Fields<ChromaticCutsceneController>& fields);

    void OnControlTimeStart() override;
    void SetTime(double time) override;
    void OnControlTimeStop() override;

    bool IsControlling() const { return _chromaticAberration != nullptr; }

private:
    Curve _animation = Curve::Constant(0);
    PostProcessVolume* _volume = nullptr;
    ChromaticAberrationSettings* _chromaticAberration = nullptr;
    float _originalValue = 0;
};

}  // namespace rotfang
