/*
 * Builds log lines and sends them to listeners and to the engine's console. A message passes the
 * enabled and level filter, has its parameters filled in, is wrapped with level, time and frame,
 * and then goes to ReceivedLog before OnLogged. The current logger, the forwarding event and the
 * time text are kept as state of the run, so static callers share them.
 */
#include "toolkit/logging/quill_log.hpp"

#include "engine/core/enum_names.hpp"
#include "engine/core/log.hpp"
#include "engine/core/run_long.hpp"
#include "engine/scene/application.hpp"

#include <fmt/args.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace rotfang {

namespace {

/// Shared by every logger: the time text, made once a frame.
struct LogTimeCache {
    std::int64_t lastDateStringFrame = -1;
    std::string dateTimeString;
};

// Holds the current logger and the event that outlasts its replacement. The listener added in the
// constructor captures this, so the state must stay at its address while the first logger can
// still raise lines.
struct QuillLogState {
    QuillLogState() : logger(std::make_shared<EngineConsoleLogger>()) {
        logger->SetMinLogLevel(LogLevelType::Trace);
        logger->ReceivedLog.Add(
            [this](LogLevelType level, const std::string& line) { receivedLog.Raise(level, line); });
    }

    std::shared_ptr<IQuillLogger> logger;
    /// The logger whose lines are forwarded, kept when another replaces it.
    std::shared_ptr<IQuillLogger> first = logger;
    Event<LogLevelType, const std::string&> receivedLog;
};

std::string LevelName(LogLevelType level) {
    std::string name(EnumName(level));
    // The character is taken as unsigned because toupper is undefined for negative values other
    // than EOF.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

// Fills a format known only at run time. fmt checks it here rather than at compile time, so a
// placeholder without a parameter, such as "{1}" with one parameter, throws fmt::format_error.
std::string Fill(std::string_view format, const LogParameters& parameters) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const std::string& parameter : parameters) {
        store.push_back(parameter);
    }
    return fmt::vformat(format, store);
}

}  // namespace

BasicLogger::BasicLogger(std::string logPrefix) : _logPrefix(std::move(logPrefix)) {
    // The prefix is filled in once, and the line's own placeholders are appended after that so
    // they stay open: "Net" gives "[Net] [{0} ({1}) - {2}] {3}".
    _logFormat = _logPrefix.empty() ? std::string(LOG_MESSAGE_FORMAT)
                                    : Fill(PREFIX_FORMAT, {_logPrefix}) + std::string(LOG_MESSAGE_FORMAT);
}

void BasicLogger::Log(std::string_view message, LogLevelType logLevel, const LogParameters& parameters) {
    // Filtering comes before any formatting, so a suppressed message costs little and can't throw
    // over a bad placeholder.
    if (!_isEnabled || logLevel < _minLogLevel) {
        return;
    }
    // A message without parameters is taken as it is, so it may contain braces.
    const std::string text = parameters.empty() ? std::string(message) : Fill(message, parameters);
    const std::int64_t frame = Application::Exists() ? GameTime().FrameCount() : 0;
    const std::string line = Fill(_logFormat, {LevelName(logLevel), GetLogTime(), fmt::format("{}", frame), text});
    ReceivedLog.Raise(logLevel, line);
    OnLogged(logLevel, line);
}

std::string BasicLogger::GetLogTime() {
    if (!Application::Exists()) {
        // With no application there is no frame to cache by, so the clock is read on each call.
        const DateTime now = SystemClock().Now();
        return fmt::format("{:02}:{:02}:{:02}", now.Hour() % 12 == 0 ? 12 : now.Hour() % 12, now.Minute(),
                           now.Second());
    }
    LogTimeCache& cache = RunLong<LogTimeCache>();
    const Time& time = GameTime();
    // Lines of one frame share one text, even if a second passes within it. The empty text forces
    // the first reading whatever the frame number.
    if (cache.lastDateStringFrame != time.FrameCount() || cache.dateTimeString.empty()) {
        const DateTime now = time.GetClock().Now();
        // Hours 0 and 12 both show as 12, and 15 shows as 03.
        const int hour = now.Hour() % 12 == 0 ? 12 : now.Hour() % 12;
        cache.dateTimeString = fmt::format("{:02}:{:02}:{:02}", hour, now.Minute(), now.Second());
        cache.lastDateStringFrame = time.FrameCount();
    }
    return cache.dateTimeString;
}

void BasicLogger::OnLogged(LogLevelType, const std::string&) {}

void EngineConsoleLogger::OnLogged(LogLevelType logLevel, const std::string& formattedMessage) {
    switch (logLevel) {
        case LogLevelType::Trace:
        case LogLevelType::Log:
            rotfang::Log::Write(LogLevel::Info, formattedMessage);
            return;
        case LogLevelType::Warn:
            rotfang::Log::Write(LogLevel::Warning, formattedMessage);
            return;
        case LogLevelType::Error:
        case LogLevelType::Exception:
            rotfang::Log::Write(LogLevel::Error, formattedMessage);
            return;
    }
    // Reached only by a value outside the enum, such as one made by a cast. Listeners have already
    // received the line by then.
    throw std::out_of_range(fmt::format("Log level {} is unsupported", static_cast<int>(logLevel)));
}

IQuillLogger& QuillLog::InternalLogger() {
    // The reference is good only while this logger is kept alive; after SetInternalLogger it may
    // dangle, so fetch it anew instead of storing it.
    return *RunLong<QuillLogState>().logger;
}

void QuillLog::SetInternalLogger(std::shared_ptr<IQuillLogger> logger) {
    // The logger must not be null, since InternalLogger dereferences it untested. The new logger
    // brings its own minimum level; the old one's is not carried over.
    RunLong<QuillLogState>().logger = std::move(logger);
}

LogLevelType QuillLog::MinLogLevel() {
    return InternalLogger().MinLogLevel();
}

void QuillLog::SetMinLogLevel(LogLevelType level) {
    InternalLogger().SetMinLogLevel(level);
}

Event<LogLevelType, const std::string&>& QuillLog::ReceivedLog() {
    return RunLong<QuillLogState>().receivedLog;
}

}  // namespace rotfang
