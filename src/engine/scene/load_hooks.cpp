/*
 * Keeps named functions in a run-long list and empties that list as it runs them, so a later call
 * finds nothing to repeat.
 */
#include "engine/scene/load_hooks.hpp"

#include "engine/core/event.hpp"
#include "engine/core/run_long.hpp"

#include <vector>

namespace rotfang {

namespace {

struct PendingHooks {
    std::vector<std::pair<std::string, std::function<void()>>> hooks;
};

}  // namespace

void LoadHooks::Add(std::string name, std::function<void()> hook) {
    RunLong<PendingHooks>().hooks.emplace_back(std::move(name), std::move(hook));
}

void LoadHooks::RunPending() {
    // The list is taken out first, so a hook that calls Add extends a fresh list and not the one
    // being iterated.
    std::vector<std::pair<std::string, std::function<void()>>> hooks = std::move(RunLong<PendingHooks>().hooks);
    RunLong<PendingHooks>().hooks.clear();
    for (auto& [name, hook] : hooks) {
        try {
            hook();
        } catch (...) {
            Log::Error("Load hook {} failed: {}", name, detail::ExceptionText(std::current_exception()));
        }
    }
}

}  // namespace rotfang
