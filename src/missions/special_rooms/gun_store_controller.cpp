/*
 * Runs the store's scene once, from the first touch of the doormat to the closing of the weapon's
 * card. The doormat calls `PlaySequence`, which hides the controls and starts `Sequence`; that
 * routine plays confetti, cheer and speech in order, waits for two taps, equips the weapon and
 * shows its card. The scene ends outside the routine: the card's `Closed` event, or the routine
 * itself when there is no card to show, leads to `OnWeaponUnlockDisplayClosed`, which gives the
 * controls back and raises `Finished`. `_isPlaying` and `_isFinished` keep either end from running
 * twice.
 */
#include "missions/special_rooms/gun_store_controller.hpp"

#include "combat/units/layers.hpp"
#include "combat/units/player.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/input.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/interface/player_joystick.hpp"
#include "mission_ui/pickers/picker_button.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/sound/play_audio_request.hpp"
#include "toolkit/sound/sound_manager.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <cmath>
#include <numbers>

namespace rotfang {

namespace {

constexpr float EntranceFadeWait = 1;
constexpr float BubbleInTime = 0.5f;
constexpr float BubbleOutTime = 0.25f;

void PlayFlat(AudioClip* clip, float volume) {
    SoundManager* sound = SoundManager::Instance();
    if (clip == nullptr || sound == nullptr) {
        return;
    }
    PlayAudioRequest request(clip, volume, 1);
    sound->Play2DClip(request);
}

}  // namespace

void GunStoreCollider::Awake() {
    if (auto* collider = GetComponent<Collider>()) {
        collider->SetTrigger(true);
    }
    // The layer that meets the player's body and nothing of the room's.
    GetSceneObject().SetLayer(Layers::EnemyProjectiles);
}

void GunStoreCollider::OnTriggerEnter(Collider& /*other*/) {
    if (GunStoreController* store = GunStoreController::Instance()) {
        store->PlaySequence();
    }
    Destroy(*this);  // the scene plays once
}

void GunStoreController::Describe(Fields<GunStoreController>& fields) {
    fields.Inherit<MonoSingleton<GunStoreController>>();
    fields.Add("shopkeepAnimator", &GunStoreController::_shopkeepAnimator);
    fields.Add("triggerParticleSystem", &GunStoreController::_triggerParticleSystem);
    fields.Add("confettiParticleSystems", &GunStoreController::_confettiParticleSystems);
    fields.Bounded("startSpeakWaitTime", &GunStoreController::_startSpeakWaitTime, 0.0f, 30.0f);
    fields.Add("cheerSfx", &GunStoreController::_cheerSfx);
    fields.Add("confettiSfx", &GunStoreController::_confettiSfx);
    fields.Bounded("laughSfxVolume", &GunStoreController::_laughSfxVolume, 0.0f, 1.0f);
    fields.Bounded("confettiSfxVolume", &GunStoreController::_confettiSfxVolume, 0.0f, 1.0f);
    // The two bubble fields are required because the scene uses them without a null check; the
    // animator, particle systems and clips may be left out, and their steps are then skipped.
    fields.Required("chatText", &GunStoreController::_chatText);
    fields.Required("chatCanvasGroup", &GunStoreController::_chatCanvasGroup);
    fields.Add("textEffectRadius", &GunStoreController::_textEffectRadius);
    // `AnimateText` divides by this, so the range must stay above zero.
    fields.Bounded("textEffectDuration", &GunStoreController::_textEffectDuration, 0.05f, 10.0f);
    fields.Bounded("textClickDelayTime", &GunStoreController::_textClickDelayTime, 0.0f, 10.0f);
    fields.Add("talkText", &GunStoreController::_talkText);
    fields.Required("weapon", &GunStoreController::_weapon);
}

// The bubble starts both inactive and at alpha 0, so that when `PlaySequence` activates it nothing
// shows until `FadeBubble` raises the alpha.
void GunStoreController::InternalInit() {
    _chatCanvasGroup->SetAlpha(0);
    _chatCanvasGroup->GetSceneObject().SetActive(false);
    // If there is no display yet, `_closedListener` stays 0 and `Sequence` subscribes later.
    if (WeaponUnlockedDisplay* display = WeaponUnlockedDisplay::Instance()) {
        _closedListener = display->Closed.Add(this, &GunStoreController::OnWeaponUnlockDisplayClosed);
    }
}

void GunStoreController::InternalOnDestroy() {
    if (WeaponUnlockedDisplay* display = WeaponUnlockedDisplay::UnsafeInstance(); display != nullptr) {
        display->Closed.Remove(_closedListener);
    }
}

void GunStoreController::SetControlsVisible(bool visible) {
    if (GameUiController* root = GameUiController::UnsafeInstance()) {
        root->GetSceneObject().SetActive(visible);
    }
    PlayerJoystick::SetStickEnabled(visible);
}

// A second call does nothing, during the scene or after it. Each way out of `Sequence` has to end
// in `OnWeaponUnlockDisplayClosed`, the only place that gives back the controls hidden here.
void GunStoreController::PlaySequence() {
    if (_isPlaying || _isFinished) {
        return;
    }
    _isPlaying = true;
    _chatCanvasGroup->GetSceneObject().SetActive(true);
    SetControlsVisible(false);
    StartRoutine(Sequence());
}

Routine GunStoreController::Sequence() {
    if (ParticleSystem* entrance = _triggerParticleSystem.Get()) {
        entrance->Stop(true, ParticleStopBehaviour::StopEmitting);
    }
    co_yield Seconds{EntranceFadeWait};

    PlayFlat(_confettiSfx.Get(), _confettiSfxVolume);
    for (const Ref<ParticleSystem>& confetti : _confettiParticleSystems) {
        if (confetti) {
            confetti->Play(true);
        }
    }
    co_yield Seconds{_startSpeakWaitTime};

    PlayFlat(_cheerSfx.Get(), _laughSfxVolume);
    if (Animator* shopkeeper = _shopkeepAnimator.Get()) {
        shopkeeper->SetTrigger("Jump");
    }
    // Runs alongside this routine rather than being waited for: `AnimateText` loops without end,
    // so yielding on it would never come back.
    _textRoutine = StartRoutine(AnimateText());
    co_yield FadeBubble(1, BubbleInTime);
    co_yield WaitForClickAfterDelay(_textClickDelayTime);

    if (Animator* shopkeeper = _shopkeepAnimator.Get()) {
        shopkeeper->SetTrigger("Stop");
    }
    // The circling has to stop before the text changes, as `AnimateText` read its letter count
    // from the old text and would go on moving letters by it.
    StopTextAnimation();
    _chatText->SetText(_talkText);
    co_yield WaitForClickAfterDelay(_textClickDelayTime);
    co_yield FadeBubble(0, BubbleOutTime);

    const WeaponMetadata* weapon = GiveContentActualContent();
    WeaponUnlockedDisplay* display = WeaponUnlockedDisplay::Instance();
    // A failed hand-over is only logged: the card is still shown if there is one, and the scene
    // still finishes.
    if (weapon != nullptr) {
        HandOver(*weapon);
    }
    if (display != nullptr && weapon != nullptr) {
        if (_closedListener == 0) {
            _closedListener = display->Closed.Add(this, &GunStoreController::OnWeaponUnlockDisplayClosed);
        }
        display->ShowGainedWeapon(weapon->DisplayName(), WeaponPickerButton::WeaponSprite(*weapon));
    } else {
        // Without the card there is nothing to close; the scene ends here.
        Log::Error("The gun store has no weapon card to show");
        OnWeaponUnlockDisplayClosed();
    }
}

// Fades from the alpha the bubble has now. The tween holds its own `Ref` and tests it at each
// step, because the bubble can go away while the fade runs.
Routine GunStoreController::FadeBubble(float to, float time) {
    Ref<CanvasGroup> bubble = _chatCanvasGroup;
    co_yield FastTween::Tween(bubble->Alpha(), to, time, [bubble](float alpha) {
        if (bubble) {
            bubble->SetAlpha(alpha);
        }
    });
}

// The pointer is first read after the delay, which keeps a hasty tap from skipping the line.
Routine GunStoreController::WaitForClickAfterDelay(float delay) {
    co_yield Seconds{delay};
    while (!Input::Current().PointerDown()) {
        co_yield NextFrame{};
    }
    // The tap is this step's alone: the next wait starts looking from the next frame on.
    co_yield NextFrame{};
}

Routine GunStoreController::AnimateText() {
    const int count = _chatText->CharacterCount();
    const double start = GameTime().GameTime();
    while (true) {
        const double now = GameTime().GameTime() - start;
        for (int c = 0; c < count; ++c) {
            // The first letter starts its circle at 0 s, the last one second ahead, the rest evenly between.
            const double lead = count > 1 ? static_cast<double>(c) / (count - 1) : 0.0;
            // With a 0.5 s circle and 11 letters, letter 1 leads by 0.1 s, a fifth of a turn or 72
            // degrees, and the last letter by 1 s, two whole turns, so it moves in step with the
            // first.
            const double angle = 2 * std::numbers::pi * (now + lead) / _textEffectDuration;
            _chatText->SetCharacterOffset(
                c, Vec2(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))) * _textEffectRadius);
        }
        co_yield NextFrame{};
    }
}

// Can be called with no animation running: the id is 0 then and only the offsets are cleared.
void GunStoreController::StopTextAnimation() {
    if (_textRoutine != 0) {
        StopRoutine(_textRoutine);
        _textRoutine = 0;
    }
    _chatText->ClearCharacterOffsets();
}

void GunStoreController::HandOver(const WeaponMetadata& weapon) {
    Player* player = Player::Instance();
    Template* weaponTemplate = weapon.Weapon().Get();
    if (player == nullptr || weaponTemplate == nullptr) {
        Log::Error("The gun store can't hand {} over: no player or no weapon", weapon.DisplayName());
        return;
    }
    SceneObject& made =
        weaponTemplate->Instantiate(ContentSystem::Current().Assets(), {.scene = player->GetSceneObject().GetScene()});
    if (BaseWeapon* equipped = made.GetComponent<BaseWeapon>()) {
        player->Equip(*equipped, &weapon);
    } else {
        Log::Error("The weapon {} has no weapon on it", weapon.DisplayName());
        Destroy(made);
    }
}

// Subscribed from `InternalInit` on where possible, so a card closed before the scene starts is
// ignored through `_isPlaying`. Both flags change before `Finished` is raised, so a listener that
// asks `IsFinished` gets true; the listeners are then dropped, as the event comes once.
void GunStoreController::OnWeaponUnlockDisplayClosed() {
    if (_isFinished || !_isPlaying) {
        return;
    }
    _isFinished = true;
    _isPlaying = false;
    SetControlsVisible(true);
    SafeInvoke(Finished);
    Finished.Clear();
}

}  // namespace rotfang
