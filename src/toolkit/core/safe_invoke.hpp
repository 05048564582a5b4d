#pragma once

#include "engine/core/event.hpp"

#include <functional>
#include <utility>

namespace rotfang {

/// The game's way of raising an event: each listener on its own, listeners of destroyed objects skipped,
/// and a failing listener logged without stopping the others.
template <typename... Args, typename... Params>
void SafeInvoke(const Event<Args...>& event, Params&&... params) {
    event.Raise(std::forward<Params>(params)...);
}

/// A single callback raised the guarded way; an empty one is nothing to raise.
template <typename... Args, typename... Params>
void SafeInvoke(const std::function<void(Args...)>& action, Params&&... params) {
    if (!action) {
        return;
    }
    Event<Args...> once;
    once.Add(action);
    once.Raise(std::forward<Params>(params)...);
}

}  // namespace rotfang
