#pragma once

namespace rotfang {

/// SIGTERM and SIGINT ask the program to end: the frame loop sees the request and quits cleanly, so that
/// what must be saved on quit is saved.
class QuitSignals {
public:
    static void Install();
    static bool Requested();
};

}  // namespace rotfang
