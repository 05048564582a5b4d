#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rotfang {

enum class LogLevel { Info, Warning, Error };

/// One line of the console log as it was written.
struct LogEntry {
    LogLevel level;
    std::string text;
};

/// The engine console: every part of the game writes its information, warnings and errors here. Sinks
/// (the terminal, the crash reporter, a test's watcher) receive each line; the count of errors lets a run
/// report how many it logged.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }

    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }

    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string text);

    /// Adds a sink; the returned number removes it again.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    /// Whether lines also go to standard error (on by default; tests turn it off).
    static void SetEcho(bool echo);
    static void SetMinimumEchoLevel(LogLevel level);

    static int ErrorCount();
    static void ResetCounts();

    static std::string_view LevelName(LogLevel level);
};

}  // namespace rotfang
