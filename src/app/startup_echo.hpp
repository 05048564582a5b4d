#pragma once

#include "engine/core/log.hpp"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace rotfang {

/// Holds back what the log would print on the terminal until the game is sure to start, so that a start
/// that fails (a damaged assets folder, found once the first frames are up) is told in its one line, and
/// not after the warnings of what started before the fault was found (on a machine without a sound
/// device, that sound is off). While it lives, the log's own echo is off and the lines it would have
/// printed pass through here.
class StartupEcho {
public:
    /// Writes one line of the terminal's output, its ending included.
    using Print = std::function<void(const std::string&)>;

    /// Holds lines from `minimum` up, as the log's echo would have printed them.
    explicit StartupEcho(LogLevel minimum, Print print = PrintToStandardError);
    /// Prints what is still held, unless the start failed, and gives the log its echo back.
    ~StartupEcho();
    StartupEcho(const StartupEcho&) = delete;
    StartupEcho& operator=(const StartupEcho&) = delete;

    /// The game is sure to start: the held lines are printed, and later ones as they come.
    void Started();
    /// The start failed: the held lines are dropped and `line` is the only one printed, with the program's
    /// name before it; later lines are dropped too.
    void Failed(const std::string& line);

    static void PrintToStandardError(const std::string& line);

private:
    enum class Stage { Holding, Started, Failed };

    void Take(const LogEntry& entry);

    LogLevel _minimum;
    Print _print;
    std::mutex _mutex;
    Stage _stage = Stage::Holding;
    std::vector<std::string> _held;
    int _sink = 0;
};

}  // namespace rotfang
