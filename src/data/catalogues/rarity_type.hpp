#pragma once

namespace rotfang {

/// How rare an item, perk, ability, chest or piece of loot is.
enum class RarityType { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

/// The rarities, rarest last.
inline constexpr RarityType AllRarities[] = {RarityType::Common, RarityType::Rare, RarityType::Epic,
                                             RarityType::Legendary};

/// The kind of an upgradable item.
enum class MetaProgressionItemType { Survivor = 0, Weapon = 1 };

/// The border an item card is drawn with: survivors have their own, weapons one per rarity.
enum class ProfileType { Survivor = 0, Common = 1, Rare = 2, Epic = 3, Legendary = 4 };

}  // namespace rotfang
