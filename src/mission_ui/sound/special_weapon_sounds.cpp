#include "mission_ui/sound/special_weapon_sounds.hpp"

#include "combat/weapons/flame_thrower.hpp"
#include "combat/weapons/minigun.hpp"
#include "engine/audio/sound_random.hpp"
#include "toolkit/sound/one_shot_audio_source.hpp"

namespace rotfang {

void FlamethrowerSoundController::Describe(Fields<FlamethrowerSoundController>& fields) {
    fields.Inherit<WeaponSoundController>();
    fields.Bounded("fadeTime", &FlamethrowerSoundController::_fadeTime, 0.0f, 10.0f);
}

void FlamethrowerSoundController::AwakeInternal(AmmoBasedWeapon& weapon) {
    WeaponSoundController::AwakeInternal(weapon);
    if (auto* flamethrower = dynamic_cast<FlameThrower*>(&weapon)) {
        _flamethrower = *flamethrower;
        flamethrower->StoppedFiring.Add(this, &FlamethrowerSoundController::OnStoppedFiring);
    }
}

bool FlamethrowerSoundController::IsLooping() const {
    // The roar's source stays its own until it is faded out, unless the sound service took it back.
    const OneShotAudioSource* loop = _audioSourceLoop.Get();
    return loop != nullptr && loop->HandOutCount() == _loopHandOut && loop->GetSceneObject().ActiveSelf();
}

void FlamethrowerSoundController::OnWeaponFired(AmmoBasedWeapon& /*weapon*/) {
    if (IsLooping()) {
        return;
    }
    _audioSourceLoop = Ref<OneShotAudioSource>();
    if (OneShotAudioSource* loop = _shotFxPack.Play2D(0, true, _fadeTime, SoundRandom().Value())) {
        _audioSourceLoop = *loop;
        _loopHandOut = loop->HandOutCount();
    }
}

void FlamethrowerSoundController::OnStoppedFiring() {
    // Stopping a roar that never started, or whose source went to another sound, does nothing.
    if (IsLooping()) {
        _audioSourceLoop->FadeOut(_fadeTime);
    }
    _audioSourceLoop = Ref<OneShotAudioSource>();
}

void MinigunSoundController::Describe(Fields<MinigunSoundController>& fields) {
    fields.Inherit<WeaponSoundController>();
    fields.Add("spinStart", &MinigunSoundController::_spinStart);
    fields.Add("spinLoop", &MinigunSoundController::_spinLoop);
    fields.Add("spinStop", &MinigunSoundController::_spinStop);
}

void MinigunSoundController::AwakeInternal(AmmoBasedWeapon& weapon) {
    WeaponSoundController::AwakeInternal(weapon);
    if (auto* minigun = dynamic_cast<Minigun*>(&weapon)) {
        _minigun = *minigun;
        minigun->SpinSpeedRatioModified.Add(this, &MinigunSoundController::OnSpinChanged);
    }
}

void MinigunSoundController::Switch(MinigunSoundType type, const AudioClipFxPack& pack, float targetTime) {
    // A spin sound that already ended went back to its pool, and its source may be playing another sound
    // by now: only a source still on the hand-out that played this one is cut.
    if (OneShotAudioSource* current = _currentFx.Get();
        current != nullptr && current->HandOutCount() == _currentFxHandOut && current->GetSceneObject().ActiveSelf()) {
        current->Recycle();
    }
    _currentFx = Ref<OneShotAudioSource>();
    if (OneShotAudioSource* played = pack.Play(GetTransform().Position(), targetTime)) {
        _currentFx = *played;
        _currentFxHandOut = played->HandOutCount();
    }
    _currentSoundType = type;
}

void MinigunSoundController::OnSpinChanged(float previousSeconds, float newSeconds) {
    const Minigun* minigun = _minigun.Get();
    if (minigun == nullptr) {
        return;
    }
    const float warmUp = minigun->WarmUpTime();
    // A gun without a warm-up is always at full speed.
    const float ratio = warmUp > 0 ? newSeconds / warmUp : 1.0f;
    if (newSeconds > previousSeconds && _currentSoundType != MinigunSoundType::Warmup) {
        Switch(MinigunSoundType::Warmup, _spinStart, warmUp);
    } else if (ratio >= 1 && _currentSoundType != MinigunSoundType::Loop) {
        Switch(MinigunSoundType::Loop, _spinLoop, 0);
    } else if (newSeconds < previousSeconds && _currentSoundType != MinigunSoundType::Cooldown) {
        Switch(MinigunSoundType::Cooldown, _spinStop, 0);
    }
}

}  // namespace rotfang
