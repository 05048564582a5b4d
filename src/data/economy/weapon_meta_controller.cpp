/*
 * Exchanges a weapon's cards and the player's coins for one level, working directly on the shared
 * record. The checks run before any change, then the record is saved and the upgrade event raised.
 * It keeps no state of its own; even the event lives in RunLong storage.
 */
#include "data/economy/weapon_meta_controller.hpp"

#include "data/catalogues/metadata_controller.hpp"
#include "data/formulas/progression_formula.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/core/run_long.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <stdexcept>

namespace rotfang {

namespace {

struct WeaponEvents {
    Event<BasePlayerProgressionState&> upgraded;
};

const WeaponMetadata& FindWeapon(const Guid& weaponId) {
    const WeaponMetadata* weapon = MetadataController::GetWeaponMetadata(weaponId);
    if (weapon == nullptr) {
        throw std::invalid_argument("No weapon of the catalogue has that id");
    }
    return *weapon;
}

}  // namespace

Event<BasePlayerProgressionState&>& WeaponMetaController::WeaponUpgraded() {
    return RunLong<WeaponEvents>().upgraded;
}

MetaActionResultType WeaponMetaController::TryLevelUp(const Guid& weaponId) {
    const WeaponMetadata& weapon = FindWeapon(weaponId);
    PlayerState& record = PlayerStateController::GetState();
    PlayerWeaponState& state = record.GetWeaponState(weapon.Id());
    XpData& xp = state.Xp();
    // Level 49 can still rise to 50; at 50 the attempt is refused whatever cards and coins are
    // held.
    if (xp.Level >= MaxLevel) {
        return MetaActionResultType::MaxLevel;
    }
    const int cards = weapon.XpProgressionFormulaMetadata().GetXpRequirementForLevel(xp.Level);
    if (xp.Xp < cards) {
        return MetaActionResultType::NotEnoughXp;
    }
    // Read while the level is still the old one, so it matches what GetUpgradePrice shows.
    const int price = weapon.GetUpgradePriceCoins(xp.Level);
    if (record.Coins() < price) {
        return MetaActionResultType::NotEnoughResources;
    }
    xp.Level += 1;
    // Spends only the required cards; any surplus counts towards the next level.
    xp.Xp -= cards;
    record.SetCoins(record.Coins() - price);
    PlayerStateController::Save(false);
    // Raised after the save, so listeners see the new level and the reduced coins.
    SafeInvoke(WeaponUpgraded(), static_cast<BasePlayerProgressionState&>(state));
    return MetaActionResultType::Ok;
}

int WeaponMetaController::GetUpgradePrice(const Guid& weaponId) {
    const WeaponMetadata& weapon = FindWeapon(weaponId);
    return weapon.GetUpgradePriceCoins(PlayerStateController::GetState().GetWeaponState(weapon.Id()).Xp().Level);
}

}  // namespace rotfang
