/*
 * Turns a weapon's shot and reload events into sounds. The base class's Awake subscribes to the
 * shots and then calls AwakeInternal, where a controller sizes its clip list and starts listening
 * for reloads. A starting reload draws fresh clips into that list, works out the one pitch that
 * fits them to the reload time, and hands copies to a ClipSequence routine that plays them in
 * turn. The routines hold a Ref to their controller, because it may be gone when a wait ends.
 */
#include "mission_ui/sound/weapon_sound_controllers.hpp"

#include "data/record/player_state_controller.hpp"
#include "data/record/settings_state.hpp"
#include "engine/audio/sound_random.hpp"
#include "toolkit/sound/one_shot_audio_source.hpp"
#include "toolkit/sound/sound_manager.hpp"

namespace rotfang {
namespace {

bool SoundEnabled() {
    return PlayerStateController::GetState().Settings().SoundEnable;
}

/// One clip of the list drawn evenly; null for an empty list.
AudioClip* DrawClip(const AudioClipList& clips) {
    // With no clips there is no valid index to draw.
    if (clips.empty()) {
        return nullptr;
    }
    return clips[static_cast<size_t>(SoundRandom().Range(0, static_cast<int>(clips.size())))].Get();
}

// Does nothing without a sound manager or a clip, so the result of DrawClip can be passed in
// unchecked.
void PlayAt(Vec3 position, AudioClip* clip, float volume, float pitch, AudioMixerGroup* mixer) {
    SoundManager* sounds = SoundManager::Instance();
    if (sounds == nullptr || clip == nullptr) {
        return;
    }
    PlayAudioRequest request(clip, position, volume, pitch, mixer, false, 0, 128);
    sounds->PlayClipAtPoint(request);
}

}  // namespace

// Playing at pitch p divides a clip's length by p, so the pitch is total length over time. Clips
// of 0.5, 1 and 0.5 seconds for a 1.6 second reload give 2 / 1.6 = 1.25, and Play then waits 0.4 +
// 0.8 + 0.4 = 1.6 seconds. A null clip counts as no length.
float ClipSequence::PitchToLast(const std::vector<AudioClip*>& clips, float time) {
    double length = 0;
    for (const AudioClip* clip : clips) {
        length += clip != nullptr ? clip->Length() : 0.0;
    }
    // A reload without time, or clips without length, has no pitch that fits; such a sequence stays quiet
    // rather than play at an endless or zero pitch.
    if (time <= 0 || length <= 0) {
        return 0;
    }
    return static_cast<float>(length / time);
}

// The clips are taken by value so that the routine keeps its own list across its waits, while the
// controller may redraw its list for the next reload.
Routine ClipSequence::Play(Ref<Component> owner, std::vector<AudioClip*> clips, float pitch, float volume,
                           AudioMixerGroup* mixer, bool checkEach) {
    // A pitch of 0 is PitchToLast's sign for no fit; stopping here also keeps the division below
    // from a zero divisor.
    if (pitch <= 0 || (!checkEach && !SoundEnabled())) {
        co_return;
    }
    for (AudioClip* clip : clips) {
        // Asked again before each clip, since the owner can be destroyed during the wait before
        // it.
        if (!owner) {
            co_return;
        }
        // Skipped without a wait, matching the zero length that PitchToLast gave it.
        if (clip == nullptr) {
            continue;
        }
        if (!checkEach || SoundEnabled()) {
            // The position is read afresh for each clip, so the sequence follows a moving weapon.
            PlayAt(owner->GetTransform().Position(), clip, volume, pitch, mixer);
        }
        co_yield Seconds{static_cast<float>(clip->Length()) / pitch};
    }
}

void ClipWeaponSoundController::Describe(Fields<ClipWeaponSoundController>& fields) {
    fields.Add("reloadSequence", &ClipWeaponSoundController::_reloadSequence);
    fields.Add("reloadMixer", &ClipWeaponSoundController::_reloadMixer);
    fields.Bounded("reloadSequenceVolume", &ClipWeaponSoundController::_reloadSequenceVolume, 0.0f, 1.0f);
}

void ClipWeaponSoundController::AwakeInternal(AmmoBasedWeapon& weapon) {
    // Without an authored sequence the controller ignores reloads, and Weapon() stays null.
    if (_reloadSequence.empty()) {
        return;
    }
    _weapon = weapon;
    // One slot per step, sized before the subscription because OnReloadStarted writes by index.
    _reloadClips.assign(_reloadSequence.size(), nullptr);
    weapon.ReloadStarted.Add(this, &ClipWeaponSoundController::OnReloadStarted);
}

// A step with no alternatives draws null and takes no time, so the remaining steps share the whole
// reload.
void ClipWeaponSoundController::OnReloadStarted(AmmoBasedWeapon& weapon) {
    for (size_t step = 0; step < _reloadSequence.size(); ++step) {
        _reloadClips[step] = DrawClip(_reloadSequence[step]);
    }
    _reloadPitch = ClipSequence::PitchToLast(_reloadClips, weapon.ReloadTime());
    StartRoutine(ClipSequence::Play(Ref<Component>(*this), _reloadClips, _reloadPitch, _reloadSequenceVolume,
                                    _reloadMixer.Get(), false));
}

void WeaponSoundController::Describe(Fields<WeaponSoundController>& fields) {
    fields.Inherit<ClipWeaponSoundController>();
    fields.Add("shotFxPack", &WeaponSoundController::_shotFxPack);
}

void WeaponSoundController::OnWeaponFired(AmmoBasedWeapon& weapon) {
    _shotFxPack.Play(weapon.FirePosition().Position());
}

void M1GarandSoundController::Describe(Fields<M1GarandSoundController>& fields) {
    fields.Inherit<WeaponSoundController>();
    fields.Add("lastShotPack", &M1GarandSoundController::_lastShotPack);
}

// The last-shot pack replaces the usual shot rather than adding to it, and it plays at this object
// instead of the fire position. A weapon whose Ammo() is 0 or less always gets the usual shot.
void M1GarandSoundController::OnWeaponFired(AmmoBasedWeapon& weapon) {
    // The shot is spent before its event: none left means this one emptied the clip.
    if (weapon.Ammo() > 0 && weapon.RemainingAmmo <= 0) {
        _lastShotPack.Play(GetTransform().Position());
        return;
    }
    WeaponSoundController::OnWeaponFired(weapon);
}

void PerBulletLoadSoundController::Describe(Fields<PerBulletLoadSoundController>& fields) {
    fields.Add("bulletLoadClips", &PerBulletLoadSoundController::_bulletLoadClips);
    fields.Add("cockClips", &PerBulletLoadSoundController::_cockClips);
    fields.Add("reloadMixer", &PerBulletLoadSoundController::_reloadMixer);
    fields.Add("shotFxPack", &PerBulletLoadSoundController::_shotFxPack);
    fields.Bounded("reloadSequenceVolume", &PerBulletLoadSoundController::_reloadSequenceVolume, 0.0f, 1.0f);
    fields.Add("playCockSoundAfterFire", &PerBulletLoadSoundController::_playCockSoundAfterFire);
    fields.Bounded("cockSoundWaitMultiplier", &PerBulletLoadSoundController::_cockSoundWaitMultiplier, 0.0f, 10.0f);
}

void PerBulletLoadSoundController::AwakeInternal(AmmoBasedWeapon& weapon) {
    // One slot per load plus a last one for the cock: an Ammo() of 6 gives 7 slots. A negative
    // count is taken as 0, so the cock's slot always exists and the subtraction in OnReloadStarted
    // cannot wrap below zero.
    _reloadClips.assign(static_cast<size_t>(std::max(weapon.Ammo(), 0)) + 1, nullptr);
    weapon.ReloadStarted.Add(this, &PerBulletLoadSoundController::OnReloadStarted);
}

void PerBulletLoadSoundController::OnReloadStarted(AmmoBasedWeapon& weapon) {
    // A whole clip's worth of loads, however many shots were left, and the cock last.
    const size_t loads = _reloadClips.size() - 1;
    for (size_t i = 0; i < loads; ++i) {
        _reloadClips[i] = DrawClip(_bulletLoadClips);
    }
    _reloadClips[loads] = DrawClip(_cockClips);
    // Six loads of 0.5 seconds and a cock of 0.6 make 3.6 seconds; for a 3 second reload the pitch
    // is 1.2.
    _reloadPitch = ClipSequence::PitchToLast(_reloadClips, weapon.ReloadTime());
    // Passing true lets a change of the sound setting take effect in the middle of a reload.
    StartRoutine(ClipSequence::Play(Ref<Component>(*this), _reloadClips, _reloadPitch, _reloadSequenceVolume,
                                    _reloadMixer.Get(), true));
}

void PerBulletLoadSoundController::OnWeaponFired(AmmoBasedWeapon& /*weapon*/) {
    if (!SoundEnabled()) {
        return;
    }
    const OneShotAudioSource* shot = _shotFxPack.Play(GetTransform().Position());
    // A shot the pack held back or could not play has no length to wait on, so it gets no cock either.
    const AudioSource* source = shot != nullptr ? shot->GetAudioSource() : nullptr;
    const AudioClip* clip = source != nullptr ? source->Clip() : nullptr;
    if (_playCockSoundAfterFire && clip != nullptr) {
        // The wait is a share of the shot clip's length: at the default 0.45, a 1 second shot is
        // followed by its cock after 0.45 seconds, over the shot's tail.
        StartRoutine(CockAfter(Ref<PerBulletLoadSoundController>(*this),
                               static_cast<float>(clip->Length()) * _cockSoundWaitMultiplier));
    }
}

// Static, with the controller held by Ref, so that nothing touches the controller after the wait
// unless it still exists.
Routine PerBulletLoadSoundController::CockAfter(Ref<PerBulletLoadSoundController> owner, float wait) {
    co_yield Seconds{wait};
    if (PerBulletLoadSoundController* self = owner.Get()) {
        PlayAt(self->GetTransform().Position(), DrawClip(self->_cockClips), self->_reloadSequenceVolume, 1, nullptr);
    }
}

}  // namespace rotfang
