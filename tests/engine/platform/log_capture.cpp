/*
 * Gathers log entries through a sink while the object lives and hands them out by level, each
 * entry once.
 */
#include "tests/engine/platform/log_capture.hpp"

#include <algorithm>

namespace rotfang {

namespace {

// Entries of other levels stay in place, so taking errors does not lose warnings.
std::vector<std::string> Take(std::vector<LogEntry>& entries, LogLevel level) {
    std::vector<std::string> taken;
    for (const LogEntry& entry : entries) {
        if (entry.level == level) {
            taken.push_back(entry.text);
        }
    }
    std::erase_if(entries, [level](const LogEntry& entry) { return entry.level == level; });
    return taken;
}

}  // namespace

// The sink keeps a pointer to this object, so the destructor has to remove it.
LogCapture::LogCapture() : _sink(Log::AddSink([this](const LogEntry& entry) { _entries.push_back(entry); })) {
    Log::SetEcho(false);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_sink);
    Log::SetEcho(true);
}

std::vector<std::string> LogCapture::TakeErrors() {
    return Take(_entries, LogLevel::Error);
}

std::vector<std::string> LogCapture::TakeWarnings() {
    return Take(_entries, LogLevel::Warning);
}

}  // namespace rotfang
