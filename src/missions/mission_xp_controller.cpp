/*
 * Turns the type of a room just left into an ability offer: abilities are drawn for the player and
 * handed to the installed picker, whose promise goes straight back to the caller.
 */
#include "missions/mission_xp_controller.hpp"

#include "combat/units/player.hpp"
#include "missions/pickers/picker_draws.hpp"

namespace rotfang {

namespace {

/// Abilities offered at once when a room is left.
constexpr int OfferedAbilities = 3;

}  // namespace

Promise<> MissionXpController::TryGiveAbility(RoomType roomType) {
    const bool isStarRoom = IsStarRoom(roomType);
    // An unset picker is ruled out here because calling an empty std::function throws.
    if ((!isStarRoom && roomType != RoomType::Regular) || !_screen) {
        return Promise<>::Resolved();
    }
    const std::vector<IPickable*> abilities =
        RandomAbilityPicker::PickRandomAbilities(Player::Instance(), isStarRoom, OfferedAbilities);
    return _screen(abilities, isStarRoom ? "star room cleared!" : "Room cleared!", isStarRoom);
}

}  // namespace rotfang
