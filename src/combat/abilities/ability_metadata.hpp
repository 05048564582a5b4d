#pragma once

#include "combat/weapons/weapon_type.hpp"
#include "data/catalogues/pickable.hpp"
#include "data/catalogues/stat_type.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/content/loaded_check.hpp"
#include "toolkit/assets/identifiable_asset.hpp"

#include <string>
#include <vector>

namespace rotfang {

class Player;
class Template;
class WeaponMetadata;

/// One of the abilities the player picks between rooms: authored data that knows when it may be offered
/// and what picking it does. Filters on the equipped weapon keep an ability to the weapons it suits.
class BaseAbilityMetadata : public IdentifiableAsset, public IPickable, public LoadedCheck {
public:
    static void Describe(Fields<BaseAbilityMetadata>& fields);

    const std::string& DisplayName() const override { return _name; }
    const std::string& Sprite() const { return _sprite; }
    RarityType Rarity() const override { return _rarity; }
    const std::string& Description() const { return _description; }
    bool IsActive() const { return _isActive; }

    /// Inactive abilities and those the equipped weapon rules out are never offered; the kind decides
    /// the rest. The weapon filters are skipped without a weapon, or for one without metadata.
    bool IsValidForPicking(const PickContext& context, std::span<const IPickable* const> otherOptions) const override;
    bool IsValidForPicking(const Player& player, std::span<const IPickable* const> otherOptions) const;
    /// Applies the ability to the player, once, when it is picked.
    virtual void Activate(Player& player) const = 0;
    virtual void AssertSetupValidity() const {}

    void CheckLoaded(const Node& document) const override;

protected:
    virtual bool IsValidForPickingInternal(const Player& player,
                                           std::span<const IPickable* const> otherOptions) const = 0;

private:
    bool PassesWeaponFilters(const Player& player) const;

    bool _isActive = true;
    std::string _name;
    std::string _sprite;
    RarityType _rarity = RarityType::Common;
    std::vector<AssetRef<WeaponMetadata>> _exclusivelyForEquippedWeapons;
    std::vector<WeaponType> _exclusivelyForEquippedWeaponTypes;
    std::vector<AssetRef<WeaponMetadata>> _notValidForEquippedWeapons;
    std::vector<WeaponType> _notValidForEquippedWeaponTypes;
    std::string _description;
};

/// Raises one stat of the player, and of the survivors with it unless told otherwise.
class StatBoostAbilityMetadata final : public BaseAbilityMetadata {
public:
    static void Describe(Fields<StatBoostAbilityMetadata>& fields);

    void Activate(Player& player) const override;
    StatType Type() const { return _type; }
    float Amount() const { return _amount; }

protected:
    /// One boost of a stat an offer, and none once the stat stands at its cap, in the stat's own units.
    bool IsValidForPickingInternal(const Player& player, std::span<const IPickable* const> otherOptions) const override;

private:
    StatType _type = StatType::AttackPower;
    float _amount = 0;
    float _maxUpgradeLevel = 10;
    bool _applyOnSurvivors = true;
};

/// Heals a share of the maximum life; offered only to a hurt player.
class HealAbilityMetadata final : public BaseAbilityMetadata {
public:
    static void Describe(Fields<HealAbilityMetadata>& fields);

    void Activate(Player& player) const override;

protected:
    bool IsValidForPickingInternal(const Player& player, std::span<const IPickable* const> otherOptions) const override;

private:
    float _healAmount = 0.5f;
    float _minPlayerHealthToShow = 0.9f;
};

/// Grows the maximum and the current life by the same factor.
class IncreaseMaxHealthAbilityMetadata final : public BaseAbilityMetadata {
public:
    static void Describe(Fields<IncreaseMaxHealthAbilityMetadata>& fields);

    void Activate(Player& player) const override;

protected:
    bool IsValidForPickingInternal(const Player&, std::span<const IPickable* const>) const override { return true; }

private:
    float _bonusAmount = 0.2f;
};

/// Armor points, up to the player's cap.
class ArmorAbilityMetadata final : public BaseAbilityMetadata {
public:
    static void Describe(Fields<ArmorAbilityMetadata>& fields);

    void Activate(Player& player) const override;

protected:
    bool IsValidForPickingInternal(const Player& player, std::span<const IPickable* const> otherOptions) const override;

private:
    int _armor = 1;
};

/// Gives the scene's drone one more firing pattern; offered where a drone flies, once per pattern.
class DroneAbilityMetadata final : public BaseAbilityMetadata {
public:
    static void Describe(Fields<DroneAbilityMetadata>& fields);

    void Activate(Player& player) const override;
    void AssertSetupValidity() const override;

protected:
    bool IsValidForPickingInternal(const Player& player, std::span<const IPickable* const> otherOptions) const override;

private:
    AssetRef<Template> _abilityTemplate;
};

/// Opens the golden roll of the weapon picker; offered while the weapon in hand is no better than rare.
class GoldenWeaponAbilityMetadata final : public BaseAbilityMetadata {
public:
    static void Describe(Fields<GoldenWeaponAbilityMetadata>& fields) { fields.Inherit<BaseAbilityMetadata>(); }

    void Activate(Player& player) const override;

protected:
    bool IsValidForPickingInternal(const Player& player, std::span<const IPickable* const> otherOptions) const override;
};

}  // namespace rotfang
