#pragma once

namespace rotfang::playtest {

/// `rotfang-playtest`: reads the shared options and one command, plays it headless, and ends on one JSON
/// line. Each command is a name with its own options and a way to play.
class PlaytestProgram {
public:
    static int Main(int argc, const char* const* argv);
};

}  // namespace rotfang::playtest
