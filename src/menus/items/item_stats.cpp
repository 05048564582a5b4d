/*
 * Works out the damage, fire rate and reload time shown for a weapon or survivor at a given level,
 * and offers a conversion when coins are short. The figures are read from the weapon on the item's
 * template prototype and then scaled by the item's bonuses for that level.
 */
#include "menus/items/item_stats.hpp"

#include "combat/timing/cooldown.hpp"
#include "combat/units/humanoid.hpp"
#include "combat/weapons/ammo_based_weapon.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "engine/core/log.hpp"
#include "engine/core/number_format.hpp"
#include "engine/scene/content_system.hpp"
#include "menus/store/convert_controller.hpp"

#include <algorithm>
#include <stdexcept>

namespace rotfang {

namespace {

/// Damage is shown ten times the internal value.
constexpr float DisplayedDamageScale = 10;

// Takes the first modifier of the type and doesn't add up several: 0.1 followed by 0.05 gives 0.1.
// Without a match it gives 0, which leaves the callers' 1 + bonus factor neutral.
float FirstBonus(const std::vector<StatModifier>& modifiers, StatType type) {
    const auto found = std::ranges::find_if(modifiers, [type](const StatModifier& m) { return m.Type() == type; });
    return found != modifiers.end() ? found->Amount() : 0;
}

const BaseWeapon* WeaponOfTemplate(const Template* asset) {
    if (asset == nullptr) {
        return nullptr;
    }
    const SceneObject& prototype = const_cast<Template*>(asset)->Prototype(ContentSystem::Current().Assets());
    return prototype.GetComponentInChildren<BaseWeapon>(true);
}

}  // namespace

// A survivor is shown by the starting weapon of its humanoid. Throws std::invalid_argument for an
// item of another kind and for one whose weapon can't be found, so the result needs no null check.
// The weapon belongs to the prototype, not to the caller.
const BaseWeapon& ItemStats::WeaponOf(const BasePlayerProgressionMetadata& item) {
    const BaseWeapon* weapon = nullptr;
    if (const auto* asWeapon = dynamic_cast<const WeaponMetadata*>(&item)) {
        weapon = WeaponOfTemplate(asWeapon->Weapon().Get());
    } else if (const auto* survivor = dynamic_cast<const SurvivorMetadata*>(&item)) {
        if (const Template* unit = survivor->SurvivorTemplate().Get()) {
            const SceneObject& prototype = const_cast<Template*>(unit)->Prototype(ContentSystem::Current().Assets());
            if (const auto* humanoid = prototype.GetComponent<Humanoid>()) {
                weapon = WeaponOfTemplate(humanoid->StartingWeapon());
            }
        }
    } else {
        throw std::invalid_argument("Invalid metadata received for profile info popup");
    }
    if (weapon == nullptr) {
        throw std::invalid_argument(fmt::format("{} has no weapon to show", item.DisplayName()));
    }
    return *weapon;
}

ItemStatLine ItemStats::AtLevel(const BasePlayerProgressionMetadata& item, int level) {
    const BaseWeapon& weapon = WeaponOf(item);
    const std::vector<StatModifier> bonuses = item.GetStatModifiersByLevel(level);
    ItemStatLine line;
    // Bonuses are fractions: a DPS of 12 with an attack bonus of 0.25 shows as 12 * 10 * 1.25 =
    // 150.
    line.damage = weapon.CalculateDps(false) * DisplayedDamageScale * (1 + FirstBonus(bonuses, StatType::AttackPower));
    // A missing or zero cooldown would mean dividing by zero, so the fire rate then keeps its
    // default. A cooldown of 0.5 seconds with a bonus of 0.2 gives 2.4 shots a second.
    if (const Cooldown* cooldown = weapon.GetCooldown(); cooldown != nullptr && cooldown->CooldownTime() > 0) {
        line.fireRate = 1 / cooldown->CooldownTime() * (1 + FirstBonus(bonuses, StatType::AttackSpeed));
    }
    // A blade has no clip, so there is nothing to reload and no reload to show.
    if (const auto* clip = dynamic_cast<const AmmoBasedWeapon*>(&weapon)) {
        // The bonus speeds the reload up, so it divides: 2 seconds with a bonus of 0.25 become
        // 1.6.
        line.reloadTime = clip->ReloadTime() / (1 + FirstBonus(bonuses, StatType::ReloadSpeed));
    }
    return line;
}

std::string ItemStats::FormatDamage(float damage) {
    return FormatNumber(damage, "N0");
}

std::string ItemStats::FormatReload(float seconds) {
    return FormatNumber(seconds, "N2") + "s";
}

// Without a convert controller the promise comes back already resolved to false, so a caller
// waiting on it carries on as if the player had declined.
Promise<bool> OfferMissingCoins(int missing) {
    if (ConvertController* convert = ConvertController::Instance()) {
        return convert->OpenConvert(ResourceType::Coins, missing);
    }
    Promise<bool> declined;
    declined.Resolve(false);
    return declined;
}

}  // namespace rotfang
