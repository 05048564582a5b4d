/*
 * Takes over the log's terminal output through a sink and sorts each line by stage: kept while
 * holding, printed once started, dropped after a failure. One mutex guards the stage and the held
 * lines, so lines logged from several threads come out whole and in order.
 */
#include "app/startup_echo.hpp"

#include <fmt/format.h>

#include <cstdio>

namespace rotfang {

StartupEcho::StartupEcho(LogLevel minimum, Print print) : _minimum(minimum), _print(std::move(print)) {
    Log::SetEcho(false);
    _sink = Log::AddSink([this](const LogEntry& entry) { Take(entry); });
}

// Started does nothing after Failed, so a failed start prints no held lines here.
StartupEcho::~StartupEcho() {
    Started();
    Log::RemoveSink(_sink);
    Log::SetEcho(true);
}

void StartupEcho::Started() {
    const std::lock_guard lock(_mutex);
    if (_stage != Stage::Holding) {
        return;
    }
    _stage = Stage::Started;
    for (const std::string& line : _held) {
        _print(line);
    }
    _held.clear();
}

void StartupEcho::Failed(const std::string& line) {
    const std::lock_guard lock(_mutex);
    _stage = Stage::Failed;
    _held.clear();
    _print(fmt::format("rotfang: {}\n", line));
}

void StartupEcho::PrintToStandardError(const std::string& line) {
    std::fputs(line.c_str(), stderr);
}

// Lines below the minimum are dropped before any formatting or locking.
void StartupEcho::Take(const LogEntry& entry) {
    if (entry.level < _minimum) {
        return;
    }
    std::string line = fmt::format("{}: {}\n", Log::LevelName(entry.level), entry.text);
    const std::lock_guard lock(_mutex);
    if (_stage == Stage::Holding) {
        _held.push_back(std::move(line));
    } else if (_stage == Stage::Started) {
        _print(line);
    }
}

}  // namespace rotfang
