#pragma once

#include "engine/core/promise.hpp"
#include "missions/rooms/room_type.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <functional>
#include <string>
#include <vector>

namespace rotfang {

class IPickable;

/// Offers an ability when a fighting room is left. The picker screen is the interface's; until one is
/// set, rooms are left without an offer.
class MissionXpController : public MonoSingleton<MissionXpController> {
public:
    /// Shows the offered abilities under the title, in the star-room look when asked, and resolves once
    /// one is taken.
    using AbilityPickerScreen =
        std::function<Promise<>(const std::vector<IPickable*>& abilities, const std::string& title, bool isStarRoom)>;

    static void Describe(Fields<MissionXpController>& fields) { fields.Inherit<MonoSingleton<MissionXpController>>(); }

    void SetAbilityPickerScreen(AbilityPickerScreen screen) { _screen = std::move(screen); }
    /// The picker's promise for a room just left, or a resolved one when the room earns nothing.
    Promise<> TryGiveAbility(RoomType roomType);

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    AbilityPickerScreen _screen;
};

}  // namespace rotfang
