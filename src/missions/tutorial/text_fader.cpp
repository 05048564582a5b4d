/*
 * Fades a canvas group in and out as the timeline starts and stops its control clip. Both control
 * calls first ask the tutorial controller whether the script is looping or paused, then kill the
 * tween on the group before starting their own, so two fades never fight over the alpha. _fadingIn
 * and _didShow carry state between the calls, and the first stop that gets past its checks
 * switches the fade-in off for later shows.
 */
#include "missions/tutorial/text_fader.hpp"

#include "engine/animation/timeline_player.hpp"
#include "engine/animation/tween.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "missions/tutorial/tutorial_room_controller.hpp"

namespace rotfang {

void TextFader::Describe(Fields<TextFader>& fields) {
    fields.Add("fadeTime", &TextFader::_fadeTime);
    fields.Add("keepActiveAfterShow", &TextFader::_keepActiveAfterShow);
    fields.Add("fadeOutDelay", &TextFader::_fadeOutDelay);
    fields.Add("fadeIn", &TextFader::_fadeIn);
    fields.Add("fadeOut", &TextFader::_fadeOut);
    fields.Add("dontFadeWhenDirectorPaused", &TextFader::_dontFadeWhenDirectorPaused);
}

void TextFader::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
}

CanvasGroup* TextFader::Group() {
    // A panel that starts hidden is first woken by the script's call.
    if (!_canvasGroup) {
        _canvasGroup = GetComponent<CanvasGroup>();
    }
    return _canvasGroup.Get();
}

// The fade-in's completion callback writes to this object through a raw pointer, so the tween has
// to end before the object does.
void TextFader::OnDestroy() {
    if (_canvasGroup) {
        tweens::Kill(*_canvasGroup);
    }
}

// No controller or no director counts as not paused. Speed 0 counts as paused, since the
// controller's PauseTimeline sets it along with the state.
bool TextFader::IsDirectorPaused() {
    const TutorialRoomController* tutorial = TutorialRoomController::Instance();
    const TimelinePlayer* director = tutorial != nullptr ? tutorial->ActiveDirector() : nullptr;
    return director != nullptr && (director->GetState() == TimelinePlayer::State::Paused || director->Speed() == 0);
}

void TextFader::OnControlTimeStart() {
    const TutorialRoomController* tutorial = TutorialRoomController::Instance();
    if (tutorial != nullptr && tutorial->IsLooping()) {
        return;
    }
    if (_dontFadeWhenDirectorPaused && IsDirectorPaused()) {
        return;
    }
    CanvasGroup* group = Group();
    if (group == nullptr || _fadingIn || group->Alpha() >= 1) {
        return;
    }
    // A fade-out still under way would finish by switching the object off beneath the newly shown
    // panel.
    tweens::Kill(*group);
    GetSceneObject().SetActive(true);
    _didShow = true;
    if (!_fadeIn) {
        group->SetAlpha(1);
        return;
    }
    _fadingIn = true;
    group->SetAlpha(0);
    Ref<CanvasGroup> target(group);
    tweens::To(
        *group, [target] { return target ? target->Alpha() : 1.0f; },
        [target](float alpha) {
            if (target) {
                target->SetAlpha(alpha);
            }
        },
        1.0f, _fadeTime)
        .OnComplete([this] { _fadingIn = false; });
}

void TextFader::OnControlTimeStop() {
    const TutorialRoomController* tutorial = TutorialRoomController::Instance();
    if ((tutorial != nullptr && tutorial->IsLooping()) || IsDirectorPaused()) {
        return;
    }
    CanvasGroup* group = Group();
    if (group == nullptr || IsDestroyed() || group->Alpha() <= 0) {
        return;
    }
    _fadeIn = false;
    _fadingIn = false;
    tweens::Kill(*group);
    // _didShow limits this to panels shown by OnControlTimeStart; one that was merely visible from
    // the outset is still put away.
    if (_keepActiveAfterShow && _didShow) {
        return;
    }
    if (!_fadeOut) {
        group->SetAlpha(0);
        return;
    }
    // Starts from full even when a fade-in was cut short. With a delay of 1 and a fade time of
    // 0.25 the object is switched off after 1.25.
    group->SetAlpha(1);
    Ref<CanvasGroup> target(group);
    Ref<SceneObject> object(&GetSceneObject());
    tweens::To(
        *group, [target] { return target ? target->Alpha() : 0.0f; },
        [target](float alpha) {
            if (target) {
                target->SetAlpha(alpha);
            }
        },
        0.0f, _fadeTime)
        .SetDelay(_fadeOutDelay)
        .OnComplete([object] {
            if (object) {
                object->SetActive(false);
            }
        });
}

}  // namespace rotfang
