/*
 * Decides which abilities may be offered and carries out the one picked. A check goes from the
 * pick context to its player, then through the active flag, the weapon filters and last the kind's
 * own IsValidForPickingInternal; the first refusal ends it. Activate then changes the player's
 * stats, life or armor, or hands over to the drone or the mission screens. The metadata itself
 * stays const, so what was picked earlier shows only in the state of those objects, which the
 * kinds' checks read afresh.
 */
#include "combat/abilities/ability_metadata.hpp"

#include "combat/abilities/drone.hpp"
#include "combat/abilities/mission_screens.hpp"
#include "combat/health/damageable.hpp"
#include "combat/units/player.hpp"
#include "combat/units/survivor.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/catalogues/required_id.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"

#include <algorithm>

namespace rotfang {

namespace {

/// One more point than the player can hold: an ability is offered while it keeps the total below.
constexpr int ArmorLimit = Player::MaxArmor + 1;

bool Holds(const std::vector<AssetRef<WeaponMetadata>>& weapons, const WeaponMetadata& metadata) {
    return std::ranges::any_of(weapons, [&metadata](const AssetRef<WeaponMetadata>& weapon) {
        // Weapons are matched by id, not by address. A reference that resolves to nothing is
        // passed over instead of being dereferenced.
        return weapon.Get() != nullptr && weapon->Id() == metadata.Id();
    });
}

bool Holds(const std::vector<WeaponType>& types, WeaponType type) {
    return std::ranges::find(types, type) != types.end();
}

Damageable* LifeOf(const Player& player) {
    // The const checks need the life but GetDamageable is called on a non-const player. The caller
    // must only read through the result, as HealAbilityMetadata does by keeping it const.
    return const_cast<Player&>(player).GetDamageable();
}

/// The survivors that fight beside this player.
std::vector<Survivor*> SurvivorsOf(const Player& player) {
    std::vector<Survivor*> survivors;
    // A player outside a scene gets an empty list, so a boost then reaches the player alone.
    if (Scene* scene = player.GetSceneObject().GetScene()) {
        for (Survivor* survivor : scene->FindAll<Survivor>()) {
            if (survivor->Following() == &player) {
                survivors.push_back(survivor);
            }
        }
    }
    return survivors;
}

}  // namespace

void BaseAbilityMetadata::Describe(Fields<BaseAbilityMetadata>& fields) {
    fields.Inherit<IdentifiableAsset>();
    fields.Add("isActive", &BaseAbilityMetadata::_isActive);
    fields.Add("name", &BaseAbilityMetadata::_name);
    fields.Add("sprite", &BaseAbilityMetadata::_sprite);
    fields.Add("rarity", &BaseAbilityMetadata::_rarity);
    fields.Add("exclusivelyForEquippedWeapons", &BaseAbilityMetadata::_exclusivelyForEquippedWeapons);
    fields.Add("exclusivelyForEquippedWeaponTypes", &BaseAbilityMetadata::_exclusivelyForEquippedWeaponTypes);
    fields.Add("notValidForEquippedWeapons", &BaseAbilityMetadata::_notValidForEquippedWeapons);
    fields.Add("notValidForEquippedWeaponTypes", &BaseAbilityMetadata::_notValidForEquippedWeaponTypes);
    fields.Add("description", &BaseAbilityMetadata::_description);
}

void BaseAbilityMetadata::CheckLoaded(const Node& document) const {
    RequireId(*this, document);
}

bool BaseAbilityMetadata::IsValidForPicking(const PickContext& context,
                                            std::span<const IPickable* const> otherOptions) const {
    // Abilities are only offered in a mission, to its player.
    return context.player != nullptr && IsValidForPicking(*context.player, otherOptions);
}

bool BaseAbilityMetadata::IsValidForPicking(const Player& player,
                                            std::span<const IPickable* const> otherOptions) const {
    // Both public overloads end here, so a kind's own check runs only for an active ability that
    // suits the weapon, and need not test either again.
    return _isActive && PassesWeaponFilters(player) && IsValidForPickingInternal(player, otherOptions);
}

// An empty list sets no limit. The exclusions come first, so a weapon named both as excluded and
// as exclusive is refused. When both exclusive lists are filled, the weapon must satisfy the two
// together: being on the weapon list does not help if its type is missing from the type list.
bool BaseAbilityMetadata::PassesWeaponFilters(const Player& player) const {
    const BaseWeapon* weapon = player.EquippedWeapon();
    const WeaponMetadata* metadata = weapon != nullptr ? weapon->Metadata() : nullptr;
    if (metadata == nullptr) {
        return true;
    }
    const WeaponType type = weapon->Type();
    if (!_notValidForEquippedWeapons.empty() && Holds(_notValidForEquippedWeapons, *metadata)) {
        return false;
    }
    if (!_notValidForEquippedWeaponTypes.empty() && Holds(_notValidForEquippedWeaponTypes, type)) {
        return false;
    }
    if (!_exclusivelyForEquippedWeapons.empty() && !Holds(_exclusivelyForEquippedWeapons, *metadata)) {
        return false;
    }
    return _exclusivelyForEquippedWeaponTypes.empty() || Holds(_exclusivelyForEquippedWeaponTypes, type);
}

void StatBoostAbilityMetadata::Describe(Fields<StatBoostAbilityMetadata>& fields) {
    fields.Inherit<BaseAbilityMetadata>();
    fields.Add("stat", &StatBoostAbilityMetadata::_type);
    fields.Add("amount", &StatBoostAbilityMetadata::_amount);
    fields.Add("maxUpgradeLevel", &StatBoostAbilityMetadata::_maxUpgradeLevel);
    fields.Add("applyOnSurvivors", &StatBoostAbilityMetadata::_applyOnSurvivors);
}

void StatBoostAbilityMetadata::Activate(Player& player) const {
    player.StatController().ModifyStat(_type, _amount);
    if (!_applyOnSurvivors) {
        return;
    }
    // This reaches the survivors following the player at this moment; one that joins later gets
    // nothing from this call.
    for (Survivor* survivor : SurvivorsOf(player)) {
        survivor->StatController().ModifyStat(_type, _amount);
    }
}

bool StatBoostAbilityMetadata::IsValidForPickingInternal(const Player& player,
                                                         std::span<const IPickable* const> otherOptions) const {
    for (const IPickable* option : otherOptions) {
        // Options of other kinds, and null ones, cast to null and are ignored. A boost of the same
        // stat blocks this one even if its amount differs.
        const auto* boost = dynamic_cast<const StatBoostAbilityMetadata*>(option);
        if (boost != nullptr && boost->_type == _type) {
            return false;
        }
    }
    // The cap is compared with the modifier as it stands, without this boost's amount: with a cap
    // of 10 and an amount of 4, the ability is still offered at 8 and no longer at 10.
    return player.StatController().GetStatModifier(_type) < _maxUpgradeLevel;
}

void HealAbilityMetadata::Describe(Fields<HealAbilityMetadata>& fields) {
    fields.Inherit<BaseAbilityMetadata>();
    fields.Bounded("healAmount", &HealAbilityMetadata::_healAmount, 0.0f, 10.0f);
    fields.Bounded("minPlayerHealthToShow", &HealAbilityMetadata::_minPlayerHealthToShow, 0.0f, 1.0f);
}

void HealAbilityMetadata::Activate(Player& player) const {
    if (Damageable* life = player.GetDamageable()) {
        // The share is taken from the starting life, not from what is left: 0.5 with a starting
        // life of 200 asks for 100, however hurt the player is.
        life->Heal(_healAmount * life->StartingLife());
    }
}

bool HealAbilityMetadata::IsValidForPickingInternal(const Player& player,
                                                    std::span<const IPickable* const> /*otherOptions*/) const {
    const Damageable* life = LifeOf(player);
    // The threshold itself counts as hurt: at 0.9, a player with 90 of 100 gets the offer and one
    // with 91 does not. A player without a Damageable gets none.
    return life != nullptr && life->LifeRatio() <= _minPlayerHealthToShow;
}

void IncreaseMaxHealthAbilityMetadata::Describe(Fields<IncreaseMaxHealthAbilityMetadata>& fields) {
    fields.Inherit<BaseAbilityMetadata>();
    fields.Bounded("bonusAmount", &IncreaseMaxHealthAbilityMetadata::_bonusAmount, 0.0f, 10.0f);
}

void IncreaseMaxHealthAbilityMetadata::Activate(Player& player) const {
    if (Damageable* life = player.GetDamageable()) {
        // The bonus is a share on top, so 0.2 becomes the factor 1.2: 50 of 100 turns into 60 of
        // 120, and the life ratio stays the same.
        life->ScaleLife(1 + _bonusAmount);
    }
}

void ArmorAbilityMetadata::Describe(Fields<ArmorAbilityMetadata>& fields) {
    fields.Inherit<BaseAbilityMetadata>();
    fields.Bounded("armor", &ArmorAbilityMetadata::_armor, 1, Player::MaxArmor);
}

void ArmorAbilityMetadata::Activate(Player& player) const {
    player.AddArmor(_armor);
}

bool ArmorAbilityMetadata::IsValidForPickingInternal(const Player& player,
                                                     std::span<const IPickable* const> /*otherOptions*/) const {
    // The whole amount must fit. If the cap were 3, the limit would be 4: holding 2, one point is
    // offered since 3 is below 4, but two points are not, although one of them would still fit.
    return player.Armor() + _armor < ArmorLimit;
}

void DroneAbilityMetadata::Describe(Fields<DroneAbilityMetadata>& fields) {
    fields.Inherit<BaseAbilityMetadata>();
    fields.Required("abilityTemplate", &DroneAbilityMetadata::_abilityTemplate);
}

void DroneAbilityMetadata::AssertSetupValidity() const {
    Template* ability = _abilityTemplate.Get();
    // The null test must come first, as the second half dereferences the template. The component
    // is looked for on the template's prototype, so no drone is needed for the check. A failure is
    // logged and nothing more; the ability is not switched off by it.
    if (ability == nullptr ||
        ability->Prototype(ContentSystem::Current().Assets()).GetComponent<DroneMainAbilityExtension>() == nullptr) {
        Log::Error("The drone ability {} names no firing pattern", DisplayName());
    }
}

void DroneAbilityMetadata::Activate(Player& /*player*/) const {
    Drone* drone = Drone::Instance();
    DroneAbilityController* controller = drone != nullptr ? drone->AbilityController() : nullptr;
    // The drone, its controller and the template are tested again here, and if one is missing the
    // pick does nothing. Whether the pattern is already registered is left to the offer check.
    if (controller != nullptr && _abilityTemplate.Get() != nullptr) {
        controller->RegisterNewAbility(*_abilityTemplate.Get());
    }
}

bool DroneAbilityMetadata::IsValidForPickingInternal(const Player& /*player*/,
                                                     std::span<const IPickable* const> /*otherOptions*/) const {
    Drone* drone = Drone::Instance();
    DroneAbilityController* controller = drone != nullptr ? drone->AbilityController() : nullptr;
    // The order matters: the controller and the template are known to exist before the last test
    // uses them. A pattern the controller already has is not offered again.
    return controller != nullptr && _abilityTemplate.Get() != nullptr &&
           !controller->IsAbilityRegistered(*_abilityTemplate.Get());
}

void GoldenWeaponAbilityMetadata::Activate(Player& /*player*/) const {
    // The player is not changed here; the roll is left to the screens. Without them the pick has
    // no effect beyond the warning.
    if (MissionScreens* screens = MissionScreens::Current()) {
        screens->DisplayGoldenRoll();
    } else {
        Log::Warning("{}: no weapon picker is up to roll a golden weapon", DisplayName());
    }
}

bool GoldenWeaponAbilityMetadata::IsValidForPickingInternal(const Player& player,
                                                            std::span<const IPickable* const> /*otherOptions*/) const {
    const BaseWeapon* weapon = player.EquippedWeapon();
    const WeaponMetadata* metadata = weapon != nullptr ? weapon->Metadata() : nullptr;
    // No weapon, or one without metadata, counts as open to improvement, so the offer stands. The
    // two rarities are named instead of compared by order, so a rarity added later is refused
    // until it is listed here.
    return metadata == nullptr || metadata->Rarity() == RarityType::Common || metadata->Rarity() == RarityType::Rare;
}

}  // namespace rotfang
