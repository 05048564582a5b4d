#pragma once

#include "data/economy/loot_data.hpp"
#include "engine/core/event.hpp"

namespace rotfang {

/// What the mission has gathered, as pickups credit it: the mission's loot controller listens here and
/// keeps the count.
class LootLedger {
public:
    /// A subtype is a `ResourceType` for resources and a `RarityType` for chests.
    static Event<LootType, int, int>& LootGained();
    /// Amounts of 0 or less are not passed on.
    static void GainedLoot(LootType type, int subtype, int amount);
};

}  // namespace rotfang
