#include "app/game_program.hpp"

#include "app/asset_scan.hpp"
#include "app/game_content.hpp"
#include "app/player_storage.hpp"
#include "app/quit_signals.hpp"
#include "app/startup_echo.hpp"
#include "data/catalogues/scene_indices.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/audio/audio.hpp"
#include "engine/content/asset_library.hpp"
#include "engine/content/content_error.hpp"
#include "engine/core/enum_names.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/frame_pacing.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/storage_error.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/frame_probe.hpp"
#include "engine/ui/ui_system.hpp"
#include "menus/loading_screen.hpp"
#include "services/debug/debug_tools.hpp"
#include "services/platform_services.hpp"

#include <chrono>
#include <thread>

namespace rotfang {

namespace {

/// Frames are never shorter than this, so that a display that does not wait for its refresh (a virtual
/// one) does not spin the processor.
constexpr double MinimumFrameLength = 1.0 / 120.0;
/// How long a paused game sleeps between looks at the desktop.
constexpr double PausedWait = 0.1;

/// With --debug, what the person pressed, so that input can be checked before anything reacts to it.
void LogPresses(const Input& input) {
    if (input.PointerDown() || input.PointerUp()) {
        Log::Info("Pointer {} at ({:.1f}, {:.1f})", input.PointerDown() ? "down" : "up", input.PointerPosition().x,
                  input.PointerPosition().y);
    }
    for (int key = 0; key < static_cast<int>(Key::Count); ++key) {
        if (input.KeyDown(static_cast<Key>(key))) {
            Log::Info("Key {} down", EnumName(static_cast<Key>(key)));
        }
    }
    if (!input.Text().empty()) {
        Log::Info("Text \"{}\"", input.Text());
    }
}

/// Tells, once, how long the start took to its first picture and to a main menu that takes input, measured
/// from the start of the run.
class StartTimes {
public:
    void AfterFrame() {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
        if (!_firstFrame) {
            _firstFrame = true;
            Log::Info("First frame shown after {:.3f} s", seconds);
        }
        const Scene* active = Scenes().ActiveScene();
        if (_menuReady || active == nullptr || active->BuildIndex() != SceneIndices::Main) {
            return;
        }
        // The menu takes input once its loading cover has lifted.
        const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
        if (cover == nullptr || !cover->GetSceneObject().ActiveInHierarchy()) {
            _menuReady = true;
            Log::Info("Main menu ready for input after {:.3f} s", seconds);
        }
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    bool _firstFrame = false;
    bool _menuReady = false;
};

/// With --debug, tells every few seconds what the frames since the last report cost to make (the step and
/// the present, without the wait for the next frame): mean, worst and how many took over `SlowFrameMs`,
/// with what happened in the worst. A frame over `SlowFrameMs` that did first-time work (read, built,
/// uploaded or drew something for the first time) is told of at once. Copies made of templates alone are
/// play as usual, and a frame slow without any such work is the machine's: those wait for the report, so
/// that a busy machine does not fill the log. Frames under a loading cover are left out: a scene comes up
/// behind it.
class FrameCosts {
public:
    static constexpr double SlowFrameMs = 50;

    void Begin() { _probe.Begin(); }

    /// `drawing` is what the renderer adds to the application's split ("gather 2.1, present 30.2").
    void End(double now, const FrameSplit& split, const std::string& drawing) {
        const FrameProbe::Reading reading = _probe.End(split);
        const double milliseconds = reading.wallMs;
        const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
        if (cover != nullptr && cover->GetSceneObject().ActiveInHierarchy()) {
            Restart(now);
            return;
        }
        _count++;
        _total += milliseconds;
        const Scene* active = Scenes().ActiveScene();
        if (milliseconds > _worst) {
            _worst = milliseconds;
            _worstText = reading.Describe(drawing);
        }
        if (milliseconds > SlowFrameMs) {
            _slow++;
            FrameEvents::Tally firstTime = reading.events;
            firstTime.counts[static_cast<std::size_t>(FrameEvents::Kind::Instantiated)] = 0;
            if (!firstTime.Empty()) {
                Log::Info("Slow frame in {}: {}", active != nullptr ? active->Name() : "", reading.Describe(drawing));
            }
        }
        if (now - _since < ReportEvery) {
            return;
        }
        Log::Info("Frames in {}: {} made, mean {:.1f} ms, worst {:.1f} ms, {} over {:.0f} ms; the worst {}",
                  active != nullptr ? active->Name() : "", _count, _total / _count, _worst, _slow, SlowFrameMs,
                  _worstText);
        Restart(now);
    }

private:
    static constexpr double ReportEvery = 5;

    void Restart(double now) {
        _count = 0;
        _slow = 0;
        _total = 0;
        _worst = 0;
        _since = now;
    }

    FrameProbe _probe;
    int _count = 0;
    int _slow = 0;
    double _total = 0;
    double _worst = 0;
    std::string _worstText;
    double _since = 0;
};

/// Every authored file of the assets folder.
std::vector<std::filesystem::path> AuthoredFiles(const AssetLibrary& assets) {
    std::vector<std::filesystem::path> files;
    for (const std::string& path : assets.AllPaths()) {
        files.push_back(assets.Root() / (path + ".yaml"));
    }
    return files;
}

/// The build index of the scene the person asked to start in; the boot scene when that one is not in
/// the build.
int StartIndex(const SceneManager& scenes, StartScene scene) {
    if (scene == StartScene::Boot) {
        return 0;
    }
    const std::string path = fmt::format("Scenes/{}", EnumName(scene));
    const int index = scenes.BuildIndexOf(path);
    if (index < 0) {
        Log::Warning("Scene '{}' is not in the build yet; starting at the boot scene", path);
        return 0;
    }
    return index;
}

}  // namespace

int GameProgram::Run() {
    StartTimes startTimes;
    std::optional<FrameCosts> frameCosts;
    if (_options.debug) {
        frameCosts.emplace();
    }
    // Until every authored file has been read, a failure is the one line the person sees.
    StartupEcho echo(_options.debug ? LogLevel::Info : LogLevel::Warning);
    QuitSignals::Install();

    const AssetsFolder assets = FindAssetsFolder(_program);
    if (!assets.problem.empty()) {
        echo.Failed(assets.problem);
        return 1;
    }

    // Opened before the window, and closed after the run, so that everything the run stores is flushed.
    std::unique_ptr<PlayerStorage> storage;
    try {
        storage = std::make_unique<PlayerStorage>(
            _options.shared.dataDir.empty() ? std::nullopt : std::optional(_options.shared.dataDir));
    } catch (const StorageError& error) {
        echo.Failed(error.what());
        return 1;
    }

    std::unique_ptr<Window> window;
    try {
        window = Window::Open({.size = _options.windowSize});
    } catch (const PlatformError& error) {
        echo.Failed(error.what());
        return 1;
    }
    Log::Info("Window {}x{} (drawable {}x{}) on {}", window->Size().x, window->Size().y, window->DrawableSize().x,
              window->DrawableSize().y, window->Renderer());

    const std::uint64_t seed = _options.shared.SeedOrFresh();
    Log::Info("Seed {}", seed);
    Application application({.seed = seed});
    storage->UseForRun();
    Input& input = application.AddSystem<Input>();
    UiSystem& interface = application.AddSystem<UiSystem>();
    interface.SetScreenPixels(Vec2(window->DrawableViewport().size));
    interface.Textures().SetRoot(assets.path);
    application.AddSystem<Audio>();
    application.AddSystem<AnimationSystem>();
    Renderer* renderer = nullptr;
    try {
        // Four samples smooth the ink edges at high quality; low quality draws one. Each frame's scene is
        // rasterised while the next one steps, and shown at the next one's drawing.
        renderer = &application.AddSystem<Renderer>(
            RendererOptions{.samples = 4, .window = window.get(), .overlapFrames = true});
    } catch (const PlatformError& error) {
        echo.Failed(error.what());
        return 1;
    }
    application.ApplicationPaused.Add([](bool paused) { Log::Info("{}", paused ? "Paused" : "Resumed"); });
    try {
        AddGameContent(application, assets.path);
        DebugTools::Enable(application, _options.debug, storage->Folder());
        application.Scenes().LoadSceneNow(StartIndex(application.Scenes(), _options.scene));
        PlatformServices& services = application.AddSystem<PlatformServices>(PlatformServiceOptions{
            .dataFolder = storage->Folder(),
            .cloudFolder = _options.shared.cloudDir.empty() ? std::nullopt : std::optional(_options.shared.cloudDir),
            .eventsUrl = _options.eventsUrl,
            .version = std::string(CommandLine::Version())});
        services.Start();
    } catch (const ContentError& error) {
        echo.Failed(error.what());
        return 1;
    }

    // Started once the first frame is up, so that it does not hold the first picture back.
    std::optional<AssetScan> scan;
    int exitCode = 0;
    const Clock& clock = application.GetClock();
    double frameStart = clock.Seconds();
    while (!application.QuitRequested()) {
        if (QuitSignals::Requested()) {
            application.Quit();
            break;
        }
        window->PumpEvents(application, input, application.IsPaused() ? PausedWait : 0);
        if (application.QuitRequested()) {
            break;
        }

        const double now = clock.Seconds();
        const auto frameLength = static_cast<float>(now - frameStart);
        frameStart = now;
        if (application.IsPaused()) {
            continue;
        }

        if (frameCosts) {
            frameCosts->Begin();
        }
        application.Step(frameLength);
        const auto presentStart = std::chrono::steady_clock::now();
        renderer->Present();
        const double presentMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - presentStart).count();
        if (renderer->FramesShown() > 0) {
            startTimes.AfterFrame();
        }
        if (!scan) {
            scan.emplace(AuthoredFiles(ContentSystem::Current().Assets()));
        } else if (scan->Finished()) {
            if (const std::optional<std::string> fault = scan->TakeFault()) {
                echo.Failed(fmt::format("the assets folder is damaged: {}", *fault));
                exitCode = 1;
                application.Quit();
                break;
            }
            echo.Started();
        }
        if (frameCosts) {
            frameCosts->End(clock.Seconds(), application.LastSplit(),
                            fmt::format("gather {:.1f}, present {:.1f}", renderer->LastStats().gatherMs,
                                        renderer->LastStats().frameEndMs + presentMs));
            LogPresses(input);
        }

        const double spare =
            frameStart + std::max(MinimumFrameLength, FramePacing::TargetFrameLength()) - clock.Seconds();
        if (spare > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(spare));
        }
    }
    Log::Info("Quit after {} frames", application.GetTime().FrameCount());
    return exitCode;
}

}  // namespace rotfang
