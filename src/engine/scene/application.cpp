/*
 * Owns the run of the game and drives its frame. `Step` takes the systems, components, routines
 * and scenes through their phases in a fixed order, carrying unspent game time over to the next
 * frame's physics steps. The constructor registers the one instance that `Current` hands out, and
 * the destructor takes everything down while that instance can still be reached.
 */
#include "engine/scene/application.hpp"

#include "engine/core/run_long.hpp"

#include <chrono>
#include <stdexcept>

namespace rotfang {

namespace {
Application* current = nullptr;
}

Application::Application(ApplicationOptions options)
    : _systemClock(options.clock == nullptr ? std::make_unique<SystemClock>() : nullptr),
      _clock(options.clock != nullptr ? options.clock : _systemClock.get()),
      _seed(options.seed),
      _random(options.seed),
      _routines(_time) {
    // Throwing before `current` is set leaves the first application registered, since the
    // destructor does not run for this one.
    if (current != nullptr) {
        throw std::logic_error("Only one Application may exist at a time");
    }
    current = this;
    _time.SetClock(_clock);
    // Made last, when `Current` already answers and the time has its clock.
    _scenes = std::make_unique<SceneManager>();
}

Application::~Application() {
    _routines.Clear();
    _scenes->UnloadAll();
    _components.ProcessDestroyed();
    _systems.clear();
    _systemIndex.clear();
    // Cleared a second time, because hooks run by the teardown above may have started new
    // routines.
    _routines.Clear();
    _scenes.reset();
    RunLongState::TearDown();
    _components.FreeDestroyed();
    // Dropped last, so that code run during the teardown can still call `Current`.
    current = nullptr;
}

Application& Application::Current() {
    if (current == nullptr) {
        throw std::logic_error("No Application is running");
    }
    return *current;
}

bool Application::Exists() {
    return current != nullptr;
}

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point& since) {
    const auto now = std::chrono::steady_clock::now();
    const double milliseconds = std::chrono::duration<double, std::milli>(now - since).count();
    // Moving the mark makes successive calls measure adjoining spans, with no gap between them.
    since = now;
    return milliseconds;
}

}  // namespace

void Application::Step(float unscaledDelta) {
    auto mark = std::chrono::steady_clock::now();
    for (const auto& system : _systems) {
        system->BeginFrame();
    }
    _time.BeginFrame(unscaledDelta);
    _components.RunPendingStarts();

    _fixedAccumulator += _time.DeltaTime();
    // The small slack lets a sum that rounding left just short of a step count as one. With steps
    // of 0.02, a frame of 0.05 runs two and carries 0.01 over.
    while (_fixedAccumulator >= Time::FixedDeltaTime - 1e-6) {
        _fixedAccumulator -= Time::FixedDeltaTime;
        _time.BeginFixedStep();
        _components.RunFixedUpdate();
        for (const auto& system : _systems) {
            system->FixedStep();
        }
        _routines.StepFixed();
        _time.EndFixedStep();
        // Components made during this step get their `Start` before the next step or `Update`.
        _components.RunPendingStarts();
    }

    _components.RunUpdate();
    FrameUpdated.Raise();
    _routines.StepFrame();
    for (const auto& system : _systems) {
        system->AfterUpdate();
    }
    for (const auto& system : _systems) {
        system->Animate();
    }
    _components.RunLateUpdate();
    _lastSplit.stepMs = MillisecondsSince(mark);
    for (const auto& system : _systems) {
        system->Draw();
    }
    _lastSplit.drawMs = MillisecondsSince(mark);
    _routines.StepEndOfFrame();
    for (const auto& system : _systems) {
        system->EndFrame();
    }
    Promises::ReportUnhandled();
    _components.ProcessDestroyed();
    _scenes->ProcessChanges();
    _lastSplit.afterMs = MillisecondsSince(mark);
}

void Application::SetPaused(bool paused) {
    if (_paused == paused) {
        return;
    }
    _paused = paused;
    ApplicationPaused.Raise(paused);
}

void Application::Quit() {
    _quitRequested = true;
    if (!_quitNoticeSent) {
        // Set before raising, so that a handler that calls `Quit` again does not raise the notice
        // twice.
        _quitNoticeSent = true;
        ApplicationQuitting.Raise();
    }
}

}  // namespace rotfang
