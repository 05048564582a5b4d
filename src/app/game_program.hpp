#pragma once

#include <filesystem>

#include "app/command_line.hpp"

namespace rotfang {

/// The game on the desktop: the window, the application on the system clock, and the frame loop that runs
/// until the person closes the window or the program is told to stop. Frames do not run while the window
/// is out of focus or minimised.
class GameProgram {
public:
    /// `program` is how the program was started (its first argument), to find the assets beside it.
    GameProgram(ProgramOptions options, std::filesystem::path program)
        : _options(std::move(options)), _program(std::move(program)) {}

    /// Runs the game; the exit code of the program.
    int Run();

private:
    ProgramOptions _options;
    std::filesystem::path _program;
};

}  // namespace rotfang
