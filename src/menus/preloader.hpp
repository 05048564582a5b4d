#pragma once

#include "engine/core/event.hpp"
#include "engine/core/routine.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rotfang {

class Button;
class Image;
class Label;
class SceneObject;

/// What the start-up check of the crash reporter and the analytics files found.
enum class DependencyStatus { Available, UnavailableOther };

/// The start-up sequence of the boot scene: the platform services, the cloud copy of the record, the game's
/// analytics, the next scene loaded underneath, a white fade, the consent panel until consent was once
/// given, and the boot scene's own unload. Each wait on a service ends after its time-out, and the boot then
/// goes on with the local record.
class Preloader : public Component {
public:
    static constexpr std::string_view GdprKey = "GDPR";
    static constexpr std::string_view GameId = "rotfang";

    static void Describe(Fields<Preloader>& fields);

    /// Raised when the player confirms the consent panel.
    static Event<>& AcceptedGdpr();
    /// The check run on a worker thread at start-up; by default it finds the settings store open.
    static void UseDependencyCheck(std::function<DependencyStatus()> check);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetRandomText();
    void OnConfirmGdpr();

private:
    Routine Boot();
    /// Waits a frame at a time until `done` holds or `timeout` real seconds have passed; true when it held.
    static Routine WaitAtMost(std::function<bool()> done, float timeout, std::shared_ptr<bool> held);

    float _fadeDuration = 0.5f;
    float _servicesTimeout = 5;
    float _signInTimeout = 10;
    Ref<Image> _whiteFadeImage;
    Ref<SceneObject> _gdpr;
    Ref<Button> _gdprConfirmButton;
    Ref<Label> _statusText;
    std::vector<std::string> _randomTexts;

    bool _consent = false;
    ListenerId _confirmListener = 0;
};

/// Lifts the main menu's cover once the menu's scene is the active one.
class MainLoader : public MonoSingleton<MainLoader> {
public:
    static void Describe(Fields<MainLoader>& fields);

    void Fade();
    void Start() override;

protected:
    void InternalInit() override;
    void InternalOnDestroy() override;

private:
    ListenerId _sceneListener = 0;
    bool _fadeOnStart = false;
};

}  // namespace rotfang
