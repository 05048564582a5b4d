#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "engine/core/event.hpp"

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace rotfang {

class BasePlayerProgressionMetadata;

/// What one opened chest gave: the cards of each item (weapons first, then survivors, none twice), coins and
/// gems.
struct ChestOpenResult {
    RarityType Type = RarityType::Common;
    std::vector<std::pair<BasePlayerProgressionMetadata*, int>> GainedCards;
    int Coins = 0;
    int Gems = 0;
};

/// Opens the player's chests: rolls the contents from the authored table of the chest's rarity, credits
/// them, saves and announces them.
class ChestMetaController {
public:
    static Event<const ChestOpenResult&>& ChestOpened();

    /// None when the player owns no chest of that rarity. A roll that fails leaves the chest in the record.
    static std::optional<ChestOpenResult> TryOpenChest(RarityType rarity);
    /// Rolls the contents without crediting anything; throws `std::out_of_range` for a table that lacks a
    /// weapon rarity it rolled.
    static ChestOpenResult GenerateChestOpenResult(RarityType rarity);
    /// For the developers: seeds the shared generator with 4 and rolls a Legendary chest, crediting nothing.
    static void Debugger();
    /// The slots won: each chance in turn against a uniform draw in [0, 1], up to the first draw above it.
    static int RollAmount(std::span<const float> chances);
};

}  // namespace rotfang
