/*
 * Converts between a single count of milliseconds and calendar fields, reads the system and
 * hand-driven clocks, and keeps the running totals of frame time. Dates go through day counts from
 * year 1, and every field getter derives its value afresh from the count. Frame totals move in
 * BeginFrame, while a fixed step adds its own length and switches which values the header's
 * getters return until EndFixedStep.
 */
#include "engine/core/time.hpp"

#include "engine/core/log.hpp"

#include <cmath>
#include <ctime>

namespace rotfang {

namespace {

constexpr std::int64_t MillisecondsPerDay = 86'400'000;

/// Days from 0001-01-01 to the civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int year, int month, int day) {
    // The conversion accepts a day past the month's end and carries it over, so 30 February 2026
    // becomes 2 March; callers that must refuse such dates check first.
    const std::chrono::sys_days days =
        std::chrono::year_month_day{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                    std::chrono::day(static_cast<unsigned>(day))};
    const std::chrono::sys_days epoch =
        std::chrono::year_month_day{std::chrono::year(1), std::chrono::January, std::chrono::day(1)};
    return (days - epoch).count();
}

std::chrono::year_month_day Civil(std::int64_t milliseconds) {
    const std::chrono::sys_days epoch =
        std::chrono::year_month_day{std::chrono::year(1), std::chrono::January, std::chrono::day(1)};
    std::int64_t days = milliseconds / MillisecondsPerDay;
    // Division truncates towards zero, so a negative count with a remainder needs one day less: -1
    // ms divides to day 0 but belongs to day -1, the last day before the epoch.
    if (milliseconds % MillisecondsPerDay < 0) {
        days--;
    }
    return std::chrono::year_month_day{epoch + std::chrono::days(days)};
}

std::int64_t TimeOfDay(std::int64_t milliseconds) {
    const std::int64_t rest = milliseconds % MillisecondsPerDay;
    // Keeps the result within 0 to 86,399,999 for counts before the epoch too: -1 gives
    // 86,399,999, which reads as 23:59:59.999.
    return rest < 0 ? rest + MillisecondsPerDay : rest;
}

}  // namespace

DateTime DateTime::FromFields(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // Fields are summed without range checks, so an hour of 24 lands on midnight of the next day.
    // The hour is widened first to keep the sum in 64 bits.
    return {DaysFromCivil(year, month, day) * MillisecondsPerDay +
            ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond};
}

int DateTime::Year() const {
    return static_cast<int>(Civil(milliseconds).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Civil(milliseconds).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Civil(milliseconds).day()));
}
int DateTime::Hour() const {
    return static_cast<int>(TimeOfDay(milliseconds) / 3'600'000);
}
int DateTime::Minute() const {
    // At 09:05 the time of day is 32,700,000 ms, which is 545 whole minutes, and 545 % 60 leaves
    // 5.
    return static_cast<int>(TimeOfDay(milliseconds) / 60'000 % 60);
}
int DateTime::Second() const {
    return static_cast<int>(TimeOfDay(milliseconds) / 1000 % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(TimeOfDay(milliseconds) % 1000);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest millisecond, so a step of 0.0004 seconds leaves the time unchanged.
    return {milliseconds + static_cast<std::int64_t>(std::llround(seconds * 1000.0))};
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    // Subtracting as integers first keeps the difference exact before it becomes a double.
    return static_cast<double>(milliseconds - earlier.milliseconds) / 1000.0;
}

std::string DateTime::ToStoredText() const {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", Year(), Month(), Day(), Hour(), Minute(), Second(),
                       Millisecond());
}

bool DateTime::TryParseStoredText(const std::string& text, DateTime& result) {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    char zone = 0;
    const int read = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c", &year, &month, &day, &hour, &minute,
                                 &second, &millisecond, &zone);
    // Six conversions reach the seconds; the fraction and the zone letter may be missing. A second
    // of 60 passes, and FromFields carries it into the next minute.
    if (read < 6 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 ||
        year < 1) {
        return false;
    }
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // The range check above lets day 31 through for every month; this one knows month lengths and
    // leap years. `result` is still untouched when it fails.
    if (!date.ok()) {
        return false;
    }
    result = FromFields(year, month, day, hour, minute, second, read >= 7 ? millisecond : 0);
    return true;
}

SystemClock::SystemClock() : _start(std::chrono::steady_clock::now()) {}

DateTime SystemClock::Now() const {
    // Seconds and milliseconds both come from this one reading, so they cannot belong to different
    // moments.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // `tm_year` counts from 1900 and `tm_mon` from 0.
    return DateTime::FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                local.tm_sec, static_cast<int>(milliseconds));
}

double SystemClock::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

ManualClock::ManualClock(DateTime start) : _now(start) {}

void ManualClock::Advance(double seconds) {
    _seconds += seconds;
    _now = _now.AddSeconds(seconds);
}

double Time::RealtimeSinceStartup() const {
    // Without a clock this falls back to the sum of clamped frame lengths, which stands still
    // between frames.
    return _clock != nullptr ? _clock->Seconds() : _unscaledTime;
}

void Time::SetTimeScale(float scale) {
    // The finite test is needed for NaN, which would pass `scale < 0`. Zero is accepted and stops
    // scaled time.
    if (!std::isfinite(scale) || scale < 0) {
        Log::Warning("Time scale {} refused; it stays {}", scale, _timeScale);
        return;
    }
    _timeScale = scale;
}

void Time::BeginFrame(float unscaledDelta) {
    // Clamping comes before scaling, so a half-second frame counts as a third of a second, and at
    // scale 2 the scaled delta is two thirds.
    _unscaledDeltaTime = std::clamp(unscaledDelta, 0.0f, MaximumDeltaTime);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _time += _deltaTime;
    _frameCount++;
}

void Time::BeginFixedStep() {
    _inFixedStep = true;
    // Time moves on before the step's work, so code inside the step sees the time at the step's
    // end.
    _fixedTime += FixedDeltaTime;
}

void Time::EndFixedStep() {
    _inFixedStep = false;
}

}  // namespace rotfang
