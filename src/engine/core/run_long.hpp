#pragma once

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
        RunLongState& state = Instance();
        const std::type_index key(typeid(T));
        if (const auto found = state._index.find(key); found != state._index.end()) {
            return *static_cast<T*>(found->second);
        }
        auto owned = std::make_shared<T>();
        T* pointer = owned.get();
        state._owned.push_back(std::move(owned));
        state._index.emplace(key, pointer);
        return *pointer;
    }

    /// Destroys everything made so far, newest first. Kinds made while tearing down are torn down too.
    static void TearDown();

private:
    static RunLongState& Instance();

    std::vector<std::shared_ptr<void>> _owned;
    std::unordered_map<std::type_index, void*> _index;
};

template <typename T>
T& RunLong() {
    return RunLongState::Get<T>();
}

}  // namespace rotfang
