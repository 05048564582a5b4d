/*
 * Takes a line through two stages: under one mutex it counts errors, echoes to standard error and
 * copies the sink list, then it calls the copied sinks with the mutex released. Settings, sinks
 * and the error count live in one shared state guarded by that mutex. The echo switch and minimum
 * level affect only standard error, so sinks receive lower levels too.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <mutex>

namespace rotfang {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSinkId = 1;
    bool echo = true;
    LogLevel minimumEcho = LogLevel::Info;
    int errors = 0;
};

LogState& State() {
    // Built on the first call, so logging also works while other static objects are being
    // initialised.
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string text) {
    LogState& state = State();
    // Calling a copy lets a sink use Log itself without locking the mutex twice on one thread. A
    // sink removed meanwhile may still get this line.
    std::vector<std::pair<int, Sink>> sinks;
    {
        std::lock_guard lock(state.mutex);
        if (level == LogLevel::Error) {
            state.errors++;
        }
        if (state.echo && level >= state.minimumEcho) {
            const std::string_view name = LevelName(level);
            std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), text.c_str());
        }
        sinks = state.sinks;
    }

    const LogEntry entry{level, std::move(text)};
    for (auto& [id, sink] : sinks) {
        sink(entry);
    }
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const int id = state.nextSinkId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

void Log::SetMinimumEchoLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimumEcho = level;
}

int Log::ErrorCount() {
    std::lock_guard lock(State().mutex);
    return State().errors;
}

void Log::ResetCounts() {
    std::lock_guard lock(State().mutex);
    State().errors = 0;
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace rotfang
