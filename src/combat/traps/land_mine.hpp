#pragma once

#include "combat/traps/activation_trap.hpp"
#include "data/sound/audio_clip_fx_pack.hpp"
#include "engine/core/math.hpp"

namespace rotfang {

class AudioSource;
class IRendererTint;
class ITimeIndication;

/// A mine that blinks while it waits. Stepped on, it arms, flashes for a second and blows up, hurting
/// every unit in reach, the one that stepped on it included.
class LandMine : public ActivationTrap {
public:
    /// The warning ring lies just above the floor, so that the floor does not hide it.
    static constexpr float WarningHeight = 0.1f;

    static void Describe(Fields<LandMine>& fields);

    void Awake() override;
    void Start() override;

protected:
    /// The mine hurts only through its blast.
    void ApplyDamageOnUnit(BaseUnit& unit) override;
    void ActivateTrapInternal() override;

private:
    Routine Blink();
    Routine Blast();

    float _activationTime = 1;  ///< Seconds from the step to the blast.
    float _explosionRadius = 4;
    float _damageFalloffRange = 0.5f;  ///< Where the falloff starts, as a share of the radius.
    Ref<SceneObject> _light;
    Ref<AudioSource> _activationFx;
    AudioClipFxPack _explosionAudioPack;
    float _flickerRandomOffset = 0.3f;
    float _flickerTime = 0.1f;
    float _flickerDelay = 1;
    Color _flickerColor = Color::Red;

    Ref<ITimeIndication> _flasher;
    Ref<IRendererTint> _flickeringRenderers;
};

}  // namespace rotfang
