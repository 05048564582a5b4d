/*
 * Enters the store catalogue and the service and debug components in the type registry, each under
 * a text name.
 */
#include "services/services_types.hpp"

#include "engine/scene/component_types.hpp"
#include "services/analytics/analytics_event_sender.hpp"
#include "services/debug/cc_vs_rb.hpp"
#include "services/debug/cheat_menu.hpp"
#include "services/debug/debug_tools.hpp"
#include "services/debug/photoshoot_helper.hpp"
#include "services/debug/vibration_debugger.hpp"
#include "services/debug/weapon_photoshoot_assistant.hpp"
#include "services/purchases/game_iap_controller.hpp"
#include "services/purchases/sandbox_store_panel.hpp"

namespace rotfang {

void RegisterServiceTypes(TypeRegistry& types) {
    // The catalogue is an `Object` and not a component, so it goes straight to the registry, while
    // the others go through `RegisterComponent`.
    types.Register<StoreCatalogue>("StoreCatalogue");
    // The names are plain text, apart from the C++ types: renaming a class leaves its registered
    // name as it is, while changing the text breaks whatever looks the type up by the old name.
    RegisterComponent<AnalyticsEventSender>(types, "AnalyticsEventSender");
    RegisterComponent<AbilityCheatItem>(types, "AbilityCheatItem");
    RegisterComponent<AbilityCheatMenu>(types, "AbilityCheatMenu");
    RegisterComponent<CCVsRB>(types, "CCVsRB");
    RegisterComponent<CCVsRBController>(types, "CCVsRBController");
    RegisterComponent<CheatMenu>(types, "CheatMenu");
    RegisterComponent<DebugPanelView>(types, "DebugPanelView");
    RegisterComponent<PhotoshootHelper>(types, "PhotoshootHelper");
    RegisterComponent<SandboxStorePanel>(types, "SandboxStorePanel");
    RegisterComponent<VibrationDebugger>(types, "VibrationDebugger");
    RegisterComponent<WeaponPhotoshootAssistant>(types, "WeaponPhotoshootAssistant");
}

}  // namespace rotfang
