/*
 * Hands out ids for skin groups and collects those of cleared or destroyed models in one list
 * shared by all models, which the renderer empties through TakeReleased.
 */
#include "engine/render/skinned_model.hpp"

#include "engine/render/released_ids.hpp"

#include <atomic>

namespace rotfang {

namespace {

ReleasedIds& Released() {
    static ReleasedIds released;
    return released;
}

}  // namespace

void SkinnedModel::Describe(Fields<SkinnedModel>& /*fields*/) {}

SkinnedModel::~SkinnedModel() {
    Clear();
}

void SkinnedModel::Clear() {
    for (const Group& group : _groups) {
        Released().Add(group.id);
    }
    _groups.clear();
    _parts.clear();
}

std::vector<std::uint64_t> SkinnedModel::TakeReleased() {
    return Released().Take();
}

// Starts at 1, apart from the 0 of a new Group; the atomic counter keeps ids distinct across
// threads.
std::uint64_t SkinnedModel::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace rotfang
