#pragma once

#include "engine/core/log.hpp"

#include <string>
#include <vector>

namespace rotfang {

/// Collects the warnings and errors logged while it lives, instead of echoing them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The errors logged since the last call.
    std::vector<std::string> TakeErrors();
    std::vector<std::string> TakeWarnings();

private:
    std::vector<LogEntry> _entries;
    int _sink;
};

}  // namespace rotfang
