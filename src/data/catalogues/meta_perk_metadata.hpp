#pragma once

#include "data/catalogues/pickable.hpp"
#include "data/catalogues/stat_type.hpp"
#include "engine/content/loaded_check.hpp"
#include "toolkit/assets/identifiable_asset.hpp"

#include <string>

namespace rotfang {

/// A permanent bonus bought with perk points: each pick adds its step to one stat of the player for every
/// later mission, and it is offered while the steps taken sum to less than its maximum.
class MetaPerkMetadata final : public IdentifiableAsset, public IPickable, public LoadedCheck {
public:
    static void Describe(Fields<MetaPerkMetadata>& fields);

    const std::string& DisplayName() const override;
    RarityType Rarity() const override { return _rarity; }
    StatType Stat() const { return _stat; }
    float UpgradeAmount() const { return _upgradeAmount; }
    float MaxAmount() const { return _maxAmount; }
    /// The interface picture of the perk's card.
    const std::string& Sprite() const { return _sprite; }

    /// Below its maximum in the record, strictly.
    bool IsValidForPicking(const PickRecord& record) const;
    bool IsValidForPicking(const PickContext& context, std::span<const IPickable* const> otherOptions) const override;

    void CheckLoaded(const Node& document) const override;

private:
    std::string _name;
    RarityType _rarity = RarityType::Common;
    StatType _stat = StatType::MovementSpeed;
    float _upgradeAmount = 0.03f;
    float _maxAmount = 1;
    std::string _sprite;
};

}  // namespace rotfang
