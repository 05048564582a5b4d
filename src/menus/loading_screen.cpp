/*
 * Fades a full-screen cover by tweening the alpha of its canvas group, and sets the frame rate and
 * render quality that fit the active scene. Fade settles the fade before it, then either jumps to
 * the end alpha or hands a tween to a routine that resolves the caller's promise. The routine's id
 * and the pending promise are kept side by side, so a newer fade or the destruction of the object
 * can end both.
 */
#include "menus/loading_screen.hpp"

#include "data/catalogues/scene_indices.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/platform/frame_pacing.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "toolkit/tweens/fast_tween.hpp"

namespace rotfang {

void LoadingScreen::Describe(Fields<LoadingScreen>& fields) {
    fields.Inherit<MonoSingleton<LoadingScreen>>();
    fields.Required("canvasGroup", &LoadingScreen::_canvasGroup);
    fields.Add("fadeTime", &LoadingScreen::_fadeTime);
}

void LoadingScreen::InternalOnDestroy() {
    SettlePending();
}

// A stopped routine never reaches its own resolve, so its caller would wait forever if the promise
// were not resolved here.
void LoadingScreen::SettlePending() {
    if (_fadeRoutine != 0) {
        StopRoutine(_fadeRoutine);
        _fadeRoutine = 0;
    }
    if (_pending.IsPending()) {
        _pending.Resolve();
    }
}

Promise<> LoadingScreen::Fade(bool isFadeIn, bool animate, bool ignoreTimeScale) {
    // A fade still running would end later and hide the cover under this one: it is settled here.
    SettlePending();
    Promise<> promise;
    _pending = promise;
    GetSceneObject().SetActive(true);
    const float target = isFadeIn ? 1.0f : 0.0f;
    if (!animate) {
        _isLoadingAnimated = isFadeIn;
        _canvasGroup->SetAlpha(target);
        promise.Resolve();
        return promise;
    }
    _ignoreTimescale = ignoreTimeScale;
    _isLoadingAnimated = true;
    // A fade in runs from 0 to 1, a fade out from 1 to 0. The start is set at once, so a fade that
    // replaces a half-done one does not go on from the alpha it finds.
    const float start = 1.0f - target;
    _canvasGroup->SetAlpha(start);
    _fadeRoutine = StartRoutine(FadeInRoutine(start, target, promise, isFadeIn));
    return promise;
}

// Serves both directions. After a fade in the object stays active and the animated flag stays
// true; a fade out clears the flag and hides the object.
Routine LoadingScreen::FadeInRoutine(float from, float to, Promise<> promise, bool isFadeIn) {
    co_yield FastTween::Tween(
        from, to, _fadeTime, [this](float alpha) { _canvasGroup->SetAlpha(alpha); }, EaseType::linear, {},
        _ignoreTimescale);
    _fadeRoutine = 0;
    if (!isFadeIn) {
        _isLoadingAnimated = false;
    }
    if (promise.IsPending()) {
        promise.Resolve();
    }
    if (!isFadeIn) {
        GetSceneObject().SetActive(false);
    }
}

void GameQualityController::Describe(Fields<GameQualityController>& fields) {
    fields.Inherit<MonoSingleton<GameQualityController>>();
    fields.Add("highQualityFps", &GameQualityController::_highQualityFps);
    fields.Add("lowQualityFps", &GameQualityController::_lowQualityFps);
    fields.Add("metaRender", &GameQualityController::_metaRender);
    fields.Add("gameRenderHighQuality", &GameQualityController::_gameRenderHighQuality);
    fields.Add("gameRenderLowQuality", &GameQualityController::_gameRenderLowQuality);
}

void GameQualityController::InternalInit() {
    SetRendering(PlayerStateController::GetState().Settings().IsHighQuality);
}

// Changes nothing, it reads the stored setting; TargetFrameRate instead gives what SetRendering
// was last passed.
int GameQualityController::SetFPS() const {
    return PlayerStateController::GetState().Settings().IsHighQuality ? _highQualityFps : _lowQualityFps;
}

// With the default fields, low quality in a mission gives 30 frames, "GameLow" and the low
// renderer setting; outside one it still gives 30 frames, but "Meta" and the high setting.
void GameQualityController::SetRendering(bool isHighQuality) {
    _targetFrameRate = isHighQuality ? _highQualityFps : _lowQualityFps;
    FramePacing::SetTargetFrameRate(_targetFrameRate);
    const Scene* active = Scenes().ActiveScene();
    const bool inMission = active != nullptr && active->BuildIndex() == SceneIndices::Game;
    if (inMission) {
        _applied = isHighQuality ? _gameRenderHighQuality : _gameRenderLowQuality;
    } else {
        _applied = _metaRender;
    }
    // Outside a mission the menus always draw with the meta settings, which are the renderer's high ones.
    if (Renderer* renderer = Application::Current().FindSystem<Renderer>()) {
        renderer->SetQuality(!inMission || isHighQuality ? RenderQuality::High : RenderQuality::Low);
    }
}

}  // namespace rotfang
