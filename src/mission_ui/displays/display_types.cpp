/*
 * Ties each mission display class to the name that authored data uses for it.
 */
#include "mission_ui/displays/display_types.hpp"

#include "engine/scene/component_types.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/displays/kill_counter_ui.hpp"
#include "mission_ui/displays/mission_progress_bar.hpp"
#include "mission_ui/displays/quest_display.hpp"
#include "mission_ui/displays/room_banners.hpp"
#include "mission_ui/displays/weapon_info_display.hpp"

namespace rotfang {

void RegisterMissionDisplayTypes(TypeRegistry& types) {
    // The string, not the class name, is what gets registered, so a class can be renamed in code
    // as long as its string stays. Changing a string means changing the authored data that uses it
    // too. A new display needs its own line here, and its header included above, to be registered
    // along with the others.
    RegisterComponent<NewMissionProgressBar>(types, "NewMissionProgressBar");
    RegisterComponent<KillCounterUi>(types, "KillCounterUi");
    RegisterComponent<CollectedCurrencyDisplay>(types, "CollectedCurrencyDisplay");
    RegisterComponent<FadeUiOnCombat>(types, "FadeUiOnCombat");
    RegisterComponent<ChestFoundDisplay>(types, "ChestFoundDisplay");
    RegisterComponent<BossHealthDisplay>(types, "BossHealthDisplay");
    RegisterComponent<AbilityGainDisplay>(types, "AbilityGainDisplay");
    RegisterComponent<WeaponUnlockedDisplay>(types, "WeaponUnlockedDisplay");
    RegisterComponent<LootDisplayItem>(types, "LootDisplayItem");
    RegisterComponent<StarRoomUi>(types, "StarRoomUi");
    RegisterComponent<BonusLevelUiController>(types, "BonusLevelUiController");
    RegisterComponent<InGameWeaponInfoDisplay>(types, "InGameWeaponInfoDisplay");
    RegisterComponent<QuestDisplay>(types, "QuestDisplay");
    RegisterComponent<QuestDisplayRow>(types, "QuestDisplayRow");
}

}  // namespace rotfang
