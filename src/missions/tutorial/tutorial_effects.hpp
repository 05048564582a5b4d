#pragma once

#include "engine/animation/timeline.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <cstdint>

namespace rotfang {

class ImpulseSource;

/// The night of the third act, for as long as its script's control clip runs: a cold ambient light, a
/// dimmer sky and a player who breathes slowly, tired. The light comes back when the clip ends.
class TutorialAct3Controller : public Component, public TimeControlled {
public:
    static void Describe(Fields<TutorialAct3Controller>& fields);

    void OnControlTimeStart() override;
    void SetTime(double) override {}
    void OnControlTimeStop() override;

private:
    Color _ambientColor{0, 0, 1, 1};
    float _idleSpeed = 0.2f;
    /// The act's light: the ambient's strength while it runs.
    float _act3AmbientIntensity = 0.3f;
    Color _previousColor = Color::White;
    float _previousIntensity = 0;
    bool _isRunning = false;
};

/// The bounce of the ball the child plays with: heard only while the script says it should be.
class TutorialBallController : public Component {
public:
    static constexpr float Volume = 0.7f;

    static void Describe(Fields<TutorialBallController>& fields);

    /// Called by the ball's animation on each bounce.
    void PlayFx();
    void ThisHackIsUtterlyDisgusting() { _shouldPlay = true; }
    void ThisHackIsUtterlyDisgustingStop() { _shouldPlay = false; }

private:
    AssetRef<AudioClip> _bounnceAudioClip;
    bool _shouldPlay = false;
};

/// Shakes the camera when the script hits hard, and buzzes the phone when the player allows it.
class TutorialShakeController : public MonoSingleton<TutorialShakeController> {
public:
    static void Describe(Fields<TutorialShakeController>& fields);

    void Shake();

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    Ref<ImpulseSource> _impulseSource;
    float _shakeForce = 1;
    float _vibrateAmplitude = 0.25f;
    std::int64_t _vibrateDuration = 100;  ///< Milliseconds.
};

}  // namespace rotfang
