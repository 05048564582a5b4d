#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "data/record/economy_types.hpp"
#include "engine/core/event.hpp"

#include <optional>
#include <vector>

namespace rotfang {

/// The seven-day reward table the player may claim once every 24 hours.
class DailyBonusController {
public:
    /// One granted item; the rarity only means something for a chest.
    struct ClaimResult {
        int Amount = 0;
        ResourceType Type = ResourceType::Coins;
        RarityType Rarity = RarityType::Common;

        bool operator==(const ClaimResult&) const = default;
    };

    /// The day just claimed, 1 to 7.
    static Event<int>& BonusClaimed();

    /// Credits the reward of the current day, saves and announces it; none, changing nothing, when no claim
    /// is due.
    static std::optional<std::vector<ClaimResult>> TryClaimDailyBonus();
};

}  // namespace rotfang
