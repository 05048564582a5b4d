#pragma once

#include "data/record/economy_types.hpp"
#include "engine/core/event.hpp"
#include "engine/core/guid.hpp"

namespace rotfang {

class BasePlayerProgressionState;

/// Levels weapons up with the cards they have collected plus coins.
class WeaponMetaController {
public:
    static constexpr int MaxLevel = 50;

    static Event<BasePlayerProgressionState&>& WeaponUpgraded();

    /// Checks the level cap, then the cards, then the coins; changes nothing unless all three allow it.
    static MetaActionResultType TryLevelUp(const Guid& weaponId);
    /// The coins the step from the weapon's current level costs.
    static int GetUpgradePrice(const Guid& weaponId);
};

}  // namespace rotfang
