/*
 * Carries a boss room from its entrance sequence to the fight. TryStartCutscene hides the mission
 * and returns the fight's promise; Update turns presses into taps, and EndCutscene, reached by
 * taps or Skip, brings the mission back and resolves that promise. The sequence has a promise of
 * its own, which merely leads to OnReady and the prompt for the last tap. A separate banner
 * component pulses its image between two colours.
 */
#include "mission_ui/cutscenes/boss_cutscene_controller.hpp"

#include "combat/units/base_unit.hpp"
#include "combat/units/player_camera_controller.hpp"
#include "combat/units/player_marker.hpp"
#include "engine/animation/animatable.hpp"
#include "engine/animation/timeline_player.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/content/value_kind_ref.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_system.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "missions/rooms/room_instance.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <fmt/format.h>

namespace rotfang {

namespace {

constexpr float HintFadeInTime = 0.5f;
constexpr float TextFadeOutTime = 0.25f;
constexpr float FightTextFadeTime = 0.25f;

}  // namespace

void BossCutsceneInstance::Describe(Fields<BossCutsceneInstance>& fields) {
    fields.Required("director", &BossCutsceneInstance::_director);
    fields.Add("roar", &BossCutsceneInstance::_roar);
}

void BossCutsceneInstance::ExposeSequenceSignals() {
    ComponentFunctions::Expose("OnFinishedAnimation", &BossCutsceneInstance::OnFinishedAnimation);
    ComponentFunctions::Expose("Roar", &BossCutsceneInstance::Roar);
}

void BossCutsceneInstance::Roar() {
    _roar.Play2D();
}

// The promise stays set after the sequence ends, so HasPlayed remains true and a second call gets
// none.
std::optional<Promise<>> BossCutsceneInstance::Play() {
    if (_promise) {
        return std::nullopt;
    }
    // Made before the director plays, so that a finish signal finds a promise to resolve.
    _promise = Promise<>();
    GetSceneObject().SetActive(true);
    _director->Play();
    return _promise;
}

void BossCutsceneInstance::OnFinishedAnimation() {
    // A signal that comes before Play, or a second time, is ignored.
    if (_promise && _promise->IsPending()) {
        _promise->Resolve();
    }
}

// Leaves a pending promise unresolved: on a skip OnReady has no part, and EndCutscene resolves the
// fight's promise itself.
void BossCutsceneInstance::Stop() {
    if (TimelinePlayer* director = _director.Get()) {
        director->Stop();
    }
    Destroy(GetSceneObject());
}

void BossCutsceneController::Describe(Fields<BossCutsceneController>& fields) {
    fields.Inherit<MonoSingleton<BossCutsceneController>>();
    fields.Required("skipText", &BossCutsceneController::_skipText);
    fields.Add("tapsToSkip", &BossCutsceneController::_tapsToSkip);
    fields.Add("tapInputLock", &BossCutsceneController::_tapInputLock);
    fields.Add("tapCountResetTime", &BossCutsceneController::_tapCountResetTime);
    fields.Add("audioFadeTime", &BossCutsceneController::_audioFadeTime);
    fields.Add("regularSnapshot", &BossCutsceneController::_regularSnapshot);
    fields.Add("cutsceneSnapshot", &BossCutsceneController::_cutsceneSnapshot);
}

void BossCutsceneController::InternalInit() {
    _listening = false;
    if (Label* text = _skipText.Get()) {
        text->GetSceneObject().SetActive(false);
    }
}

std::optional<Promise<>> BossCutsceneController::TryStartCutscene(RoomInstance& room) {
    _listening = false;
    // Once a boss has entered, the controller is off for the rest of the mission and could count no tap:
    // a boss room built again (the developers' jump from the last room) starts straight into its fight.
    if (!GetSceneObject().ActiveInHierarchy()) {
        return std::nullopt;
    }
    // The cutscene's object may still be inactive at this point; Play is what switches it on.
    BossCutsceneInstance* cutscene = room.GetSceneObject().GetComponentInChildren<BossCutsceneInstance>(true);
    if (cutscene == nullptr || cutscene->HasPlayed()) {
        return std::nullopt;
    }
    _units.clear();
    for (Scene* scene : Scenes().LoadedScenes()) {
        for (BaseUnit* unit : scene->FindAll<BaseUnit>()) {
            SceneObject& object = unit->GetSceneObject();
            // Records just the units hidden here, so that EndCutscene doesn't wake those that were
            // inactive before. Of five units with two inactive, three are hidden and the same
            // three return.
            if (object.ActiveInHierarchy()) {
                object.SetActive(false);
                _units.emplace_back(object);
            }
        }
    }
    if (PlayerMarker* marker = PlayerMarker::UnsafeInstance()) {
        marker->GetSceneObject().SetActive(false);
    }
    if (GameUiController* root = GameUiController::UnsafeInstance()) {
        root->SetUiVisibility(false);
    }
    if (const AudioMixerSnapshot* snapshot = _cutsceneSnapshot.Get()) {
        snapshot->TransitionTo(_audioFadeTime);
    }
    if (PlayerCameraController* camera = PlayerCameraController::UnsafeInstance()) {
        // The entrance's own camera sees past the scenery as the mission's does: it clears to the same
        // colour, the world's background.
        if (const Camera* view = camera->GetSceneObject().GetComponent<Camera>()) {
            for (Camera* shot : cutscene->GetSceneObject().GetComponentsInChildren<Camera>(true)) {
                shot->SetClearColor(view->ClearColor());
            }
        }
        camera->GetSceneObject().SetActive(false);
    }
    _tapCount = 0;
    _lockTime = 0;
    _ready = false;
    _cutscene = *cutscene;
    _promise = Promise<>();
    // A local copy for the caller, independent of the member, which EndCutscene moves from and
    // resets.
    Promise<> fight = *_promise;
    if (std::optional<Promise<>> played = cutscene->Play()) {
        played->Then(this, [this] { OnReady(); });
    }
    // Set last, so no tap is counted before the mission is hidden and the sequence has been
    // started.
    _listening = true;
    return fight;
}

// Both routines are stopped first: the tap reset would fade out and hide the label that now asks
// for the fight, and a hint still fading in would compete for its alpha. With `_ready` set, the
// next tap ends the entrance whatever the count.
void BossCutsceneController::OnReady() {
    StopRoutine(_resetRoutine);
    StopRoutine(_textFade);
    if (Label* text = _skipText.Get()) {
        text->SetText(FightText);
        ShowSkipText(0);
        _textFade = StartRoutine(FastTween::FadeUiImage(*text, 0, 1, FightTextFadeTime));
    }
    _ready = true;
}

// The alpha is set before the label is switched on, so it doesn't flash at its former opacity.
// Both callers pass 0 and then fade up to 1.
void BossCutsceneController::ShowSkipText(float alpha) {
    Label* text = _skipText.Get();
    if (text == nullptr) {
        return;
    }
    Color color = text->GetColor();
    color.a = alpha;
    text->SetColor(color);
    text->GetSceneObject().SetActive(true);
}

void BossCutsceneController::Update() {
    if (!_listening) {
        return;
    }
    // Presses during the lock are dropped, not queued. With a lock of 0.1 and frames of 0.04
    // seconds, it falls to 0.06, 0.02 and -0.02, so three frames are skipped and the fourth reads
    // the pointer again.
    if (_lockTime > 0) {
        _lockTime -= GameTime().DeltaTime();
        return;
    }
    if (Application::Exists() && Input::Current().PointerDown() && IsPressOnEntrance()) {
        Tap();
    }
}

bool BossCutsceneController::IsPressOnEntrance() const {
    UiSystem* ui = UiSystem::Find();
    if (ui == nullptr) {
        return true;
    }
    const std::vector<UiHit> hits = ui->Raycast(ui->PointsToPixels(Input::Current().PointerPosition()));
    if (hits.empty()) {
        return true;
    }
    // The front hit alone decides, so a foreign panel lying over the skip text takes the press.
    const SceneObject& top = *hits.front().object;
    auto isWithin = [&top](const SceneObject& holder) { return &top == &holder || top.IsChildOf(holder); };
    const BossCutsceneInstance* cutscene = _cutscene.Get();
    return isWithin(GetSceneObject()) || (cutscene != nullptr && isWithin(cutscene->GetSceneObject()));
}

// With three taps to skip, the first shows "Tap 2 more times to skip.", the second "Tap 1 more
// time to skip." and the third ends the entrance. The input lock and the pointer test sit in
// Update, so a direct call passes by both.
void BossCutsceneController::Tap() {
    if (!_listening) {
        return;
    }
    _tapCount += 1;
    if (!_ready && _tapCount < _tapsToSkip) {
        const int left = _tapsToSkip - _tapCount;
        if (Label* text = _skipText.Get()) {
            text->SetText(fmt::format(fmt::runtime(SkipTextFormat), left, left > 1 ? "s" : ""));
            // Later taps change the words and leave the fade alone; starting it again would blink
            // the hint back to nothing.
            if (_tapCount == 1) {
                StopRoutine(_textFade);
                ShowSkipText(0);
                _textFade =
                    StartRoutine(FastTween::FadeUiImage(*text, 0, 1, HintFadeInTime, EaseType::linear, {}, true));
            }
        }
        _lockTime = _tapInputLock;
        // Each hint tap restarts the wait, so the count lapses only after a pause in the tapping.
        StopRoutine(_resetRoutine);
        _resetRoutine = StartRoutine(ResetTapsRoutine(*this));
        return;
    }
    EndCutscene();
}

void BossCutsceneController::Skip() {
    if (IsPlaying()) {
        EndCutscene();
    }
}

// The count is cleared after the fade, not before it: with the default wait of 1.5 seconds, about
// 1.75 seconds after the last tap.
Routine BossCutsceneController::ResetTapsRoutine(Ref<BossCutsceneController> self) {
    co_yield Seconds{self->_tapCountResetTime};
    if (Label* text = self->_skipText.Get()) {
        // Starts from the label's present alpha, as a short reset time can cut in before the
        // fade-in is done.
        co_yield FastTween::FadeUiImage(*text, text->GetColor().a, 0, TextFadeOutTime, EaseType::linear, {}, true);
    }
    self->_tapCount = 0;
    if (Label* text = self->_skipText.Get()) {
        text->GetSceneObject().SetActive(false);
    }
}

// The mission is put back before the promise resolves, so whoever waits on it finds the units,
// interface and camera active again.
void BossCutsceneController::EndCutscene() {
    _listening = false;
    StopRoutine(_resetRoutine);
    StopRoutine(_textFade);
    if (BossCutsceneInstance* cutscene = _cutscene.Get()) {
        cutscene->Stop();
    }
    for (const Ref<SceneObject>& unit : _units) {
        // A unit destroyed during the entrance gives null here and is passed over.
        if (SceneObject* object = unit.Get()) {
            object->SetActive(true);
        }
    }
    _units.clear();
    if (Label* text = _skipText.Get()) {
        text->GetSceneObject().SetActive(false);
    }
    if (GameUiController* root = GameUiController::UnsafeInstance()) {
        root->SetUiVisibility(true);
    }
    if (PlayerMarker* marker = PlayerMarker::UnsafeInstance()) {
        marker->GetSceneObject().SetActive(true);
    }
    if (PlayerCameraController* camera = PlayerCameraController::UnsafeInstance()) {
        camera->GetSceneObject().SetActive(true);
    }
    if (const AudioMixerSnapshot* snapshot = _regularSnapshot.Get()) {
        snapshot->TransitionTo(_audioFadeTime);
    }
    // Moved out and cleared before it resolves, so that code run by the promise already sees
    // IsPlaying as false and no promise held.
    std::optional<Promise<>> promise = std::move(_promise);
    _promise.reset();
    _cutscene.Reset();
    // The fight starts even when the sequence's own promise never resolved: a skip ends it here.
    if (promise && promise->IsPending()) {
        promise->Resolve();
    }
    GetSceneObject().SetActive(false);
}

void BossBannerUi::Describe(Fields<BossBannerUi>& fields) {
    fields.Required("bannerImage", &BossBannerUi::_bannerImage);
    fields.Add("fromColor", &BossBannerUi::_fromColor);
    fields.Add("toColor", &BossBannerUi::_toColor);
    fields.Add("duration", &BossBannerUi::_duration);
}

void BossBannerUi::Start() {
    _bannerImage->SetColor(_fromColor);
    StartRoutine(PulseRoutine(*this));
}

// Runs until the banner is gone. The colours and duration are read once per pulse, so a change
// shows from the next one; a pulse goes there and back and takes twice the duration.
Routine BossBannerUi::PulseRoutine(Ref<BossBannerUi> self) {
    while (self) {
        const Color from = self->_fromColor;
        const Color to = self->_toColor;
        // Keeps a zero or negative duration from giving tweens of no length in an endless loop: 0
        // becomes 0.01, a pulse of 0.02 seconds.
        const float duration = std::max(self->_duration, 0.01f);
        // The tweens hold a Ref and test it at each step, since the image may go while one runs.
        Ref<Image> image = self->_bannerImage;
        co_yield FastTween::Tween(from, to, duration, [image](Color color) {
            if (Image* target = image.Get()) {
                target->SetColor(color);
            }
        });
        co_yield FastTween::Tween(to, from, duration, [image](Color color) {
            if (Image* target = image.Get()) {
                target->SetColor(color);
            }
        });
    }
}

}  // namespace rotfang
