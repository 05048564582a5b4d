#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"

#include <functional>

namespace rotfang {

enum class SleepTimeoutType { NeverSleep = 0, SystemSetting = 1 };

/// The device's screen sleep, as far as the platform can set it: -1 never sleeps, -2 follows the
/// device's own setting. The program gives the setter that reaches the device; without one the value is
/// only remembered.
class ScreenSleep {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static void SetPlatformSetter(std::function<void(int)> setter);
    static void Set(int sleepTimeout);
    static int Current();
};

/// Keeps the screen awake while the player plays, and hands sleep back to the device after a minute of
/// game time without a touch. One lives for the run; a later one removes its whole object.
class ScreenTimeoutManager final : public Component {
public:
    static constexpr float MaxAllowedNoInputTime = 60;

    static void Describe(Fields<ScreenTimeoutManager>&) {}

    Event<> MaxAllowedNoInputTimePassed;

    void Awake() override;
    void Update() override;

    void SetSleepTimeout(SleepTimeoutType sleepTimeoutType);
    void Initialize();
    void UpdateLastUserTouchTime(bool isTouching);

private:
    Routine WatchIdle();
    void Touched();

    double _lastTouchTime = 0;
    SleepTimeoutType _currentSleepTimeoutType = SleepTimeoutType::NeverSleep;
};

}  // namespace rotfang
