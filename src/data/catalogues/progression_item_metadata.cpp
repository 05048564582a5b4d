/*
 * Implements what weapons and survivors share as upgradable items, and where they differ. The base
 * class works out names, upgrade prices, chest availability and level bonuses, and reaches the
 * right price table through the virtual formula methods. Weapons choose their formulas by rarity,
 * while survivors use one fixed row. Ownership is not stored here: it is read from the PickRecord
 * handed in.
 */
#include "data/catalogues/progression_item_metadata.hpp"

#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/catalogues/required_id.hpp"
#include "data/formulas/progression_requirement_metadata.hpp"

#include <algorithm>

namespace rotfang {

namespace {

/// What each level above the first adds to an item's wielder.
constexpr StatModifier BonusPerLevel[] = {
    {StatType::AttackPower, 0.08f},   {StatType::AttackSpeed, 0.04f}, {StatType::AttackRange, 0.05f},
    {StatType::PushbackForce, 0.01f}, {StatType::ReloadSpeed, 0.05f},
};

}  // namespace

void BasePlayerProgressionMetadata::Describe(Fields<BasePlayerProgressionMetadata>& fields) {
    fields.Inherit<IdentifiableAsset>();
    fields.Add("activeInGame", &BasePlayerProgressionMetadata::_activeInGame);
    fields.Add("name", &BasePlayerProgressionMetadata::_name);
    fields.Add("rarity", &BasePlayerProgressionMetadata::_rarity);
    fields.Add("description", &BasePlayerProgressionMetadata::_description);
}

const std::string& BasePlayerProgressionMetadata::DisplayName() const {
    // True for an empty name as well, since all_of holds on an empty range, so both an empty and a
    // whitespace-only name fall back to the asset's own.
    const bool blank = std::ranges::all_of(_name, [](char c) { return c == ' ' || c == '\t' || c == '\n'; });
    return blank ? Name() : _name;
}

void BasePlayerProgressionMetadata::CheckLoaded(const Node& document) const {
    RequireId(*this, document);
}

int BasePlayerProgressionMetadata::GetUpgradePriceCoins(int currentLevel) const {
    // The formula call is virtual, so a weapon is priced by its own rarity and a survivor by the
    // Common row.
    return CoinProgressionFormulaMetadata().GetXpRequirementForLevel(currentLevel);
}

bool BasePlayerProgressionMetadata::CanFindInChests(int currentWorld) const {
    // An item that no world lists gets world 1 and can be found from the start. One first listed
    // by world 3 is refused in world 2 and allowed from world 3 on.
    return currentWorld >= GameWorldsMetadata::Instance().GetItemUnlockWorldIndex(Id());
}

std::vector<StatModifier> BasePlayerProgressionMetadata::GetStatModifiersByLevel(int level) const {
    // Level 1 yields a full list of zero bonuses, not an empty one. Level 3 counts as two levels
    // gained: attack power 0.08 x 2 = 0.16, push-back 0.01 x 2 = 0.02. Pass 1 or more, as a level
    // of 0 would make the amounts negative.
    const float levelsGained = static_cast<float>(level - 1);
    std::vector<StatModifier> bonuses;
    bonuses.reserve(std::size(BonusPerLevel));
    for (const StatModifier& bonus : BonusPerLevel) {
        bonuses.emplace_back(bonus.Type(), bonus.Amount() * levelsGained);
    }
    return bonuses;
}

void WeaponMetadata::Describe(Fields<WeaponMetadata>& fields) {
    fields.Inherit<BasePlayerProgressionMetadata>();
    fields.Add("weapon", &WeaponMetadata::_weapon);
    fields.Add("isUnlockedAtStart", &WeaponMetadata::_isUnlockedAtStart);
}

bool WeaponMetadata::IsUnlocked(const PickRecord& record) const {
    // The flag is tested first, so a starting weapon counts as unlocked even while the record has
    // it at level 0.
    return _isUnlockedAtStart || record.GetItemLevel(Id()) > 0;
}

const IProgressionFormula& WeaponMetadata::XpProgressionFormulaMetadata() const {
    return ProgressionRequirementMetadata::Instance().WeaponXpRequirements(Rarity());
}

const IProgressionFormula& WeaponMetadata::CoinProgressionFormulaMetadata() const {
    return ProgressionRequirementMetadata::Instance().WeaponCoinRequirements(Rarity());
}

ProfileType WeaponMetadata::BorderType() const {
    // Relies on ProfileType listing the weapon borders in rarity order, one value after the
    // matching RarityType. Reordering or extending either enumeration means changing the other.
    return static_cast<ProfileType>(static_cast<int>(Rarity()) + 1);
}

bool WeaponMetadata::IsValidForPicking(const PickContext& context, std::span<const IPickable* const>) const {
    // Goes by the recorded level alone; the start flag that IsUnlocked accepts plays no part.
    return context.record.GetItemLevel(Id()) > 0;
}

void SurvivorMetadata::Describe(Fields<SurvivorMetadata>& fields) {
    fields.Inherit<BasePlayerProgressionMetadata>();
    fields.Add("survivorTemplate", &SurvivorMetadata::_survivorTemplate);
    fields.Add("energyTickDuration", &SurvivorMetadata::_energyTickDuration);
    fields.Add("abilityName", &SurvivorMetadata::_abilityName);
    fields.Add("abilityIcon", &SurvivorMetadata::_abilityIcon);
    fields.Add("weaponName", &SurvivorMetadata::_weaponName);
    fields.Add("weaponIcon", &SurvivorMetadata::_weaponIcon);
}

const IProgressionFormula& SurvivorMetadata::XpProgressionFormulaMetadata() const {
    return ProgressionRequirementMetadata::Instance().SurvivorXpRequirements(RarityType::Common);
}

const IProgressionFormula& SurvivorMetadata::CoinProgressionFormulaMetadata() const {
    return ProgressionRequirementMetadata::Instance().SurvivorCoinRequirements(RarityType::Common);
}

bool SurvivorMetadata::IsValidForPicking(const PickContext&, std::span<const IPickable* const>) const {
    // Nothing is looked up, so a survivor still at level 0 can be offered too.
    return true;
}

}  // namespace rotfang
