#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace rotfang {

/// A local wall-clock time, kept as its clock fields; the game's economy runs on the device's local
/// time and stores it without a zone.
struct DateTime {
    /// Milliseconds since 0001-01-01 00:00:00 of the proleptic Gregorian calendar.
    std::int64_t milliseconds = 0;

    static DateTime FromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                               int millisecond = 0);
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    /// Seconds from `earlier` to this time (negative when this is earlier).
    double SecondsSince(const DateTime& earlier) const;

    /// "yyyy-MM-ddTHH:mm:ss.fffZ" of the clock fields, with no conversion of zone.
    std::string ToStoredText() const;
    static bool TryParseStoredText(const std::string& text, DateTime& result);

    auto operator<=>(const DateTime&) const = default;
};

/// Where wall-clock readings come from. The real one reads the system; tests and the scripted player
/// move theirs by hand.
class Clock {
public:
    virtual ~Clock() = default;
    /// The device's local time now.
    virtual DateTime Now() const = 0;
    /// Seconds since start-up from a steady source, for frame lengths.
    virtual double Seconds() const = 0;
};

class SystemClock final : public Clock {
public:
    SystemClock();
    DateTime Now() const override;
    double Seconds() const override;

private:
    std::chrono::steady_clock::time_point _start;
};

/// A clock that moves only when told: tests, the headless player and the clock jumps of the monkey.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start = DateTime::FromFields(2026, 1, 5, 9));
    DateTime Now() const override { return _now; }
    double Seconds() const override { return _seconds; }

    /// Moves both readings on.
    void Advance(double seconds);
    /// Moves only the wall clock, as when the player changes the device's time.
    void SetNow(DateTime now) { _now = now; }

private:
    DateTime _now;
    double _seconds = 0;
};

/// The frame's times. Game time is scaled by `TimeScale`; unscaled time is not; real time runs on even
/// while frames do not (between a pause and a resume).
class Time {
public:
    /// The length of one physics step, in scaled seconds.
    static constexpr float FixedDeltaTime = 0.02f;
    /// A longer frame counts as this long.
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

    float DeltaTime() const { return _inFixedStep ? FixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float FixedDelta() const { return FixedDeltaTime; }
    /// Game seconds since start.
    double GameTime() const { return _inFixedStep ? _fixedTime : _time; }
    double FixedTime() const { return _fixedTime; }
    double UnscaledTime() const { return _unscaledTime; }
    /// Real seconds since start-up, read now.
    double RealtimeSinceStartup() const;
    std::int64_t FrameCount() const { return _frameCount; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale);

    /// Where real time and the wall clock are read.
    const Clock& GetClock() const { return *_clock; }
    void SetClock(const Clock* clock) { _clock = clock; }

    // Driven by the frame loop.
    void BeginFrame(float unscaledDelta);
    void BeginFixedStep();
    void EndFixedStep();

private:
    const Clock* _clock = nullptr;
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    double _time = 0;
    double _fixedTime = 0;
    double _unscaledTime = 0;
    std::int64_t _frameCount = 0;
    float _timeScale = 1;
    bool _inFixedStep = false;
};

}  // namespace rotfang
