#pragma once

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace rotfang {

/// The ids of things held on the graphics card whose owners are gone: filled from any thread as the
/// owners go, and taken by the renderer at the start of a frame to free what they held.
class ReleasedIds {
public:
    void Add(std::uint64_t id) {
        const std::lock_guard lock(_guard);
        _ids.push_back(id);
    }

    std::vector<std::uint64_t> Take() {
        const std::lock_guard lock(_guard);
        return std::exchange(_ids, {});
    }

private:
    std::mutex _guard;
    std::vector<std::uint64_t> _ids;
};

}  // namespace rotfang
