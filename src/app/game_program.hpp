#pragma once

#include "app/command_line.hpp"

namespace rotfang {

/// The game on the desktop: the window, the application on the system clock, and the frame loop that runs
/// until the person closes the window or the program is told to stop. Frames do not run while the window
/// is out of focus or minimised.
class GameProgram {
public:
    explicit GameProgram(ProgramOptions options) : _options(std::move(options)) {}

    /// Runs the game; the exit code of the program.
    int Run();

private:
    ProgramOptions _options;
};

}  // namespace rotfang
