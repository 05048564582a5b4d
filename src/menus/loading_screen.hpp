#pragma once

#include "engine/core/math.hpp"
#include "engine/core/promise.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <string>

namespace rotfang {

class CanvasGroup;

/// The full-screen cover a scene shows while it loads: it fades away once the scene is ready and back in
/// before the scene is left. A newer fade settles the one before it, so every promise handed out resolves.
class LoadingScreen : public MonoSingleton<LoadingScreen> {
public:
    static void Describe(Fields<LoadingScreen>& fields);

    /// Resolves when the fade ends, or when a newer fade replaces it.
    Promise<> Fade(bool isFadeIn, bool animate, bool ignoreTimeScale);

    bool IsLoadingAnimated() const { return _isLoadingAnimated; }
    void SetIsLoadingAnimated(bool value) { _isLoadingAnimated = value; }

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override;

private:
    Routine FadeInRoutine(float from, float to, Promise<> promise, bool isFadeIn);
    void SettlePending();

    Ref<CanvasGroup> _canvasGroup;
    float _fadeTime = 0.5f;
    bool _isLoadingAnimated = false;
    bool _ignoreTimescale = false;
    RoutineId _fadeRoutine = 0;
    Promise<> _pending = Promise<>::Resolved();
};

/// Applies the stored quality choice: the frame rate, and the render settings of the scene.
class GameQualityController : public MonoSingleton<GameQualityController> {
public:
    static void Describe(Fields<GameQualityController>& fields);

    void SetRendering(bool isHighQuality);
    /// The frame rate for the stored quality.
    int SetFPS() const;
    /// The frame rate chosen last.
    /// The frame rate the game keeps while the quality stands.
    int TargetFrameRate() const { return _targetFrameRate; }
    /// The render settings chosen last, by name.
    const std::string& RenderSettings() const { return _applied; }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    int _highQualityFps = 60;
    int _lowQualityFps = 30;
    std::string _metaRender = "Meta";
    std::string _gameRenderHighQuality = "GameHigh";
    std::string _gameRenderLowQuality = "GameLow";
    std::string _applied;
    int _targetFrameRate = 0;
};

}  // namespace rotfang
