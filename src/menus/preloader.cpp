/*
 * Runs the boot as one routine, Boot, in which each step waits for the one before it, and lifts
 * the menu's cover at the other end. BootState is shared between the static functions and the
 * running Preloader; a custom check has to be set before Boot reads it, a quarter of a second
 * after Start. The next scene loads while the screen fades to white, and the boot scene is
 * unloaded once that load has ended and consent is there. MainLoader then fades the cover, either
 * on its first frame or when the active scene changes.
 */
#include "menus/preloader.hpp"

#include "data/catalogues/scene_indices.hpp"
#include "data/economy/energy_controller.hpp"
#include "data/quests/quest_controller.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/core/jobs.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "menus/loading_screen.hpp"
#include "menus/main_ui_manager.hpp"
#include "menus/settings_popup.hpp"
#include "services/analytics/analytics_manager.hpp"
#include "services/analytics/game_signals.hpp"
#include "services/cloud/cloud_save_controller.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/settings/player_prefs.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <algorithm>

namespace rotfang {

namespace {

struct BootState {
    Event<> acceptedGdpr;
    std::function<DependencyStatus()> check;
};

BootState& State() {
    return RunLong<BootState>();
}

DependencyStatus DefaultCheck() {
    return PlayerPrefs::HasStore() ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
}

}  // namespace

void Preloader::Describe(Fields<Preloader>& fields) {
    fields.Add("fadeDuration", &Preloader::_fadeDuration);
    fields.Add("servicesTimeout", &Preloader::_servicesTimeout);
    fields.Add("signInTimeout", &Preloader::_signInTimeout);
    fields.Required("whiteFadeImage", &Preloader::_whiteFadeImage);
    fields.Required("gdpr", &Preloader::_gdpr);
    fields.Required("gdprConfirmButton", &Preloader::_gdprConfirmButton);
    fields.Required("statusText", &Preloader::_statusText);
    fields.Add("randomTexts", &Preloader::_randomTexts);
    fields.Method("ConfirmGdpr", &Preloader::OnConfirmGdpr);
}

Event<>& Preloader::AcceptedGdpr() {
    return State().acceptedGdpr;
}

void Preloader::UseDependencyCheck(std::function<DependencyStatus()> check) {
    State().check = std::move(check);
}

void Preloader::Awake() {
    _statusText->SetText("Loading..");
}

void Preloader::Start() {
    StartRoutine(Boot());
}

// The event lives in BootState and not in this component, so its listeners are dropped here by
// assigning an empty event. The registered check is left in place.
void Preloader::OnDestroy() {
    if (_confirmListener != 0 && _gdprConfirmButton) {
        _gdprConfirmButton->Clicked.Remove(_confirmListener);
    }
    State().acceptedGdpr = Event<>();
}

// The outcome goes through `held`, which the waiting routine shares and reads afterwards. The
// condition is tested before the clock, so one that already holds succeeds even with a timeout of
// 0. The clock is real time, so the game's time scale does not stretch or stop the wait.
Routine Preloader::WaitAtMost(std::function<bool()> done, float timeout, std::shared_ptr<bool> held) {
    const double start = GameTime().RealtimeSinceStartup();
    while (!done()) {
        if (GameTime().RealtimeSinceStartup() - start >= timeout) {
            *held = false;
            co_return;
        }
        co_yield NextFrame{};
    }
    *held = true;
}

Routine Preloader::Boot() {
    co_yield Seconds{0.25f};

    // The worker only computes the status and raises the flag; what it found is logged here, on the main
    // thread, once the flag is seen.
    auto ready = std::make_shared<std::atomic<bool>>(false);
    // Ownership is shared with the worker because Boot goes on after a time-out while the check
    // may still be running; its late stores must land in memory that still exists.
    auto status = std::make_shared<std::atomic<int>>(static_cast<int>(DependencyStatus::UnavailableOther));
    std::function<DependencyStatus()> check = State().check ? State().check : DefaultCheck;
    Jobs::Run([ready, status, check] {
        try {
            status->store(static_cast<int>(check()));
        } catch (...) {
            // -1 lies outside the enum's values 0 and 1, so a check that threw is not mistaken for
            // an answer.
            status->store(-1);
        }
        // Raised after the status is stored, so a reader that sees true also sees the final
        // status.
        ready->store(true);
    });
    auto held = std::make_shared<bool>(false);
    co_yield WaitAtMost([ready] { return ready->load(); }, _servicesTimeout, held);
    if (!*held) {
        Log::Warning("The platform services did not answer in {} s; starting without them", _servicesTimeout);
    } else if (status->load() == static_cast<int>(DependencyStatus::Available)) {
        Log::Info("Platform services initialised");
    } else if (status->load() >= 0) {
        Log::Error(
            "Could not resolve all platform dependencies: {}",
            status->load() == static_cast<int>(DependencyStatus::UnavailableOther) ? "UnavailableOther" : "Unknown");
    }

    _statusText->SetText("Signing in to the cloud..");
    // The same `held` serves both waits: WaitAtMost writes it on either way out, so nothing of the
    // first result remains.
    co_yield WaitAtMost([] { return !CloudSaveController::IsConnecting(); }, _signInTimeout, held);
    if (!*held) {
        Log::Warning("The cloud copy did not arrive in {} s; going on with the local record", _signInTimeout);
        CloudSaveController::AbandonBootRead();
    }
    if (CloudSaveController::AdoptedBootCopy()) {
        // The start-up hooks ran on the local record: the adopted copy gets them again.
        SettingsPopup::SetupSoundActiveOnGameStart();
        EnergyController::CheckAndAddEnergy();
        QuestController::TryRefreshQuests();
    }

    SetRandomText();
    AnalyticsManager::Init(std::string(GameId));
    SetRandomText();

    Scene* boot = Scenes().ActiveScene();
    // Taken before the next scene starts loading, so the unload at the end still names the scene
    // that was active during the boot.
    const int bootIndex = boot != nullptr ? boot->BuildIndex() : SceneIndices::Preloader;
    PlayerState& state = PlayerStateController::GetState();
    // A corrupted record goes to the menus even while DidPassTutorial is still false:
    // CorruptedSaveBonusPopup sets that flag later, when it pays the bonus.
    int next = state.DidPassTutorial || state.SaveWasCorrupted ? SceneIndices::Main : SceneIndices::Tutorial;
    // The count is compared first, so a name is requested just for an index inside the build. With
    // 2 scenes in the build and a tutorial index of 2, the first test already decides.
    if (next == SceneIndices::Tutorial && (Scenes().BuildCount() <= next || Scenes().BuildName(next).empty())) {
        // A build without the tutorial starts new players in the menus.
        Log::Info("The build has no tutorial; starting in the menus");
        next = SceneIndices::Main;
    }
    // Started ahead of the fade so that loading and fading overlap; the result is awaited further
    // down.
    Promise<> load = Scenes().LoadSceneAsync(next, LoadSceneMode::Additive);
    SetRandomText();

    co_yield FastTween::FadeUiImage(*_whiteFadeImage, _whiteFadeImage->GetColor().a, 1, _fadeDuration);

    // Consent is assumed, then withdrawn if the store holds no confirmation. The panel and its
    // listener exist just in that second case, and a returning player passes the consent wait at
    // once.
    _consent = true;
    if (PlayerPrefs::Store().GetInt(GdprKey, 0) == 0) {
        _gdpr->SetActive(true);
        _consent = false;
        _confirmListener = _gdprConfirmButton->Clicked.Add(this, &Preloader::OnConfirmGdpr);
    }

    co_yield WaitUntil([load] { return !load.IsPending(); });
    // Unlike the service waits, this one has no time-out: the boot scene stays until OnConfirmGdpr
    // sets the flag.
    co_yield WaitUntil([this] { return _consent; });

    Scenes().UnloadSceneAsync(bootIndex);
}

// Reachable from the button's listener and by name through Describe. The guard makes a repeated
// confirmation, or one when consent was already stored, do nothing, so the two events are raised
// once per boot.
void Preloader::OnConfirmGdpr() {
    if (_consent) {
        return;
    }
    _consent = true;
    _gdpr->SetActive(false);
    PlayerPrefs::Store().SetInt(GdprKey, 1);
    SafeInvoke(State().acceptedGdpr);
    SafeInvoke(GameSignals::AcceptedGdpr());
}

// Shuffles by giving each text a random key and sorting on the key alone, then shows the first
// text that differs from the current one. With keys 0.7, 0.2 and 0.5 the second text is tried
// first, then the third. An empty list, or one holding just the text on display, leaves the label
// as it is.
void Preloader::SetRandomText() {
    std::vector<std::pair<float, const std::string*>> keyed;
    keyed.reserve(_randomTexts.size());
    Random& random = SharedRandom();
    for (const std::string& text : _randomTexts) {
        keyed.emplace_back(random.Value(), &text);
    }
    std::ranges::sort(keyed, {}, &std::pair<float, const std::string*>::first);
    for (const auto& [key, text] : keyed) {
        if (*text != _statusText->Text()) {
            _statusText->SetText(*text);
            return;
        }
    }
}

void MainLoader::Describe(Fields<MainLoader>& fields) {
    fields.Inherit<MonoSingleton<MainLoader>>();
}

void MainLoader::Fade() {
    if (MainUiManager* manager = MainUiManager::Instance()) {
        if (LoadingScreen* cover = manager->GetLoadingScreen()) {
            cover->Fade(false, true, true);
        }
    }
}

// Two ways to the same fade. If the main scene is already active, the fade is left to Start.
// Otherwise the object hides itself and waits for the next change of active scene, whichever scene
// that is; the listener removes itself, so it acts once.
void MainLoader::InternalInit() {
    GameTime().SetTimeScale(1);
    const Scene* active = Scenes().ActiveScene();
    if (active != nullptr && active->BuildIndex() == SceneIndices::Main) {
        // The cover is lifted on the first frame, once every object of the scene is awake and active.
        _fadeOnStart = true;
        return;
    }
    GetSceneObject().SetActive(false);
    _sceneListener = Scenes().ActiveSceneChanged.Add(this, [this](Scene&, Scene&) {
        Scenes().ActiveSceneChanged.Remove(_sceneListener);
        _sceneListener = 0;
        GetSceneObject().SetActive(true);
        Fade();
    });
}

// Does nothing after the listener's path, which fades by itself and leaves the flag false.
void MainLoader::Start() {
    if (std::exchange(_fadeOnStart, false)) {
        Fade();
    }
}

void MainLoader::InternalOnDestroy() {
    // An id of 0 means no listener is registered. The application is checked as well because this
    // can run while it is shutting down.
    if (_sceneListener != 0 && Application::Exists()) {
        Scenes().ActiveSceneChanged.Remove(_sceneListener);
    }
    _sceneListener = 0;
}

}  // namespace rotfang
