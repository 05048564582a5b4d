#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "data/record/economy_types.hpp"

#include <string>

namespace rotfang {

// How a gain is named wherever the menus show one: chests, store rows and summaries.

/// A rarity's name as it is shown and sent: "Common", "Rare", "Epic" or "Legendary".
std::string RarityName(RarityType rarity);
/// A resource's name as it is shown and given as a spending reason: "Coins", "Gems", "Energy", "Chest".
std::string ResourceTypeName(ResourceType type);

}  // namespace rotfang
