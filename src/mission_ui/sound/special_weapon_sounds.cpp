#include "mission_ui/sound/special_weapon_sounds.hpp"

#include "combat/weapons/flame_thrower.hpp"
#include "combat/weapons/minigun.hpp"
#include "engine/core/random.hpp"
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

void FlamethrowerSoundController::OnWeaponFired(AmmoBasedWeapon& /*weapon*/) {
    if (_audioSourceLoop.Get() != nullptr) {
        return;
    }
    if (OneShotAudioSource* loop = _shotFxPack.Play2D(0, true, _fadeTime, SharedRandom().Value())) {
        _audioSourceLoop = *loop;
    }
}

void FlamethrowerSoundController::OnStoppedFiring() {
    // Stopping a roar that never started does nothing.
    if (OneShotAudioSource* loop = _audioSourceLoop.Get()) {
        _audioSourceLoop = Ref<OneShotAudioSource>();
        loop->FadeOut(_fadeTime);
    }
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
    if (OneShotAudioSource* current = _currentFx.Get()) {
        _currentFx = Ref<OneShotAudioSource>();
        current->Recycle();
    }
    if (OneShotAudioSource* played = pack.Play(GetTransform().Position(), targetTime)) {
        _currentFx = *played;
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
