#include "engine/render/skinned_model.hpp"

#include <atomic>
#include <mutex>

namespace rotfang {

namespace {

std::mutex& ReleasedGuard() {
    static std::mutex guard;
    return guard;
}

std::vector<std::uint64_t>& Released() {
    static std::vector<std::uint64_t> released;
    return released;
}

}  // namespace

void SkinnedModel::Describe(Fields<SkinnedModel>& /*fields*/) {}

SkinnedModel::~SkinnedModel() {
    Clear();
}

void SkinnedModel::Clear() {
    if (!_groups.empty()) {
        const std::lock_guard lock(ReleasedGuard());
        for (const Group& group : _groups) {
            Released().push_back(group.id);
        }
    }
    _groups.clear();
    _parts.clear();
}

std::vector<std::uint64_t> SkinnedModel::TakeReleased() {
    const std::lock_guard lock(ReleasedGuard());
    return std::exchange(Released(), {});
}

std::uint64_t SkinnedModel::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace rotfang
