#include "toolkit/timing/timer.hpp"

#include "engine/core/log.hpp"
#include "engine/core/run_long.hpp"
#include "engine/scene/application.hpp"
#include "toolkit/core/mono_helper.hpp"

#include <algorithm>
#include <cmath>

namespace rotfang {

namespace {

/// The running timers of the run, and the handlers that move them on.
struct Timers {
    Timers() : timePaused(GameTime().GetClock().Now()) { Follow(); }

    /// Listens to the host's frame and pause events; again to a new host, should the old one be gone.
    void Follow() {
        QvMonoHelperConcrete& current = QvMonoHelper::HelperObject();
        if (host.Get() == &current) {
            return;
        }
        host = current;
        current.OnUpdateFrame.Add([this] {
            const Time& time = GameTime();
            Walk([&time](Timer& timer) {
                timer.Advance(timer.IgnoresTimescale() ? time.UnscaledDeltaTime() : time.DeltaTime());
            });
        });
        current.ApplicationPause.Add([this](bool paused) {
            const DateTime now = GameTime().GetClock().Now();
            if (paused) {
                timePaused = now;
                return;
            }
            // A clock set back while away gives a negative time. Added, it would hold every countdown on
            // screen still for as long as the clock went back (a year set back, a year without a tick), so
            // the time away counts as none and the countdowns go on from where they stood.
            const auto away = static_cast<float>(std::max(0.0, now.SecondsSince(timePaused)));
            Walk([away](Timer& timer) { timer.Advance(away); });
        });
    }

    /// Advances every timer that was running when the walk began, last started first. The walk goes over
    /// a copy of the list, so that a timer disposed or started by a callback never makes it skip or repeat
    /// another; one started meanwhile is first advanced by the next walk.
    template <typename Step>
    void Walk(Step step) {
        walking.assign(running.begin(), running.end());
        for (auto it = walking.rbegin(); it != walking.rend(); ++it) {
            Timer& timer = **it;
            const auto found = std::ranges::find(running, *it);
            if (found == running.end()) {
                continue;  // disposed by an earlier callback of this walk
            }
            step(timer);
            if (timer.Finished()) {
                Remove(timer);
            }
        }
        walking.clear();
    }

    void Remove(const Timer& timer) {
        std::erase_if(running, [&timer](const std::shared_ptr<Timer>& entry) { return entry.get() == &timer; });
    }

    std::vector<std::shared_ptr<Timer>> running;
    std::vector<std::shared_ptr<Timer>> walking;
    DateTime timePaused;
    Ref<QvMonoHelperConcrete> host;
};

Timers& RunningList() {
    return RunLong<Timers>();
}

}  // namespace

std::shared_ptr<Timer> Timer::StartNewTimer(int remainingTime, TickCallback onTickCallback, bool ignoreTimescale,
                                            CompletedCallback onCompleteCallback) {
    Timers& timers = RunningList();
    timers.Follow();
    if (remainingTime <= 0) {
        Log::Warning("Tried to start timer with non-positive time.");
        Event<> completed;
        if (onCompleteCallback) {
            completed.Add(std::move(onCompleteCallback));
        }
        completed.Raise();
        return nullptr;
    }
    auto timer = std::make_shared<Timer>(remainingTime, std::move(onTickCallback), ignoreTimescale,
                                         std::move(onCompleteCallback));
    timers.running.push_back(timer);
    return timer;
}

std::span<const std::shared_ptr<Timer>> Timer::RunningTimers() {
    return RunningList().running;
}

Timer::Timer(int remainingTime, TickCallback onTickCallback, bool ignoreTimescale, CompletedCallback onCompleteCallback)
    : _ignoreTimescale(ignoreTimescale), _remainingTime(remainingTime) {
    if (onTickCallback) {
        _onTick.Add(std::move(onTickCallback));
    }
    if (onCompleteCallback) {
        _onCompleted.Add(std::move(onCompleteCallback));
    }
    _onTick.Raise(_remainingTime);
}

void Timer::Dispose() {
    RunningList().Remove(*this);
}

void Timer::Tick() {
    --_remainingTime;
    _lastTickTime -= 1;
}

void Timer::Advance(float deltaTime) {
    if (!_ignoreTimescale && GameTime().TimeScale() == 0) {
        return;
    }
    _lastTickTime += deltaTime;
    if (_lastTickTime >= 1) {
        const float whole = std::trunc(_lastTickTime);
        _remainingTime -= static_cast<int>(whole);
        _lastTickTime -= whole;
        _onTick.Raise(_remainingTime);
    }
    if (_remainingTime <= 0) {
        _onCompleted.Raise();
    }
}

}  // namespace rotfang
