/*
 * Ties the menu classes to the names they are known by as data, and hands over the function that
 * sets up sound at load. One function fills the type registry and also exposes a few methods by
 * name for the level-up and chest shows; the other adds the load hook. Neither creates a
 * component, and neither calls the other, so start-up code needs both.
 */
#include "menus/menus_types.hpp"

#include "engine/animation/animatable.hpp"
#include "engine/scene/component_types.hpp"
#include "engine/scene/load_hooks.hpp"
#include "menus/camera_aspect_ratio_controller.hpp"
#include "menus/chest/chest_open_animator.hpp"
#include "menus/chest/summary_item.hpp"
#include "menus/daily/daily_bonus_screen.hpp"
#include "menus/daily/daily_missions.hpp"
#include "menus/flying_resources.hpp"
#include "menus/items/level_up_animation.hpp"
#include "menus/items/player_meta_xp_controller.hpp"
#include "menus/items/profile_display_meta_screen.hpp"
#include "menus/items/profile_info_popup.hpp"
#include "menus/items/survivor_profile.hpp"
#include "menus/loading_screen.hpp"
#include "menus/main_ui_manager.hpp"
#include "menus/menu_warm_up.hpp"
#include "menus/navigation_bar.hpp"
#include "menus/planning/planning_survivor_card.hpp"
#include "menus/planning/play_planning_ui_controller.hpp"
#include "menus/planning/survivor_selection_popup.hpp"
#include "menus/popups/menu_popups.hpp"
#include "menus/preloader.hpp"
#include "menus/settings_popup.hpp"
#include "menus/shape_helpers.hpp"
#include "menus/store/convert_controller.hpp"
#include "menus/store/iap_display.hpp"
#include "menus/store/store_controller.hpp"
#include "menus/top_bar.hpp"
#include "menus/town_hall/main_base_controller.hpp"
#include "menus/worlds/boss_progress_bar.hpp"
#include "menus/worlds/star_display_item.hpp"
#include "menus/worlds/world_display_screen.hpp"

namespace rotfang {

// Each string here equals its class name, but the two are separate: renaming a class in C++ leaves
// the string as it was, and changing the string breaks data that still uses the old one. A new
// menu component needs a line here before data can name it.
void RegisterMenuTypes(TypeRegistry& types) {
    RegisterComponent<LoadingScreen>(types, "LoadingScreen");
    RegisterComponent<CameraAspectRatioController>(types, "CameraAspectRatioController");
    RegisterComponent<GameQualityController>(types, "GameQualityController");
    RegisterComponent<Preloader>(types, "Preloader");
    RegisterComponent<MainLoader>(types, "MainLoader");
    // This is the name that data uses with the fields from Describe, as in MenuWarmUp:
    // {idleSeconds: 1, picturesPerFrame: 2}.
    RegisterComponent<MenuWarmUp>(types, "MenuWarmUp");
    RegisterComponent<SkewedImage>(types, "SkewedImage");
    RegisterComponent<TextVertexModify>(types, "TextVertexModify");
    RegisterComponent<TransformShearHelper2D>(types, "TransformShearHelper2D");
    // One registration serves many objects: MainUiManager alone refers to five TabScreens, from
    // the store to the world tab.
    RegisterComponent<TabScreen>(types, "TabScreen");
    RegisterComponent<UiClickBlocker>(types, "UiClickBlocker");
    RegisterComponent<MainPart>(types, "MainPart");
    RegisterComponent<MainUiManager>(types, "MainUiManager");
    RegisterComponent<TopBarUi>(types, "TopBarUi");
    // Registered after MainUiManager, which requires a reference to one, so the list does not
    // follow the order of dependencies.
    RegisterComponent<NavigationButton>(types, "NavigationButton");
    RegisterComponent<NavigationBar>(types, "NavigationBar");
    RegisterComponent<ItemNotification>(types, "ItemNotification");
    RegisterComponent<FlyingResourceParticle>(types, "FlyingResourceParticle");
    RegisterComponent<FlyingResourcesUiEffect>(types, "FlyingResourcesUiEffect");
    RegisterComponent<SettingsPopup>(types, "SettingsPopup");
    RegisterComponent<TermsPopup>(types, "TermsPopup");
    RegisterComponent<HyperlinksView>(types, "HyperlinksView");
    RegisterComponent<LegalPage>(types, "LegalPage");
    // MainUiManager does without this type and BossProgressBar when they have no instance, and
    // starts world 0 or boss 0. If either is missing from a scene, it shows as the wrong mission
    // and not as an error.
    RegisterComponent<WorldDisplayScreen>(types, "WorldDisplayScreen");
    RegisterComponent<BossProgressBar>(types, "BossProgressBar");
    RegisterComponent<BossIconDisplay>(types, "BossIconDisplay");
    RegisterComponent<SelectedBossDisplay>(types, "SelectedBossDisplay");
    RegisterComponent<StarDisplayItem>(types, "StarDisplayItem");
    // Without an instance of this type the play button does nothing, as MainPart looks it up on
    // each press and skips a null.
    RegisterComponent<PlayPlanningUiController>(types, "PlayPlanningUiController");
    RegisterComponent<PlayPlanningSurvivorProfile>(types, "PlayPlanningSurvivorProfile");
    RegisterComponent<StartMissionOpenSurvivorSlotsWarning>(types, "StartMissionOpenSurvivorSlotsWarning");
    RegisterComponent<SurvivorSelectionPopup>(types, "SurvivorSelectionPopup");
    RegisterComponent<PlanningSurvivorCard>(types, "PlanningSurvivorCard");
    RegisterComponent<MainBaseController>(types, "MainBaseController");
    RegisterComponent<MetaPerkDisplay>(types, "MetaPerkDisplay");
    RegisterComponent<FinishedContentPopup>(types, "FinishedContentPopup");
    // MainUiManager asks this popup to check the save when the menu starts, and skips the check if
    // there is no instance.
    RegisterComponent<CorruptedSaveBonusPopup>(types, "CorruptedSaveBonusPopup");
    RegisterComponent<SurvivorProfile>(types, "SurvivorProfile");
    RegisterComponent<WeaponItemDisplay>(types, "WeaponItemDisplay");
    RegisterComponent<ExtensionAddProfile>(types, "ExtensionAddProfile");
    RegisterComponent<ProfileDisplayMetaScreen>(types, "ProfileDisplayMetaScreen");
    RegisterComponent<NewArmory>(types, "NewArmory");
    RegisterComponent<BarracksScreen>(types, "BarracksScreen");
    RegisterComponent<ProfileInfoPopup>(types, "ProfileInfoPopup");
    RegisterComponent<SurvivorInfoPopupExtension>(types, "SurvivorInfoPopupExtension");
    RegisterComponent<LevelUpAnimation>(types, "LevelUpAnimation");
    RegisterComponent<PlayerMetaXpController>(types, "PlayerMetaXpController");
    // These two bind a string to a single method, not to a type. The method can be renamed along
    // with its pointer, but the string has to match what callers by name use.
    ComponentFunctions::Expose("ProgressAnimation", &LevelUpAnimation::ProgressAnimation);
    ComponentFunctions::Expose("AnimationFinished", &LevelUpAnimation::AnimationFinished);
    RegisterComponent<SummaryItem>(types, "SummaryItem");
    RegisterComponent<ChestAnimationListener>(types, "ChestAnimationListener");
    RegisterComponent<ChestOpenAnimator>(types, "ChestOpenAnimator");
    RegisterComponent<ChestLight>(types, "ChestLight");
    // The chest listener exposes its own clip events, so their names are kept with that class and
    // not in this list. The call is still needed here, next to the registration, for them to be
    // exposed.
    ChestAnimationListener::ExposeClipEvents();
    RegisterComponent<StoreController>(types, "StoreController");
    RegisterComponent<ChestStoreItem>(types, "ChestStoreItem");
    RegisterComponent<ItemPurchase>(types, "ItemPurchase");
    RegisterComponent<ConvertController>(types, "ConvertController");
    RegisterComponent<PremiumPurchaseConfirmPopup>(types, "PremiumPurchaseConfirmPopup");
    RegisterComponent<IapButton>(types, "IapButton");
    RegisterComponent<GameIapDisplay>(types, "GameIapDisplay");
    RegisterComponent<MainMenuIAPCallbackListener>(types, "MainMenuIAPCallbackListener");
    RegisterComponent<DailyBonusItem>(types, "DailyBonusItem");
    RegisterComponent<DailyBonusScreen>(types, "DailyBonusScreen");
    RegisterComponent<DailyBonusButton>(types, "DailyBonusButton");
    RegisterComponent<DailyMissionRow>(types, "DailyMissionRow");
    RegisterComponent<DailyMissionsPopup>(types, "DailyMissionsPopup");
    RegisterComponent<DailyMissionsButton>(types, "DailyMissionsButton");
}

// Only the function's address is passed on, under the key "Sound"; no sound is set up by this call
// itself. The hook does not depend on a SettingsPopup object, since no instance is given with it.
void AddMenuLoadHooks() {
    LoadHooks::Add("Sound", &SettingsPopup::SetupSoundActiveOnGameStart);
}

}  // namespace rotfang
