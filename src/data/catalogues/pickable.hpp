#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "data/rarity/rarity_selector_data.hpp"
#include "engine/core/guid.hpp"

#include <span>
#include <string>

namespace rotfang {

class Player;
class Random;

/// What the rolls read and write of the player's record. The record implements it; tests stand in for it.
class PickRecord {
public:
    virtual ~PickRecord() = default;

    /// The counters of a selector, added with every rarity at 0 on its first roll.
    virtual RaritySelectorData& GetRaritySelectorDataBySelectorId(const Guid& selectorId) = 0;
    /// An item's level; 0 while it is locked or has no state yet.
    virtual int GetItemLevel(const Guid& itemId) const = 0;
    /// The summed effect of a meta perk's picks.
    virtual float GetPerkEffects(const Guid& perkId) const = 0;
};

/// Where a roll is made: the live record, the generator it draws from, and the player of the mission, when
/// one is playing.
struct PickContext {
    PickRecord& record;
    Random& random;
    const Player* player = nullptr;
};

/// Anything a picker can offer: weapons, survivors, meta perks and the abilities of a mission.
class IPickable {
public:
    virtual ~IPickable() = default;

    /// The name shown on the card.
    virtual const std::string& DisplayName() const = 0;
    virtual RarityType Rarity() const = 0;
    /// Whether it may be offered beside the options already chosen.
    virtual bool IsValidForPicking(const PickContext& context,
                                   std::span<const IPickable* const> otherOptions) const = 0;
};

}  // namespace rotfang
