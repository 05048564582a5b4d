/*
 * Switches the screen between staying awake and the device's own sleep setting, depending on how
 * long ago the last touch was. `Awake` lets one instance live on and starts the `WatchIdle`
 * routine, which raises an event once the idle limit has passed; the handler added in `Initialize`
 * then hands sleep back to the device. A later touch or a return from pause goes through
 * `Touched`, which keeps the screen awake again and starts a new watch.
 */
#include "toolkit/timing/screen_timeout_manager.hpp"

#include "engine/core/run_long.hpp"
#include "engine/platform/input.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

namespace {

struct SleepState {
    std::function<void(int)> setter;
    int current = ScreenSleep::SystemSetting;
    Ref<ScreenTimeoutManager> instance;
};

SleepState& Sleep() {
    return RunLong<SleepState>();
}

}  // namespace

void ScreenSleep::SetPlatformSetter(std::function<void(int)> setter) {
    Sleep().setter = std::move(setter);
}

void ScreenSleep::Set(int sleepTimeout) {
    SleepState& state = Sleep();
    // Remembered before the setter runs, so `Current` is right even inside the setter or without
    // one.
    state.current = sleepTimeout;
    if (state.setter) {
        state.setter(sleepTimeout);
    }
}

int ScreenSleep::Current() {
    return Sleep().current;
}

void ScreenTimeoutManager::Awake() {
    SleepState& state = Sleep();
    if (state.instance && state.instance.Get() != this) {
        // Leaves before subscribing or starting a watch, so a duplicate does not compete with the
        // first instance over the sleep setting.
        Destroy(GetSceneObject());
        return;
    }
    state.instance = *this;
    Scenes().DontDestroyOnLoad(GetSceneObject());
    Application::Current().ApplicationPaused.Add(this, [this](bool paused) {
        if (!paused) {
            Touched();
        }
    });
    Initialize();
}

void ScreenTimeoutManager::Initialize() {
    SetSleepTimeout(SleepTimeoutType::NeverSleep);
    StartRoutine(WatchIdle());
    // Removes this object's earlier handler first, so that calling `Initialize` again does not add
    // a second one.
    MaxAllowedNoInputTimePassed.RemoveOwner(this);
    MaxAllowedNoInputTimePassed.Add(this, [this] { SetSleepTimeout(SleepTimeoutType::SystemSetting); });
}

void ScreenTimeoutManager::SetSleepTimeout(SleepTimeoutType sleepTimeoutType) {
    _currentSleepTimeoutType = sleepTimeoutType;
    ScreenSleep::Set(sleepTimeoutType == SleepTimeoutType::NeverSleep ? ScreenSleep::NeverSleep
                                                                      : ScreenSleep::SystemSetting);
}

void ScreenTimeoutManager::UpdateLastUserTouchTime(bool isTouching) {
    // Only moves the time on; unlike `Touched`, it does not wake a screen already handed back to
    // the device.
    if (isTouching) {
        _lastTouchTime = GameTime().GameTime();
    }
}

void ScreenTimeoutManager::Update() {
    const Input* input = Application::Current().FindSystem<Input>();
    if (input != nullptr && input->PointerHeld()) {
        Touched();
    }
}

void ScreenTimeoutManager::Touched() {
    _lastTouchTime = GameTime().GameTime();
    // While the screen is kept awake, the running watch reads the new time by itself. Otherwise
    // the watch has ended, or is still running because `SetSleepTimeout` was called directly, so
    // any old one is stopped before the new one starts.
    if (_currentSleepTimeoutType == SleepTimeoutType::SystemSetting) {
        SetSleepTimeout(SleepTimeoutType::NeverSleep);
        StopAllRoutines();
        StartRoutine(WatchIdle());
    }
}

Routine ScreenTimeoutManager::WatchIdle() {
    // Checked every frame against the latest touch: one at second 100 holds the watch until second
    // 160. The routine then raises the event once and ends.
    while (_lastTouchTime + MaxAllowedNoInputTime > GameTime().GameTime()) {
        co_yield NextFrame{};
    }
    MaxAllowedNoInputTimePassed.Raise();
}

}  // namespace rotfang
