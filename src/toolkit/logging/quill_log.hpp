#pragma once

#include "engine/core/event.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rotfang {

enum class LogLevelType { Trace = 0, Log = 1, Warn = 2, Error = 3, Exception = 4 };

/// The parameters of a message, each already in its text form, filled into "{0}", "{1}" and so on.
using LogParameters = std::vector<std::string>;

/// A logger of the toolkit: formats lines with level, time of day and frame, filters by level and tells
/// its listeners.
class IQuillLogger {
public:
    virtual ~IQuillLogger() = default;

    Event<LogLevelType, const std::string&> ReceivedLog;

    virtual const std::string& LogPrefix() const = 0;
    virtual void SetLogPrefix(std::string prefix) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool enabled) = 0;
    virtual LogLevelType MinLogLevel() const = 0;
    virtual void SetMinLogLevel(LogLevelType level) = 0;
    virtual void Log(std::string_view message, LogLevelType logLevel, const LogParameters& parameters) = 0;
};

/// Formats "[LEVEL (hh:mm:ss) - frame] message", with "[prefix] " before it when given one.
class BasicLogger : public IQuillLogger {
public:
    static constexpr std::string_view LOG_MESSAGE_FORMAT = "[{0} ({1}) - {2}] {3}";
    static constexpr std::string_view LOG_TIME_FORMAT = "hh:mm:ss";
    static constexpr std::string_view PREFIX_FORMAT = "[{0}] ";

    explicit BasicLogger(std::string logPrefix = {});

    const std::string& LogPrefix() const override { return _logPrefix; }
    void SetLogPrefix(std::string prefix) override { _logPrefix = std::move(prefix); }
    bool IsEnabled() const override { return _isEnabled; }
    void SetIsEnabled(bool enabled) override { _isEnabled = enabled; }
    LogLevelType MinLogLevel() const override { return _minLogLevel; }
    void SetMinLogLevel(LogLevelType level) override { _minLogLevel = level; }
    void Log(std::string_view message, LogLevelType logLevel, const LogParameters& parameters) override;

    /// The local time of day on a 12-hour clock, read at most once a frame for every logger.
    virtual std::string GetLogTime();

protected:
    virtual void OnLogged(LogLevelType logLevel, const std::string& formattedMessage);

private:
    std::string _logPrefix;
    LogLevelType _minLogLevel = LogLevelType::Trace;
    bool _isEnabled = true;
    std::string _logFormat;
};

/// Writes each line to the engine console at the matching severity.
class EngineConsoleLogger final : public BasicLogger {
public:
    static constexpr std::string_view UNSUPPORTED_LOG_LEVEL_ERROR_FORMAT = "Log level {0} is unsupported";

    using BasicLogger::BasicLogger;

protected:
    void OnLogged(LogLevelType logLevel, const std::string& formattedMessage) override;
};

/// The toolkit's logger of the run: an engine-console logger unless replaced.
class QuillLog {
public:
    template <typename... Args>
    static void Log(std::string_view message, LogLevelType logLevel, const Args&... parameters) {
        InternalLogger().Log(message, logLevel, LogParameters{fmt::format("{}", parameters)...});
    }

    static IQuillLogger& InternalLogger();
    /// Replaces the logger; `ReceivedLog` stays forwarded from the first one.
    static void SetInternalLogger(std::shared_ptr<IQuillLogger> logger);
    static LogLevelType MinLogLevel();
    static void SetMinLogLevel(LogLevelType level);
    static Event<LogLevelType, const std::string&>& ReceivedLog();
};

class LoggerUtils {
public:
    /// Logs through the target when there is one.
    template <typename... Args>
    static void SafeLog(IQuillLogger* target, std::string_view message, LogLevelType logLevel,
                        const Args&... parameters) {
        if (target != nullptr) {
            target->Log(message, logLevel, LogParameters{fmt::format("{}", parameters)...});
        }
    }
};

}  // namespace rotfang
