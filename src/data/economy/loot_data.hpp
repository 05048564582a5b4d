#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "data/record/economy_types.hpp"
#include "engine/core/guid.hpp"

#include <optional>
#include <string>
#include <variant>

namespace rotfang {

enum class LootType { Resource = 0, Card = 1, Chest = 2 };

/// One line of what a mission gathered: an amount of a currency, cards of one item, or chests of one rarity.
/// It is paid into the record once, at the mission's end.
class LootData {
public:
    using SubTypeValue = std::variant<ResourceType, Guid, RarityType>;

    LootData(LootType type, SubTypeValue subType, int amount);

    LootType Type() const { return _type; }
    const SubTypeValue& SubType() const { return _subType; }
    /// The hash of the type's name followed by the sub-type's text.
    size_t Hash() const;

    /// Credits the entry into the record without saving; a second call logs an error and credits nothing.
    void GiveToPlayer();
    /// The picture of the entry's tile: the chest of its rarity, the item's card picture (none when no item
    /// has that id), or the coin or gem picture. Energy, which no mission gathers, is out of range.
    std::optional<std::string> GetSprite() const;
    /// The rarity that colours the entry's tile.
    RarityType GetRarityType() const;
    /// Resources before cards before chests; within a kind by resource, item rarity or chest rarity.
    int CompareTo(const LootData* other) const;

    int Amount = 0;
    bool WasGivenToPlayer = false;

private:
    LootType _type;
    SubTypeValue _subType;
};

}  // namespace rotfang
