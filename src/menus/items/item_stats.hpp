#pragma once

#include "engine/core/promise.hpp"

#include <optional>
#include <string>

namespace rotfang {

class BaseWeapon;
class BasePlayerProgressionMetadata;
class Component;

/// An item's weapon as its popup and level-up show it: damage per second in displayed units, shots a
/// second and, for a weapon with a clip, seconds to reload.
struct ItemStatLine {
    float damage = 0;
    float fireRate = 0;
    std::optional<float> reloadTime;
};

/// The weapon an item fights with, and its numbers at each level.
class ItemStats {
public:
    /// The item's own weapon for a weapon, the starting weapon of the unit for a survivor. Throws
    /// `std::invalid_argument` for any other item, and when the weapon cannot be found.
    static const BaseWeapon& WeaponOf(const BasePlayerProgressionMetadata& item);
    /// The weapon's numbers with the bonuses an item of that level gives. A weapon without a clip (a blade)
    /// has no reload time.
    static ItemStatLine AtLevel(const BasePlayerProgressionMetadata& item, int level);

    static std::string FormatDamage(float damage);
    static std::string FormatReload(float seconds);
};

/// An upgrade fell short of coins by `missing`: offers them for gems. True once they were bought; false at
/// once where the menus have no conversion offer.
Promise<bool> OfferMissingCoins(int missing);

}  // namespace rotfang
