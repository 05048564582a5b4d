#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <string>
#include <vector>

namespace rotfang {

class Animator;
class AudioClip;
class CanvasGroup;
class Label;
class ParticleSystem;
class WeaponMetadata;

/// The gun store's doormat: the first body to step on it starts the store's scene, once.
class GunStoreCollider : public Component {
public:
    static void Describe(Fields<GunStoreCollider>& /*fields*/) {}

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};

/// The gun store: a shopkeeper cheers the player in under confetti, says his line in a speech bubble,
/// and hands over the store's weapon. The fighting interface and the stick are put away for the scene
/// and given back when the weapon's card is closed; the room is then done. It exists only while its
/// room is built.
///
///     GunStoreController: {shopkeepAnimator: Shopkeeper, triggerParticleSystem: Mat/Sparkles,
///                          confettiParticleSystems: [Confetti], chatText: Bubble/Text, chatCanvasGroup: Bubble,
///                          weapon: WeaponMetadata/Shotgun}
class GunStoreController : public MonoSingleton<GunStoreController> {
public:
    static void Describe(Fields<GunStoreController>& fields);

    void PlaySequence();
    /// The weapon the store hands over.
    const WeaponMetadata* GiveContentActualContent() const { return _weapon.Get(); }
    /// The letters of the speech stop circling.
    void StopTextAnimation();

    bool IsFinished() const { return _isFinished; }
    bool IsPlaying() const { return _isPlaying; }
    Event<> Finished;

protected:
    void InternalInit() override;
    void InternalOnDestroy() override;

private:
    Routine Sequence();
    Routine AnimateText();
    Routine WaitForClickAfterDelay(float delay);
    Routine FadeBubble(float to, float time);
    void OnWeaponUnlockDisplayClosed();
    /// Puts the weapon in the player's hands.
    void HandOver(const WeaponMetadata& weapon);
    static void SetControlsVisible(bool visible);

    Ref<Animator> _shopkeepAnimator;
    Ref<ParticleSystem> _triggerParticleSystem;
    std::vector<Ref<ParticleSystem>> _confettiParticleSystems;
    float _startSpeakWaitTime = 1;
    AssetRef<AudioClip> _cheerSfx;
    AssetRef<AudioClip> _confettiSfx;
    float _laughSfxVolume = 0.8f;  ///< The cheer's volume.
    float _confettiSfxVolume = 0.4f;
    Ref<Label> _chatText;
    Ref<CanvasGroup> _chatCanvasGroup;
    float _textEffectRadius = 5;
    float _textEffectDuration = 0.5f;  ///< Seconds for one circle of a letter.
    float _textClickDelayTime = 0.5f;
    std::string _talkText = "It's dangerous to go alone!\nTake this.";
    AssetRef<WeaponMetadata> _weapon;
    bool _isFinished = false;
    bool _isPlaying = false;
    RoutineId _textRoutine = 0;
    ListenerId _closedListener = 0;
};

}  // namespace rotfang
