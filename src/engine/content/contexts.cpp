#include "engine/content/contexts.hpp"

namespace rotfang {

void ReadContext::ResolvePending() {
    // A step may load another asset, which has a context of its own; this list does not grow meanwhile.
    std::vector<std::function<void()>> pending = std::move(_pending);
    _pending.clear();
    for (const std::function<void()>& step : pending) {
        step();
    }
}

}  // namespace rotfang
