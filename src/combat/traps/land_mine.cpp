/*
 * Blinks a light until ActivationTrap reports the first step, then swaps the Blink routine for
 * Blast. Blast shows the warning, waits out the activation time, explodes and destroys the mine's
 * object. The light, its two components, the sound source and the effect provider may each be
 * absent; the mine then goes without that signal but still explodes.
 */
#include "combat/traps/land_mine.hpp"

#include "combat/damage/explosion_controller.hpp"
#include "combat/traps/game_fx_type.hpp"
#include "combat/traps/trap_effects.hpp"
#include "combat/units/layers.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "mission_ui/game_fx/base_game_effect.hpp"
#include "mission_ui/game_fx/game_fx_provider.hpp"
#include "toolkit/tweens/fast_tween.hpp"

namespace rotfang {

namespace {

/// The light's colour between blinks.
constexpr Color IdleLight{0.5f, 0.5f, 0.5f, 1};

}  // namespace

void LandMine::Describe(Fields<LandMine>& fields) {
    fields.Inherit<ActivationTrap>();
    fields.Add("activationTime", &LandMine::_activationTime);
    fields.Add("explosionRadius", &LandMine::_explosionRadius);
    fields.Add("damageFalloffRange", &LandMine::_damageFalloffRange);
    fields.Add("light", &LandMine::_light);
    fields.Add("activationFx", &LandMine::_activationFx);
    fields.Add("explosionAudioPack", &LandMine::_explosionAudioPack);
    fields.Add("flickerRandomOffset", &LandMine::_flickerRandomOffset);
    fields.Add("flickerTime", &LandMine::_flickerTime);
    fields.Add("flickerDelay", &LandMine::_flickerDelay);
    fields.Add("flickerColor", &LandMine::_flickerColor);
}

void LandMine::Awake() {
    if (_light) {
        _flasher = _light->GetComponent<ITimeIndication>();
        _flickeringRenderers = _light->GetComponent<IRendererTint>();
    }
}

void LandMine::Start() {
    StartRoutine(Blink());
}

// Empty on purpose: the base version would hit the stepping unit at once, before the blast hits it
// with the same _damage.
void LandMine::ApplyDamageOnUnit(BaseUnit& /*unit*/) {}

void LandMine::ActivateTrapInternal() {
    // Ends Blink, which would otherwise loop on and keep setting the light's colour during the
    // warning flash.
    StopAllRoutines();
    StartRoutine(Blast());
}

Routine LandMine::Blink() {
    // A random first wait keeps mines that start together from blinking in step.
    co_yield Seconds{SharedRandom().Range(0.0f, _flickerRandomOffset)};
    while (true) {
        // A pulse of 0 shows the idle colour and 1 the full flicker colour. With the defaults a
        // blink takes 0.1 seconds and the next follows after a pause of 1.
        co_yield FastTween::Pulsate(0, 1, _flickerTime, [this](float pulse) {
            if (_flickeringRenderers) {
                _flickeringRenderers->SetColor(Lerp(IdleLight, _flickerColor, pulse));
            }
        });
        co_yield Seconds{_flickerDelay};
    }
}

Routine LandMine::Blast() {
    // Taken once, so the warning, the blast, the damage and the sound share one point even if the
    // mine moves during the wait.
    const Vec3 position = GetTransform().Position();
    GameFxProvider* effects = GameFxProvider::Instance();
    if (BaseGameEffect* range =
            effects != nullptr ? effects->GetFxInstance(GameFxType::RangeWarningIndicator) : nullptr) {
        range->SetTime(_activationTime).Scale(_explosionRadius).Play(position + Vec3{0, WarningHeight, 0});
    }
    if (_activationFx) {
        _activationFx->Play();
    }
    // Both branches take the activation time, so a mine without a flasher still leaves the same
    // time to get away.
    if (_flasher) {
        co_yield _flasher->Flash(_activationTime);
    } else {
        co_yield Seconds{_activationTime};
    }

    if (BaseGameEffect* blast = effects != nullptr ? effects->GetFxInstance(GameFxType::Explosion) : nullptr) {
        blast->Scale(_explosionRadius).Play(position);
    }
    // With the default radius of 4 and falloff share of 0.5, the damage starts to fall off 2 units
    // from the centre.
    ExplosionController::Explode(position, _explosionRadius, _damage, Masks::AllUnits, false, nullptr, 0,
                                 _damageFalloffRange, DamageType::Regular);
    _explosionAudioPack.Play(position);
    // Comes last, as the steps above still use the mine's own fields.
    Destroy(GetSceneObject());
}

}  // namespace rotfang
