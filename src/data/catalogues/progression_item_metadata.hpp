#pragma once

#include "data/catalogues/pickable.hpp"
#include "data/catalogues/stat_modifier.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/content/loaded_check.hpp"
#include "engine/scene/template.hpp"
#include "toolkit/assets/identifiable_asset.hpp"

#include <string>
#include <vector>

namespace rotfang {

class IProgressionFormula;

/// An upgradable item as authored: a weapon or a survivor, with its card name, rarity and the formulas that
/// price its levels.
class BasePlayerProgressionMetadata : public IdentifiableAsset, public IPickable, public LoadedCheck {
public:
    static void Describe(Fields<BasePlayerProgressionMetadata>& fields);

    bool ActiveInGame() const { return _activeInGame; }
    /// The authored name, or the asset's own name when none was given.
    const std::string& DisplayName() const override;
    RarityType Rarity() const override { return _rarity; }
    const std::string& Description() const { return _description; }

    /// The cards the step from a level to the next costs.
    virtual const IProgressionFormula& XpProgressionFormulaMetadata() const = 0;
    /// The coins the step from a level to the next costs.
    virtual const IProgressionFormula& CoinProgressionFormulaMetadata() const = 0;
    virtual MetaProgressionItemType Type() const = 0;
    virtual ProfileType BorderType() const = 0;

    int GetUpgradePriceCoins(int currentLevel) const;
    /// Chests hold the item once the player has reached the first world that unlocks it.
    bool CanFindInChests(int currentWorld) const;
    /// The bonuses an item of this level gives: attack power, attack speed, attack range, push-back and
    /// reload speed, growing from 0 at level 1.
    std::vector<StatModifier> GetStatModifiersByLevel(int level) const;

    void CheckLoaded(const Node& document) const override;

private:
    bool _activeInGame = true;
    std::string _name;
    RarityType _rarity = RarityType::Common;
    std::string _description;
};

/// A weapon the player can own, level up and equip.
class WeaponMetadata final : public BasePlayerProgressionMetadata {
public:
    static void Describe(Fields<WeaponMetadata>& fields);

    /// The template of the weapon the player equips.
    const AssetRef<Template>& Weapon() const { return _weapon; }
    bool IsUnlockedAtStart() const { return _isUnlockedAtStart; }
    /// Owned from the start, or levelled above 0 in the record.
    bool IsUnlocked(const PickRecord& record) const;

    const IProgressionFormula& XpProgressionFormulaMetadata() const override;
    const IProgressionFormula& CoinProgressionFormulaMetadata() const override;
    MetaProgressionItemType Type() const override { return MetaProgressionItemType::Weapon; }
    ProfileType BorderType() const override;
    /// Only weapons the player has unlocked are offered.
    bool IsValidForPicking(const PickContext& context, std::span<const IPickable* const> otherOptions) const override;

private:
    AssetRef<Template> _weapon;
    bool _isUnlockedAtStart = false;
};

/// A rescued survivor who fights beside the player and rests between missions.
class SurvivorMetadata final : public BasePlayerProgressionMetadata {
public:
    static void Describe(Fields<SurvivorMetadata>& fields);

    /// The template of the unit spawned in missions.
    const AssetRef<Template>& SurvivorTemplate() const { return _survivorTemplate; }
    /// Seconds of rest after a mission.
    int EnergyTickDuration() const { return _energyTickDuration; }
    const std::string& AbilityName() const { return _abilityName; }
    /// The picture of the survivor's ability; survivors share the star unless one is given.
    const std::string& AbilityIcon() const { return _abilityIcon; }
    const std::string& WeaponName() const { return _weaponName; }
    /// The picture of the survivor's weapon; empty draws the weapon itself.
    const std::string& WeaponIcon() const { return _weaponIcon; }

    /// Survivors level by the Common formulas, whatever their rarity.
    const IProgressionFormula& XpProgressionFormulaMetadata() const override;
    const IProgressionFormula& CoinProgressionFormulaMetadata() const override;
    MetaProgressionItemType Type() const override { return MetaProgressionItemType::Survivor; }
    ProfileType BorderType() const override { return ProfileType::Survivor; }
    bool IsValidForPicking(const PickContext& context, std::span<const IPickable* const> otherOptions) const override;

private:
    AssetRef<Template> _survivorTemplate;
    int _energyTickDuration = 120;
    std::string _abilityName;
    std::string _abilityIcon = "Interface/Icons/Star.svg";
    std::string _weaponName;
    std::string _weaponIcon;
};

}  // namespace rotfang
