/*
 * Holds the single run-long registry and empties it from the back, looping until nothing is left
 * because a destructor may create new entries.
 */
#include "engine/core/run_long.hpp"

namespace rotfang {

RunLongState& RunLongState::Instance() {
    static RunLongState state;
    return state;
}

void RunLongState::TearDown() {
    RunLongState& state = Instance();
    while (!state._owned.empty()) {
        std::shared_ptr<void> newest = std::move(state._owned.back());
        state._owned.pop_back();
        for (auto it = state._index.begin(); it != state._index.end(); ++it) {
            if (it->second == newest.get()) {
                state._index.erase(it);
                break;
            }
        }
        // Must precede the reset: a destructor calling Get would otherwise receive the cached,
        // dying object.
        state._generation.fetch_add(1, std::memory_order_relaxed);
        newest.reset();
    }
    state._index.clear();
    state._generation.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace rotfang
