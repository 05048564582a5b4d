/*
 * Pays out the daily bonus from a fixed table of seven days. A claim reads which day is due, marks
 * it claimed, credits that day's rewards one by one, saves and then tells listeners. Marking comes
 * before crediting, so a claim that is not due leaves without having given anything.
 */
#include "data/economy/daily_bonus_controller.hpp"

#include "data/record/player_state_controller.hpp"
#include "engine/core/run_long.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <array>

namespace rotfang {

namespace {

using ClaimResult = DailyBonusController::ClaimResult;

struct DailyBonusEvents {
    Event<int> bonusClaimed;
};

/// What each day of the week credits, in the order shown.
std::vector<ClaimResult> RewardsOfDay(int day) {
    switch (day) {
        case 0:
            return {{1, ResourceType::Chest, RarityType::Common}};
        case 1:
            return {{2000, ResourceType::Coins}};
        case 2:
            return {{75, ResourceType::Gems}};
        case 3:
            return {{1, ResourceType::Chest, RarityType::Rare}};
        case 4:
            return {{4000, ResourceType::Coins}};
        case 5:
            return {{150, ResourceType::Gems}};
        // Day 6, the seventh, ends here, as would a number outside 0 to 6.
        default:
            return {{1, ResourceType::Chest, RarityType::Epic}, {4000, ResourceType::Coins}, {150, ResourceType::Gems}};
    }
}

}  // namespace

Event<int>& DailyBonusController::BonusClaimed() {
    return RunLong<DailyBonusEvents>().bonusClaimed;
}

std::optional<std::vector<ClaimResult>> DailyBonusController::TryClaimDailyBonus() {
    PlayerState& state = PlayerStateController::GetState();
    // Read before marking, so that the reward and the announced number belong to the day the claim
    // was made for.
    const int day = state.NextBonusClaim();
    if (!state.TryMarkDailyBonusClaimed()) {
        return std::nullopt;
    }
    std::vector<ClaimResult> results = RewardsOfDay(day);
    for (const ClaimResult& result : results) {
        switch (result.Type) {
            case ResourceType::Chest:
                state.AddChest(result.Rarity, result.Amount);
                break;
            case ResourceType::Coins:
                // The sum saturates, so a very large balance stops at the limit instead of
                // overflowing.
                state.SetCoins(SaturatingAdd(state.Coins(), result.Amount));
                break;
            case ResourceType::Gems:
                state.AddGems(result.Amount, "Daily bonus");
                break;
            case ResourceType::Energy:
                break;
        }
    }
    PlayerStateController::Save(false);
    // Days count from 0 in the table and from 1 for listeners: day 6 is announced as 7.
    SafeInvoke(BonusClaimed(), day + 1);
    return results;
}

}  // namespace rotfang
