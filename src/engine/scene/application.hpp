#pragma once

#include "engine/core/event.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/routine_scheduler.hpp"
#include "engine/scene/scene.hpp"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace rotfang {

/// A part of the engine that takes its turn in the frame: physics after each fixed step's updates,
/// animation after the routines, drawing after the late updates.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep() {}
    virtual void AfterUpdate() {}
    virtual void Animate() {}
    virtual void Draw() {}
    virtual void EndFrame() {}
};

/// How the wall time of one frame was spent, in milliseconds: everything before the drawing (input, steps,
/// updates, routines, animation), the drawing, and what follows it (end-of-frame routines, destruction,
/// scene changes).
struct FrameSplit {
    double stepMs = 0;
    double drawMs = 0;
    double afterMs = 0;
};

struct ApplicationOptions {
    std::uint64_t seed = 1;
    /// Where real time and the wall clock come from; null for the system clock.
    Clock* clock = nullptr;
};

/// The running game: time, the shared random generator, the scheduler of components and routines, the
/// scenes and the engine's systems. One exists at a time; destroying it tears down every scene and all
/// state that lasts a run, so that a test can start the game again in the same process.
///
/// The frame: input; zero or more physics steps of 0.02 s of game time (`FixedUpdate`, simulation,
/// contacts, routines waiting for a step); `Update`; routines; tweens and animation; `LateUpdate`;
/// drawing; end-of-frame routines; destruction; scene changes.
class Application {
public:
    explicit Application(ApplicationOptions options = {});
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    /// The running application; throws when there is none.
    static Application& Current();
    static bool Exists();

    Time& GetTime() { return _time; }
    Random& GetRandom() { return _random; }
    /// The seed the run started with; the shared generator may have been seeded again since.
    std::uint64_t Seed() const { return _seed; }
    const Clock& GetClock() const { return *_clock; }
    ComponentScheduler& Components() { return _components; }
    RoutineScheduler& Routines() { return _routines; }
    SceneManager& Scenes() { return *_scenes; }

    /// Adds a system; it takes its turn in each frame from now on, in the order added.
    template <typename T, typename... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *system;
        _systemIndex[typeid(T)] = system.get();
        _systems.push_back(std::move(system));
        return added;
    }

    /// A system added earlier, or null.
    template <typename T>
    T* FindSystem() const {
        const auto found = _systemIndex.find(typeid(T));
        return found == _systemIndex.end() ? nullptr : static_cast<T*>(found->second);
    }

    /// Runs one frame that lasted this many real seconds.
    void Step(float unscaledDelta);
    /// How the last frame that `Step` ran spent its time.
    const FrameSplit& LastSplit() const { return _lastSplit; }

    /// The application was sent to the background (true) or came back (false).
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }
    /// Asks the program to end after this frame; the quit notice is raised at once.
    void Quit();
    bool QuitRequested() const { return _quitRequested; }

    Event<bool> ApplicationPaused;
    Event<> ApplicationQuitting;
    /// Raised once per frame, after `Update`, before routines.
    Event<> FrameUpdated;

private:
    std::unique_ptr<SystemClock> _systemClock;
    const Clock* _clock;
    Time _time;
    std::uint64_t _seed;
    Random _random;
    ComponentScheduler _components;
    RoutineScheduler _routines;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    std::unordered_map<std::type_index, EngineSystem*> _systemIndex;
    double _fixedAccumulator = 0;
    FrameSplit _lastSplit;
    bool _paused = false;
    bool _quitRequested = false;
    bool _quitNoticeSent = false;
};

/// Short ways in for game code.
inline Time& GameTime() {
    return Application::Current().GetTime();
}
inline Random& SharedRandom() {
    return Application::Current().GetRandom();
}
inline SceneManager& Scenes() {
    return Application::Current().Scenes();
}

}  // namespace rotfang
