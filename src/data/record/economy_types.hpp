#pragma once

#include "data/catalogues/rarity_type.hpp"

#include <cstdint>
#include <limits>

namespace rotfang {

/// The kind of a currency or a reward.
enum class ResourceType { Coins = 0, Gems = 1, Energy = 2, Chest = 3 };

/// The outcome of an economy action.
enum class MetaActionResultType {
    Ok = 0,
    NotEnoughResources = 1,
    NotEnoughXp = 2,
    NeedToUpgradeOwnerBuilding = 3,
    Error = 4,
    MaxLevel = 5,
};

/// a + b, held to the range of an int instead of wrapping: stored amounts never overflow.
constexpr int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (sum < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(sum);
}

}  // namespace rotfang
