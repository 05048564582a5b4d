#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace rotfang {

/// State that lasts a whole run: static controllers and events, singleton slots, caches. Each kind is
/// made on first use and torn down, newest first, when the application ends, so that a test can quit
/// and start the game again within one process.
class RunLongState {
public:
    template <typename T>
    static T& Get() {
        // Singletons are asked for many thousands of times a frame, and hashing a type means hashing its
        // name: each kind is remembered here until something is torn down.
        thread_local T* cached = nullptr;
        thread_local std::uint64_t cachedGeneration = 0;
        RunLongState& state = Instance();
        const std::uint64_t generation = state._generation.load(std::memory_order_relaxed);
        if (cached != nullptr && cachedGeneration == generation) {
            return *cached;
        }
        const std::type_index key(typeid(T));
        T* pointer = nullptr;
        if (const auto found = state._index.find(key); found != state._index.end()) {
            pointer = static_cast<T*>(found->second);
        } else {
            auto owned = std::make_shared<T>();
            pointer = owned.get();
            state._owned.push_back(std::move(owned));
            state._index.emplace(key, pointer);
        }
        cached = pointer;
        cachedGeneration = generation;
        return *pointer;
    }

    /// Destroys everything made so far, newest first. Kinds made while tearing down are torn down too.
    static void TearDown();

private:
    static RunLongState& Instance();

    std::vector<std::shared_ptr<void>> _owned;
    /// Moves on whenever a kind is torn down, which forgets every remembered one.
    std::atomic<std::uint64_t> _generation{1};
    std::unordered_map<std::type_index, void*> _index;
};

template <typename T>
T& RunLong() {
    return RunLongState::Get<T>();
}

}  // namespace rotfang
