/*
 * Draws what the ability, weapon and meta perk pickers offer. Each draw wraps the stored player
 * state in a pick record, joins it with the shared random source in a context, and hands both to a
 * rarity selector taken from SlotProbabilities. The weapon and perk draws also touch the stored
 * state: one uses up the unlocked weapon id, the other sets the seed.
 */
#include "missions/pickers/picker_draws.hpp"

#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/slot_probabilities.hpp"
#include "data/economy/game_catalogue.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/application.hpp"

#include <algorithm>
#include <cctype>

namespace rotfang {

bool IsBlankId(const std::optional<std::string>& id) {
    // The character is taken as unsigned because std::isspace is undefined for negative values,
    // which plain char can give for bytes above 127.
    return !id || std::ranges::all_of(*id, [](unsigned char c) { return std::isspace(c) != 0; });
}

// Chooses the odds and the full list of base abilities, then leaves the draw to the overload
// below, which can also be called with a selector and list of the caller's own.
std::vector<IPickable*> RandomAbilityPicker::PickRandomAbilities(const Player* player, bool isStarRoom, int slots) {
    const SlotProbabilities& odds = SlotProbabilities::Instance();
    PlayerPickRecord record(PlayerStateController::GetState());
    const PickContext context{record, SharedRandom(), player};
    return PickRandomAbilities(isStarRoom ? odds.ClearStarRoomAbilitySelector() : odds.ClearRoomAbilitySelector(),
                               MetadataController::BaseAbilities(), slots, context);
}

std::vector<IPickable*> RandomAbilityPicker::PickRandomAbilities(const RaritySelector& selector,
                                                                 std::span<IPickable* const> abilities, int slots,
                                                                 const PickContext& context) {
    return selector.Pick(abilities, slots, true, true, context);
}

std::vector<WeaponMetadata*> WeaponPicker::GetRandomWeapons(bool /*isEpicRoll*/) {
    const SlotProbabilities& odds = SlotProbabilities::Instance();
    PlayerState& state = PlayerStateController::GetState();
    PlayerPickRecord record(state);
    const PickContext context{record, SharedRandom()};
    std::vector<WeaponMetadata*> first;
    for (const AssetRef<WeaponMetadata>& weapon : odds.FirstWeaponSelection()) {
        first.push_back(weapon.Get());
    }
    WeaponMetadata* unlocked = nullptr;
    // This is a reference into the player state, not a copy, so it must be read before Offer,
    // which may clear it.
    if (const std::optional<std::string>& unlockedId = state.UnlockedWeaponId; unlockedId && !IsBlankId(unlockedId)) {
        if (const std::optional<Guid> id = Guid::Parse(*unlockedId)) {
            unlocked = MetadataController::GetWeaponMetadata(*id);
        }
        // An id that does not parse and one that matches no weapon both end here with null. Offer
        // then keeps the plain draw and still clears the id, so the warning does not repeat at the
        // next mission.
        if (unlocked == nullptr) {
            Log::Warning("The unlocked weapon {} is not in the catalogue", *unlockedId);
        }
    }
    // The id goes in by reference so that clearing it changes the player state itself. A new
    // player gets the first selection before the id is looked at, so an unlock stays stored for a
    // later call.
    return Offer<WeaponMetadata>(odds.StartingWeaponSelector(), first, MetadataController::Weapons(), state.IsNewPlayer,
                                 state.UnlockedWeaponId, unlocked, context);
}

std::vector<MetaPerkMetadata*> RandomMetaPerkPicker::PickRandomPerks(bool refreshSeed) {
    PlayerState& state = PlayerStateController::GetState();
    // The seed has to be settled before the pick below: a reroll takes a new one, while reopening
    // the screen applies the stored one so that the same perks come up again.
    if (refreshSeed) {
        state.MetaPerks().RefreshSeed();
    } else {
        state.MetaPerks().ApplySeed();
    }
    PlayerPickRecord record(state);
    const PickContext context{record, SharedRandom()};
    return SlotProbabilities::Instance().MetaPerkAbilitySelector().Pick(MetadataController::MetaPerks(), Offers, true,
                                                                        true, context);
}

}  // namespace rotfang
