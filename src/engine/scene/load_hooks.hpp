#pragma once

#include <functional>
#include <string>

namespace rotfang {

/// Functions the game runs once a run, right after its first scene has loaded and before that scene's
/// first frame: the sound switch, quest tracking, the energy catch-up, the unhandled-promise listener.
/// They run in the order added; one that throws is logged and the rest still run.
class LoadHooks {
public:
    static void Add(std::string name, std::function<void()> hook);
    /// Runs the hooks not yet run. The scene manager calls it after each load; only the first finds any.
    static void RunPending();
};

}  // namespace rotfang
