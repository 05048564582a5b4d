#include "tools/playtest/shots_command.hpp"

#include "app/game_content.hpp"
#include "base_building/buildings/base_building.hpp"
#include "base_building/buildings/base_building_metadata.hpp"
#include "base_building/buildings/player_base.hpp"
#include "base_building/editing/building_mover.hpp"
#include "base_building/editing/player_base_build_controller.hpp"
#include "base_building/interface/base_panels.hpp"
#include "base_building/turrets/base_turret.hpp"
#include "base_building/turrets/enemy_detector.hpp"
#include "combat/health/damageable.hpp"
#include "combat/units/navigation_grid.hpp"
#include "combat/units/player.hpp"
#include "combat/units/survivor.hpp"
#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/catalogues/scene_indices.hpp"
#include "data/economy/survivor_meta_controller.hpp"
#include "data/economy/weapon_meta_controller.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/settings_store.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "menus/chest/chest_open_animator.hpp"
#include "menus/items/level_up_animation.hpp"
#include "menus/items/profile_display_meta_screen.hpp"
#include "menus/items/survivor_profile.hpp"
#include "menus/loading_screen.hpp"
#include "menus/main_ui_manager.hpp"
#include "menus/settings_popup.hpp"
#include "menus/worlds/world_display_screen.hpp"
#include "mission_ui/cutscenes/boss_cutscene_controller.hpp"
#include "mission_ui/cutscenes/found_survivor_cutscene_controller.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/displays/room_banners.hpp"
#include "mission_ui/displays/weapon_info_display.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/interface/player_joystick.hpp"
#include "mission_ui/pickers/angel_ability_picker.hpp"
#include "mission_ui/pickers/picker_button.hpp"
#include "mission_ui/pickers/pickers.hpp"
#include "mission_ui/screens/game_over_screen.hpp"
#include "missions/mission_controller.hpp"
#include "missions/rooms/door.hpp"
#include "missions/rooms/player_world_collider.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/special_rooms/angel_room_controller.hpp"
#include "missions/survivors/survivors_mission_controller.hpp"
#include "missions/tutorial/tutorial_room_controller.hpp"
#include "toolkit/interface/screen_projection.hpp"
#include "tools/playtest/mission_player.hpp"
#include "tools/playtest/shot_player.hpp"
#include "tools/playtest/tutorial_player.hpp"
#include "tools/playtest/world_tour.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rotfang::playtest {

namespace {

constexpr glm::ivec2 PictureSize{540, 960};
constexpr int Samples = 4;
/// Enough for any one stop: a fight, a walk across a room, a scene load.
constexpr float StopTimeout = 90;

GameUiController* Hud() {
    return GameUiController::UnsafeInstance();
}

/// The most cards one chest brings out.
constexpr int MaxChestCards = 12;

/// The chest show has faded in over the menus.
bool ChestShowFaded() {
    const ChestOpenAnimator* show = ChestOpenAnimator::UnsafeInstance();
    const CanvasGroup* group = show != nullptr ? show->GetComponent<CanvasGroup>() : nullptr;
    return group != nullptr && group->Alpha() >= 1;
}

/// The chest show waits for the next tap.
bool IsChestWaiting() {
    const ChestOpenAnimator* show = ChestOpenAnimator::UnsafeInstance();
    return show != nullptr && !show->IsClosed() && !show->IsBusy() && GameTime().TimeScale() == 1;
}

/// Taps the first card of the picker once its reels have stopped.
bool TakeFirstCard(ShotPlayer& player, BasePickerScreen* picker) {
    if (!player.WaitUntil([picker] { return IsPickerReady(picker); })) {
        return false;
    }
    player.Tap(&picker->Buttons()[0]->GetSceneObject());
    return player.WaitUntil([picker] { return !picker->IsOpen(); }, 2);
}

/// Taps through what comes up between rooms until play goes on in the next room.
bool PlayIntoNextRoom(ShotPlayer& player, const RoomInstance* left) {
    return player.WaitUntil([&] {
        const MissionController* mission = MissionController::UnsafeInstance();
        if (mission == nullptr) {
            return false;
        }
        AbilityPickerScreen* picker = Hud() != nullptr ? Hud()->AbilityPicker() : nullptr;
        if (IsPickerReady(picker)) {
            TakeFirstCard(player, picker);
        }
        const StarRoomUi* banner = StarRoomUi::UnsafeInstance();
        if (banner != nullptr && banner->CanContinue()) {
            player.TapAt({270, 480});
        }
        return mission->CurrentRoomInstance() != left && IsPlayOn();
    });
}

/// Stands and lets the gun do its work until the room is cleared.
bool FightUntilCleared(ShotPlayer& player) {
    return player.WaitUntil([] {
        const MissionController* mission = MissionController::UnsafeInstance();
        return mission != nullptr && mission->IsRoomCleared();
    });
}

/// Walks out through the room's way on.
bool WalkThroughUpDoor(ShotPlayer& player) {
    MissionController* mission = MissionController::UnsafeInstance();
    RoomInstance* room = mission != nullptr ? mission->CurrentRoomInstance() : nullptr;
    const Door* door = room != nullptr && !room->Doors().empty() && room->Doors()[0]
                           ? room->Doors()[0]->GetComponentInChildren<Door>(true)
                           : nullptr;
    if (door == nullptr) {
        return false;
    }
    const int index = mission->Map().CurrentRoomIndex;
    // A step past the doorway's middle, so that the trigger is surely entered.
    const Vec3 through = door->GetTransform().Position() + Vec3(0, 0, 1.5f);
    return player.WalkTo(through, [mission, index] { return mission->Map().CurrentRoomIndex != index || !IsPlayOn(); });
}

bool IsReviveUp() {
    return Hud() != nullptr && Hud()->Revival() != nullptr && Hud()->Revival()->IsOpen();
}

bool IsMissionOverReady() {
    const GameOverScreen* over = Hud() != nullptr ? Hud()->MissionOverScreen() : nullptr;
    return over != nullptr && over->GetSceneObject().ActiveInHierarchy() && over->IsClaimReady();
}

/// Plays the mission on as a player would until the condition holds (the mission's own scripted player
/// fights, walks out of cleared rooms, takes picks, taps banners and entrances away and answers a revive
/// offer), photographing the first revive offer.
bool PlayMissionUntil(ShotPlayer& player, const std::function<bool()>& done, float timeout) {
    MissionPlayer hands(player.Session(), {});
    const double started = GameTime().UnscaledTime();
    while (!done()) {
        if (GameTime().UnscaledTime() - started > timeout) {
            return false;
        }
        if (IsReviveUp() && !player.HasSaved("mission-revive") && !player.Save("mission-revive")) {
            return false;
        }
        hands.Step();
        if (!hands.StuckReason().empty()) {
            Log::Error("shots: {}", hands.StuckReason());
            return false;
        }
    }
    hands.Lift();
    return true;
}

bool IsLevelUpShowing() {
    const LevelUpAnimation* show = LevelUpAnimation::UnsafeInstance();
    return show != nullptr && show->IsShowing();
}

/// The legal page on show, if one is.
LegalPage* OpenLegalPage() {
    for (Scene* scene : Application::Current().Scenes().LoadedScenes()) {
        for (LegalPage* page : scene->FindAll<LegalPage>()) {
            if (page->GetSceneObject().ActiveInHierarchy()) {
                return page;
            }
        }
    }
    return nullptr;
}

/// Taps the first card of a tab's grid and waits for the item's popup to pop in.
bool OpenFirstCard(ShotPlayer& player, const std::string& screenPath) {
    Scene& scene = *player.Session().App().Scenes().ActiveScene();
    const SceneObject* screenObject = scene.Find(screenPath);
    const auto* screen = screenObject != nullptr ? screenObject->GetComponent<ProfileDisplayMetaScreen>() : nullptr;
    if (screen == nullptr || screen->DisplayedProfiles().empty() ||
        !player.Tap(&screen->DisplayedProfiles().front()->GetSceneObject())) {
        return false;
    }
    const bool open =
        player.WaitUntil([&scene, &screenPath] { return scene.Find(screenPath + "/Popup")->ActiveSelf(); }, 2);
    player.Seconds(0.5f);
    return open;
}

/// A card of the armory or the barracks whose next level the record holds the cards and the coins for.
struct UpgradableCard {
    std::string tab;
    std::string screen;
    const SurvivorProfile* profile = nullptr;
};

bool CanAffordNextLevel(const BasePlayerProgressionMetadata& item) {
    PlayerState& state = PlayerStateController::GetState();
    if (item.Type() == MetaProgressionItemType::Weapon) {
        return state.GetWeaponState(item.Id()).IsReadyToLevel() &&
               state.Coins() >= WeaponMetaController::GetUpgradePrice(item.Id());
    }
    const SurvivorMetaController* survivors = SurvivorMetaController::UnsafeInstance();
    return survivors != nullptr && state.GetSurvivorState(item.Id()).IsReadyToLevel() &&
           state.Coins() >= survivors->GetCoinsPriceForSurvivor(item.Id());
}

std::optional<UpgradableCard> FindUpgradableCard(ShotPlayer& player) {
    Scene& scene = *player.Session().App().Scenes().ActiveScene();
    for (const auto& [tab, screen] : {std::pair{"Armory", "Menu/Armory"}, std::pair{"Barracks", "Menu/Barracks"}}) {
        const SceneObject* screenObject = scene.Find(screen);
        const auto* list = screenObject != nullptr ? screenObject->GetComponent<ProfileDisplayMetaScreen>() : nullptr;
        if (list == nullptr) {
            continue;
        }
        for (const Ref<SurvivorProfile>& shown : list->DisplayedProfiles()) {
            const SurvivorProfile* profile = shown.Get();
            if (profile != nullptr && profile->Metadata() != nullptr && CanAffordNextLevel(*profile->Metadata())) {
                return UpgradableCard{tab, screen, profile};
            }
        }
    }
    return std::nullopt;
}

bool OpenCard(ShotPlayer& player, const std::string& screenPath, const SurvivorProfile& card) {
    Scene& scene = *player.Session().App().Scenes().ActiveScene();
    if (!player.Tap(&card.GetSceneObject())) {
        return false;
    }
    const bool open =
        player.WaitUntil([&scene, &screenPath] { return scene.Find(screenPath + "/Popup")->ActiveSelf(); }, 2);
    player.Seconds(0.5f);
    return open;
}

/// One picture of the run: its name and the play that leads to it from where the one before left off.
/// A stop that play may pass by (an entrance the player never lives to see) is `optional`. A stretch of
/// play that takes its own pictures on the way has no name.
struct Shot {
    const char* name;
    std::function<bool(ShotPlayer&)> reach;
    bool optional = false;
};

/// How long a whole mission may take to play out.
constexpr float MissionTimeout = 3600;

/// The stops of one run, in play order. A new screen adds its row where play passes it.
/// A stop in the tutorial: played by the tutorial's own scripted player until the yard of that number is in
/// play and the player has the controls.
Shot TutorialShot(const char* name, int room, const std::shared_ptr<std::unique_ptr<TutorialPlayer>>& tutorial) {
    return {name, [room, tutorial](ShotPlayer& player) {
                if (!*tutorial) {
                    player.Session().App().Scenes().LoadSceneNow(SceneIndices::Tutorial);
                    *tutorial = std::make_unique<TutorialPlayer>(player.Session().GetInput(),
                                                                 [&player](int count) { player.Frames(count); });
                }
                for (float played = 0; played < StopTimeout; played += PlaySession::FrameLength * 3) {
                    const TutorialRoomController* controller = TutorialRoomController::UnsafeInstance();
                    const Player* hero = Player::Instance();
                    if (controller != nullptr && controller->LoadedRooms() == room && hero != nullptr &&
                        hero->Enabled() && !controller->IsDialogueShown()) {
                        (*tutorial)->Hold(Vec2{0});
                        player.Seconds(1);
                        return true;
                    }
                    if ((*tutorial)->Act()) {
                        return false;
                    }
                }
                return false;
            }};
}

/// The base, reached by its own start as the game's `--scene base` does: no menu leads there yet.
constexpr std::string_view BaseScene = "Scenes/Base";
/// The row the raid meets first, out of the turrets' reach.
constexpr int BaseOuterRow = 11;

/// Where a cell of the base shows on the screen.
Vec2 BaseCell(Vec2i cell) {
    const Camera* camera = screen_projection::MainCamera();
    if (camera == nullptr) {
        return Vec2(-1);
    }
    const Vec3 screen = screen_projection::WorldToScreenPoint(
        *camera, {static_cast<float>(cell.x) + 0.5f, 0, static_cast<float>(cell.y) + 0.5f});
    return {screen.x, screen.y};
}

/// Presses on one cell and drags over the ground to another, still holding at the end.
void HoldAndDrag(ShotPlayer& player, Vec2i from, Vec2i to) {
    constexpr int Steps = 10;
    const Vec2 start = BaseCell(from);
    const Vec2 end = BaseCell(to);
    player.Session().GetInput().PushPointer(PointerPhase::Down, start);
    player.Frames(8);
    for (int step = 1; step <= Steps; ++step) {
        player.Session().GetInput().PushPointer(PointerPhase::Move,
                                                start + (end - start) * (static_cast<float>(step) / Steps));
        player.Frames(1);
    }
}

void LetGo(ShotPlayer& player, Vec2i at) {
    player.Session().GetInput().PushPointer(PointerPhase::Up, BaseCell(at));
    player.Frames(2);
}

/// Opens the build menu with the overlay's button and waits for it to pop in.
bool OpenBuildMenu(ShotPlayer& player) {
    Scene& scene = *player.Session().App().Scenes().ActiveScene();
    return player.Tap(scene.Find("Interface/Overlay/Build")) &&
           player.WaitUntil(
               [] {
                   const BaseBuildMenuUi* menu = BaseBuildMenuUi::UnsafeInstance();
                   return menu != nullptr && menu->GetSceneObject().ActiveSelf();
               },
               2);
}

/// Taps the build button of one kind on the open menu.
bool PickFromBuildMenu(ShotPlayer& player, std::string_view kind) {
    const BaseBuildMenuUi* menu = BaseBuildMenuUi::UnsafeInstance();
    if (menu == nullptr) {
        return false;
    }
    for (const Ref<BuildMenuItem>& item : menu->Items()) {
        if (item && item->Metadata() != nullptr && item->Metadata()->Name() == kind && item->BuildButton() != nullptr) {
            return player.Tap(&item->BuildButton()->GetSceneObject());
        }
    }
    return false;
}

/// Builds a wall on a cell as a person does: the menu, the wall, a tap on the cell, then Place.
bool BuildWallOn(ShotPlayer& player, Vec2i cell) {
    Scene& scene = *player.Session().App().Scenes().ActiveScene();
    if (!OpenBuildMenu(player) || !PickFromBuildMenu(player, "Wall")) {
        return false;
    }
    player.TapAt(BaseCell(cell));
    if (!player.Tap(scene.Find("Interface/Confirm/Place"))) {
        return false;
    }
    const BuildingTileData* tile = PlayerBase::Instance()->Grid().GetTileData(cell.x, cell.y);
    return tile != nullptr && tile->Building != nullptr;
}

/// A wall of the outer row that a zombie has bitten.
bool OuterRowBitten() {
    PlayerBase* base = PlayerBase::UnsafeInstance();
    if (base == nullptr) {
        return false;
    }
    for (int x = 0; x < base->Size().x; ++x) {
        const BuildingTileData* tile = base->Grid().GetTileData(x, BaseOuterRow);
        const Damageable* life =
            tile != nullptr && tile->Building != nullptr ? tile->Building->GetDamageable() : nullptr;
        if (life != nullptr && life->CurrentLife() < life->StartingLife()) {
            return true;
        }
    }
    return false;
}

/// No zombie of the raid is left standing.
bool RaidIsOver() {
    Scene* scene = Scenes().ActiveScene();
    if (scene == nullptr) {
        return false;
    }
    return std::ranges::none_of(scene->FindAll<Enemy>(), [](Enemy* zombie) {
        return zombie->GetDamageable() != nullptr && zombie->GetDamageable()->IsAlive();
    });
}

/// A turret of the base that holds a zombie in its sights.
bool TurretOnTarget() {
    Scene* scene = Scenes().ActiveScene();
    if (scene == nullptr) {
        return false;
    }
    for (const BaseTurret* turret : scene->FindAll<BaseTurret>()) {
        if (turret->IsSolid() && turret->Detector() != nullptr && turret->Detector()->Target() != nullptr) {
            return true;
        }
    }
    return false;
}

std::vector<Shot> ShotList() {
    auto tutorial = std::make_shared<std::unique_ptr<TutorialPlayer>>();
    return {
        // The base first, as the game starts in it by its own switch: no menu leads there.
        // A fresh install starts at the boot, which asks for consent first.
        {"boot-consent",
         [](ShotPlayer& player) {
             player.Session().App().Scenes().LoadSceneNow(SceneIndices::Preloader);
             return player.WaitUntil([&player] { return player.Shown("Boot/Consent/Panel/Accept"); }, 10) &&
                    (player.Seconds(0.8f), true);
         }},
        {"base",
         [](ShotPlayer& player) {
             // Consent given, the boot goes on to the tutorial; the base is left to its own start.
             if (!player.Press("Boot/Consent/Panel/Accept") ||
                 !player.WaitUntil(
                     [&player] {
                         const Scene* active = player.Session().App().Scenes().ActiveScene();
                         return active != nullptr && active->BuildIndex() == SceneIndices::Tutorial &&
                                player.Session().App().Scenes().LoadedScenes().size() == 1;
                     },
                     20)) {
                 return false;
             }
             player.Session().App().Scenes().LoadSceneNow(player.Session().App().Scenes().BuildIndexOf(BaseScene));
             const bool open = player.WaitUntil([] { return PlayerBase::UnsafeInstance() != nullptr; }, 2);
             player.Seconds(1);
             return open;
         }},
        {"base-turret-firing",
         [](ShotPlayer& player) {
             // The raid walks into the turrets' reach.
             const bool aiming = player.WaitUntil(TurretOnTarget, 20);
             player.Seconds(0.4f);
             return aiming && TurretOnTarget();
         }},
        {"base-build-menu",
         [](ShotPlayer& player) {
             const bool open = OpenBuildMenu(player);
             player.Seconds(0.5f);
             return open;
         }},
        {"base-placement-blocked",
         [](ShotPlayer& player) {
             // Dragged over the generator: the footprint shows that it does not fit.
             if (!PickFromBuildMenu(player, "Wall")) {
                 return false;
             }
             HoldAndDrag(player, {5, 5}, {5, 3});
             return BuildingMover::Instance()->GetSceneObject().ActiveSelf() &&
                    !BuildingMover::Instance()->IsValidLocation();
         }},
        {"base-confirm",
         [](ShotPlayer& player) {
             HoldAndDrag(player, {5, 3}, {0, BaseOuterRow});
             LetGo(player, {0, BaseOuterRow});
             return PlayerBaseBuildConfirmUi::Instance()->GetSceneObject().ActiveSelf() &&
                    BuildingMover::Instance()->IsValidLocation();
         }},
        {"base-selection",
         [](ShotPlayer& player) {
             Scene& scene = *player.Session().App().Scenes().ActiveScene();
             if (!player.Tap(scene.Find("Interface/Confirm/Place"))) {
                 return false;
             }
             player.TapAt(BaseCell({3, 6}));  // the left turret
             player.Seconds(0.4f);
             return PlayerBaseBuildController::SelectedBuilding() != nullptr;
         }},
        {"base-moving",
         [](ShotPlayer& player) {
             HoldAndDrag(player, {3, 6}, {5, 7});
             return PlayerBaseBuildController::CurrentState() == PlayerBaseBuildController::InputState::Move;
         }},
        {"base-walls-bitten",
         [](ShotPlayer& player) {
             // Put the turret down and let the turrets see the raid off. Then close the outer row with
             // walls (a tap on a zombie would point at the ground behind it) and start again: the raid
             // comes back to a base that bars its way.
             LetGo(player, {5, 7});
             player.TapAt(BaseCell({0, 0}));
             if (!player.WaitUntil(RaidIsOver, 60)) {
                 return false;
             }
             for (int x = 1; x < PlayerBase::Instance()->Size().x; ++x) {
                 if (!BuildWallOn(player, {x, BaseOuterRow})) {
                     return false;
                 }
             }
             player.Session().App().Scenes().LoadSceneNow(player.Session().App().Scenes().BuildIndexOf(BaseScene));
             const bool bitten = player.WaitUntil(OuterRowBitten, 20);
             player.Seconds(0.3f);
             return bitten;
         }},
        TutorialShot("tutorial-backyard", 1, tutorial),
        TutorialShot("tutorial-alley", 2, tutorial),
        TutorialShot("tutorial-playground", 3, tutorial),
        TutorialShot("tutorial-road", 4, tutorial),
        {"mission-weapon-picker-spinning",
         [](ShotPlayer& player) {
             player.Session().App().Scenes().LoadSceneNow(SceneIndices::Game);
             return player.WaitUntil([] { return Hud() != nullptr && IsPickerMidSpin(Hud()->WeaponPicker()); });
         }},
        {"mission-weapon-picker",
         [](ShotPlayer& player) { return player.WaitUntil([] { return IsPickerReady(Hud()->WeaponPicker()); }); }},
        {"mission-weapon-info",
         [](ShotPlayer& player) {
             const BasePickerButton* card = Hud()->WeaponPicker()->Buttons()[0].Get();
             const auto* popup = InGameWeaponInfoDisplay::Instance();
             return card != nullptr && popup != nullptr && player.Tap(card->GetSceneObject().Find("Info")) &&
                    player.WaitUntil([popup] { return popup->GetSceneObject().ActiveInHierarchy(); }, 2) &&
                    (player.Seconds(0.5f), true);
         }},
        {"mission-start-room",
         [](ShotPlayer& player) {
             // Then a moment for the mission's start text to fade in over the room.
             return player.Press("Interface/Hud/WeaponInfo/Panel/Close") &&
                    TakeFirstCard(player, Hud()->WeaponPicker()) && player.WaitUntil(IsPlayOn) &&
                    (player.Seconds(2.6f), true);
         }},
        {"mission-survivor-found",
         [](ShotPlayer& player) {
             // A survivor of the barracks comes along, and is found as a room's wiring would find them.
             SurvivorsMissionController* party = SurvivorsMissionController::Instance();
             if (party == nullptr || MetadataController::Survivors().empty()) {
                 return false;
             }
             if (party->Survivors().empty()) {
                 const Guid id = MetadataController::Survivors().front()->Id();
                 party->SpawnSurvivors(std::span<const Guid>(&id, 1));
                 player.Seconds(1);
             }
             if (party->Survivors().empty()) {
                 return false;
             }
             party->Survivors().front()->Found();
             const bool shown = player.WaitUntil(
                 [] {
                     const FoundSurvivorCutsceneController* cutscene =
                         FoundSurvivorCutsceneController::UnsafeInstance();
                     return cutscene != nullptr && cutscene->IsShown();
                 },
                 2);
             player.Seconds(1.5f);  // the camera has swung onto them
             return shown;
         }},
        {"mission-pause",
         [](ShotPlayer& player) {
             Scene& scene = *player.Session().App().Scenes().ActiveScene();
             player.Tap(scene.Find("FoundSurvivor/Card/Card/Close"));
             if (!player.WaitUntil(IsPlayOn, 3)) {
                 return false;
             }
             player.Seconds(1.2f);  // and back onto the player
             return player.Tap(player.Session().App().Scenes().ActiveScene()->Find("Interface/Hud/PauseButton")) &&
                    player.WaitUntil([] { return Hud()->Pause()->IsOpen(); }, 2);
         }},
        {"mission-settings",
         [](ShotPlayer& player) {
             Scene& scene = *player.Session().App().Scenes().ActiveScene();
             return player.Tap(scene.Find("Interface/Hud/Pause/Panel/Settings")) &&
                    player.WaitUntil([&scene] { return scene.Find("Interface/Hud/Settings")->ActiveSelf(); }, 2);
         }},
        {"mission-regular-room",
         [](ShotPlayer& player) {
             Scene& scene = *player.Session().App().Scenes().ActiveScene();
             player.Tap(scene.Find("Interface/Hud/Settings/Panel/Close"));
             player.Tap(scene.Find("Interface/Hud/Pause/Panel/Resume"));
             if (!player.WaitUntil(IsPlayOn, 3)) {
                 return false;
             }
             const RoomInstance* start = MissionController::Instance()->CurrentRoomInstance();
             if (!WalkThroughUpDoor(player) || !PlayIntoNextRoom(player, start)) {
                 return false;
             }
             player.Seconds(1.5f);
             return true;
         }},
        {"mission-ability-picker-spinning",
         [](ShotPlayer& player) {
             if (!FightUntilCleared(player)) {
                 return false;
             }
             player.Seconds(1);
             WalkThroughUpDoor(player);
             return player.WaitUntil([] { return IsPickerMidSpin(Hud()->AbilityPicker()); });
         }},
        {"mission-ability-picker",
         [](ShotPlayer& player) { return player.WaitUntil([] { return IsPickerReady(Hud()->AbilityPicker()); }); }},
        // The angel's and the bonus rooms are not drawn on the first world's maps: each is built in place of
        // the room the door led to, as the game's tests build them, and played as a person would.
        {"mission-angel-room",
         [](ShotPlayer& player) {
             MissionController* mission = MissionController::Instance();
             if (!PlayIntoNextRoom(player, mission->CurrentRoomInstance())) {
                 return false;
             }
             mission->GenerateRoom({RoomType::Angel, RoomData::DoorType::Regular});
             return player.WaitUntil(IsPlayOn, 5) && AngelRoomController::UnsafeInstance() != nullptr &&
                    (player.Seconds(1), true);
         }},
        {"mission-angel-picker",
         [](ShotPlayer& player) {
             const AngelRoomController* room = AngelRoomController::Instance();
             const auto* reach = room->GetSceneObject().GetComponentInChildren<PlayerWorldCollider>();
             const auto isOpen = [] {
                 const AngelAbilityPicker* angel = AngelAbilityPicker::UnsafeInstance();
                 return angel != nullptr && angel->IsOpen();
             };
             if (reach == nullptr || !player.WalkTo(reach->GetTransform().Position(), isOpen)) {
                 return false;
             }
             player.Seconds(AngelAbilityPicker::FadeTime + 0.2f);
             return isOpen();
         }},
        {"mission-bonus-intro",
         [](ShotPlayer& player) {
             AngelAbilityPicker& angel = *AngelAbilityPicker::Instance();
             if (!player.Tap(&angel.HealButton()->GetSceneObject()) || !player.WaitUntil(IsPlayOn, 3)) {
                 return false;
             }
             player.Seconds(1);
             MissionController::Instance()->GenerateRoom({RoomType::Bonus, RoomData::DoorType::Regular});
             // The title has faded in after its delay, and its letters wave.
             player.Seconds(2);
             return BonusLevelUiController::UnsafeInstance() != nullptr;
         }},
        {"mission-bonus-level",
         [](ShotPlayer& player) {
             const auto collected = [] {
                 const BonusLevelUiController* bonus = BonusLevelUiController::UnsafeInstance();
                 return bonus != nullptr && bonus->CollectedGems() > 0;
             };
             const bool shot = PlayMissionUntil(player, collected, StopTimeout);
             player.Seconds(0.6f);  // the counter has counted up
             return shot;
         }},
        {"mission-bonus-finished",
         [](ShotPlayer& player) {
             const bool over =
                 PlayMissionUntil(player, [] { return MissionController::Instance()->IsRoomCleared(); }, StopTimeout);
             player.Seconds(0.3f);
             return over;
         }},
        {"boss-1-1-entrance",
         [](ShotPlayer& player) {
             const bool seen = PlayMissionUntil(
                 player,
                 [] {
                     const BossCutsceneController* cutscene = BossCutsceneController::UnsafeInstance();
                     return (cutscene != nullptr && cutscene->IsPlaying()) || IsMissionOverReady();
                 },
                 MissionTimeout);
             const BossCutsceneController* cutscene = BossCutsceneController::UnsafeInstance();
             if (!seen || cutscene == nullptr || !cutscene->IsPlaying()) {
                 return false;
             }
             player.Seconds(2.5f);  // the boss has risen and its banner is up
             return true;
         },
         true},
        {"boss-1-1",
         [](ShotPlayer& player) {
             return PlayMissionUntil(
                        player,
                        [] {
                            const MissionController* mission = MissionController::UnsafeInstance();
                            const RoomInstance* room = mission != nullptr ? mission->CurrentRoomInstance() : nullptr;
                            return (room != nullptr && room->Data().type == RoomType::Boss && IsPlayOn()) ||
                                   IsMissionOverReady();
                        },
                        MissionTimeout) &&
                    !IsMissionOverReady();
         },
         true},
        {"mission-over",
         [](ShotPlayer& player) { return PlayMissionUntil(player, IsMissionOverReady, MissionTimeout); }},
        {"menus",
         [](ShotPlayer& player) {
             Scene& scene = *player.Session().App().Scenes().ActiveScene();
             if (!player.Tap(scene.Find("Interface/Hud/MissionOver/Claim"))) {
                 return false;
             }
             return player.WaitUntil([&player] {
                 const Scene* active = player.Session().App().Scenes().ActiveScene();
                 const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
                 return active != nullptr && active->BuildIndex() == SceneIndices::Main && cover != nullptr &&
                        !cover->GetSceneObject().ActiveSelf();
             });
         }},
        {"menus-armory",
         [](ShotPlayer& player) {
             // A first start asks for the terms before anything else; the world's replay of the mission holds
             // the blocker over them, and a press on them counts only once it has played.
             Scene& scene = *player.Session().App().Scenes().ActiveScene();
             if (!WaitForMenus(player)) {
                 return false;
             }
             const SceneObject* terms = scene.Find("Popups/Terms");
             if (terms != nullptr && terms->ActiveInHierarchy()) {
                 if (!player.Save("menus-terms")) {
                     return false;
                 }
                 player.Tap(scene.Find("Popups/Terms/Shade/Panel/Accept"));
                 player.Seconds(0.5f);
             }
             return OpenTab(player, "Armory");
         }},
        {"menus-weapon-popup", [](ShotPlayer& player) { return OpenFirstCard(player, "Menu/Armory"); }},
        {"menus-barracks", [](ShotPlayer& player) { return OpenTab(player, "Barracks"); }},
        {"menus-survivor-popup", [](ShotPlayer& player) { return OpenFirstCard(player, "Menu/Barracks"); }},
        {"menus-daily-bonus",
         [](ShotPlayer& player) {
             // Back from the survivor's popup to the worlds tab, where the bonus button is.
             Scene& menu = *player.Session().App().Scenes().ActiveScene();
             player.Tap(menu.Find("Menu/Barracks/Popup/Panel/Close"));
             player.Seconds(0.5f);
             if (!player.Tap(menu.Find("Menu/Navigation/Worlds")) ||
                 !player.WaitUntil([&menu] { return menu.Find("Menu/World")->ActiveSelf(); }, 2)) {
                 return false;
             }
             player.Seconds(0.5f);
             if (!player.Tap(menu.Find("Menu/World/DailyBonus"))) {
                 return false;
             }
             player.Seconds(0.5f);
             return menu.Find("Popups/DailyBonus")->ActiveSelf();
         }},
        {"menus-daily-bonus-claimed",
         [](ShotPlayer& player) {
             Scene& menu = *player.Session().App().Scenes().ActiveScene();
             return player.Tap(menu.Find("Popups/DailyBonus/Panel/Claim")) &&
                    player.WaitUntil([&menu] { return menu.Find("Popups/DailyBonus/Panel/Close")->ActiveSelf(); }, 5);
         }},
        {"menus-daily-missions",
         [](ShotPlayer& player) {
             Scene& menu = *player.Session().App().Scenes().ActiveScene();
             player.Tap(menu.Find("Popups/DailyBonus/Panel/Close"));
             if (!player.Tap(menu.Find("Menu/World/DailyMissions"))) {
                 return false;
             }
             player.Seconds(0.5f);
             return menu.Find("Popups/DailyMissions")->ActiveSelf();
         }},
        {"menus-store",
         [](ShotPlayer& player) {
             Scene& menu = *player.Session().App().Scenes().ActiveScene();
             player.Tap(menu.Find("Popups/DailyMissions/Panel/Close"));
             if (!player.Tap(menu.Find("Menu/Navigation/Shop"))) {
                 return false;
             }
             player.Seconds(0.5f);
             return menu.Find("Menu/Store")->ActiveSelf();
         }},
        {"chest-closed",
         [](ShotPlayer& player) {
             Scene& menu = *player.Session().App().Scenes().ActiveScene();
             return player.Tap(menu.Find("Menu/Store/Panel/List/Content/CommonChest/Open")) &&
                    player.WaitUntil(
                        [] {
                            const ChestOpenAnimator* show = ChestOpenAnimator::UnsafeInstance();
                            return show != nullptr && show->IsClosed() && ChestShowFaded();
                        },
                        5);
         }},
        {"chest-card",
         [](ShotPlayer& player) {
             player.TapAt({270, 480});
             return player.WaitUntil(IsChestWaiting, 10);
         }},
        {"chest-summary",
         [](ShotPlayer& player) {
             for (int card = 0; card < MaxChestCards && ChestOpenAnimator::UnsafeInstance()->CardsLeft() > 0; ++card) {
                 player.TapAt({270, 480});
                 player.WaitUntil(IsChestWaiting, 10);
             }
             player.TapAt({270, 480});
             return player.WaitUntil(
                 [] { return IsChestWaiting() && ChestOpenAnimator::UnsafeInstance()->IsShowingSummary(); }, 10);
         }},
        {"menus-after-chest",
         [](ShotPlayer& player) {
             player.TapAt({270, 480});
             return player.WaitUntil([] { return !ChestOpenAnimator::IsShowing(); }, 10);
         }},
        {"menus-level-up",
         [](ShotPlayer& player) {
             // Whichever weapon or survivor the play so far has brought the cards and the coins for.
             const std::optional<UpgradableCard> card = FindUpgradableCard(player);
             if (!card || !OpenTab(player, card->tab) || !OpenCard(player, card->screen, *card->profile)) {
                 return false;
             }
             Scene& scene = *player.Session().App().Scenes().ActiveScene();
             const SceneObject* upgrade = scene.Find(card->screen + "/Popup/Panel/Upgrade");
             const Button* button = upgrade != nullptr ? upgrade->GetComponent<Button>() : nullptr;
             if (button == nullptr || !upgrade->ActiveInHierarchy() || !button->Interactable() ||
                 !player.Tap(upgrade)) {
                 return false;
             }
             // Pictured at its end, with every count arrived and the hint to tap.
             const bool done = player.WaitUntil([] { return IsLevelUpShowing(); }, 2) &&
                               player.WaitUntil([] { return LevelUpAnimation::Instance()->IsDone(); }, 20);
             player.Seconds(0.6f);
             return done;
         },
         true},
        // The tabs and popups play has not passed yet, each opened as a finger would.
        {"menus-town-hall",
         [](ShotPlayer& player) {
             if (IsLevelUpShowing()) {
                 player.WaitUntil([] { return LevelUpAnimation::Instance()->IsDone(); }, 20);
                 player.TapAt({270, 480});
                 player.Seconds(0.5f);
             }
             return OpenTab(player, "TownHall");
         }},
        {"menus-settings",
         [](ShotPlayer& player) {
             Scene& menu = *player.Session().App().Scenes().ActiveScene();
             if (!WaitForMenus(player) || !player.Tap(menu.Find("Menu/Navigation/Worlds")) ||
                 !player.WaitUntil([&menu] { return menu.Find("Menu/World")->ActiveSelf(); }, 2)) {
                 return false;
             }
             player.Seconds(0.5f);
             return player.Tap(menu.Find("Menu/World/Settings")) &&
                    player.WaitUntil([&menu] { return menu.Find("Popups/Settings")->ActiveSelf(); }, 2) &&
                    (player.Seconds(0.5f), true);
         }},
        {"menus-privacy",
         [](ShotPlayer& player) {
             Scene& menu = *player.Session().App().Scenes().ActiveScene();
             return player.Tap(menu.Find("Popups/Settings/Panel/Privacy")) &&
                    player.WaitUntil([] { return OpenLegalPage() != nullptr; }, 2) && (player.Seconds(0.5f), true);
         }},
        {"menus-planning",
         [](ShotPlayer& player) {
             Scene& menu = *player.Session().App().Scenes().ActiveScene();
             if (LegalPage* page = OpenLegalPage()) {
                 player.Tap(page->GetSceneObject().Find("Panel/Close"));
             }
             player.Tap(menu.Find("Popups/Settings/Panel/Close"));
             if (!player.WaitUntil([&menu] { return !menu.Find("Popups/Settings")->ActiveSelf(); }, 2) ||
                 !player.Tap(menu.Find("Menu/Main/Buttons/Play"))) {
                 return false;
             }
             return player.WaitUntil([&menu] { return menu.Find("Popups/Planning")->ActiveSelf(); }, 2) &&
                    (player.Seconds(0.8f), true);
         }},
        // Back from the planning, and on through every world to the end of the game.
        {nullptr,
         [](ShotPlayer& player) {
             player.Press("Popups/Planning/Panel/Back");
             player.Seconds(0.5f);
             // The pager shows the worlds ahead, locked, before play reaches them.
             const int worlds = WorldController::GetWorldAmount();
             for (int world = 2; world <= worlds; ++world) {
                 if (!player.Press("Menu/World/Right")) {
                     return false;
                 }
                 player.Seconds(0.8f);
                 if (!player.Save(fmt::format("world-{}-ahead", world))) {
                     return false;
                 }
             }
             for (int world = worlds; world > 1; --world) {
                 player.Press("Menu/World/Left");
                 player.Seconds(0.3f);
             }
             return TourTheWorlds(player);
         }},
        {"menus-finished-content",
         [](ShotPlayer& player) {
             if (!player.Shown("Popups/FinishedContent")) {
                 // The tour visited the last bosses on their own rather than beat them all. The record is
                 // moved on as their falls would move it, and the menus come back to it as after a mission.
                 PlayerState& state = PlayerStateController::GetState();
                 while (state.CurrentWorld <= WorldController::GetWorldAmount()) {
                     state.ProgressBossCounter();
                 }
                 state.DidGetLastWorldBonus = false;
                 PlayerStateController::Save(true);
                 player.Session().App().Scenes().LoadScene(SceneIndices::Main);
             }
             return player.WaitUntil([&player] { return player.Shown("Popups/FinishedContent"); }, 20) &&
                    (player.Seconds(0.8f), true);
         }},
        {nullptr,
         [](ShotPlayer& player) {
             player.Press("Popups/FinishedContent/Panel/Continue");
             player.Seconds(1);
             return !player.Shown("Popups/FinishedContent");
         }},
    };
}

}  // namespace

namespace {

/// Gives the run's application the interface, a renderer at the pictures' size, and the game's content.
Renderer& DrawPictures(Application& application, const std::filesystem::path& assets) {
    UiSystem& interface = application.AddSystem<UiSystem>();
    interface.SetScreenPixels(Vec2(PictureSize));
    interface.Textures().SetRoot(assets);
    Renderer& renderer =
        application.AddSystem<Renderer>(RendererOptions{.resolution = PictureSize, .samples = Samples});
    AddGameContent(application, assets);
    return renderer;
}

}  // namespace

PlayReport Shots(PlaySession& session, const std::filesystem::path& assets, const std::filesystem::path& dir) {
    Application& application = session.App();
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        Log::Error("The folder {} could not be made: {}", dir.string(), error.message());
        return session.Finish("done", 0);
    }
    Renderer& renderer = DrawPictures(application, assets);

    ShotPlayer player(session, renderer, dir);
    int rooms = 0;
    for (const Shot& shot : ShotList()) {
        const char* name = shot.name != nullptr ? shot.name : "of the tour";
        if (!shot.reach(player)) {
            if (shot.optional) {
                Log::Info("Play passed the shot {} by", name);
                continue;
            }
            Log::Error("The shot {} was not reached", name);
            return session.Finish("stuck", rooms);
        }
        if (shot.name != nullptr && !player.Save(shot.name)) {
            return session.Finish("done", rooms);
        }
        if (const MissionController* mission = MissionController::UnsafeInstance()) {
            rooms = std::max(rooms, mission->Map().CurrentRoomIndex + 1);
        }
    }
    fmt::print(stderr, "shots: {} pictures in {}\n", player.Pictures(), dir.string());
    return session.Finish("done", rooms);
}

void CutRecordShort(SettingsStore& store) {
    const std::string key(PlayerStateController::ProgressPlayerPrefKey);
    const std::string record = store.GetString(key);
    store.SetString(key, record.substr(0, record.size() / 2));
    store.Flush();
}

PlayReport ShotsAfterRestart(PlaySession& session, const std::filesystem::path& assets,
                             const std::filesystem::path& dir) {
    Application& application = session.App();
    Renderer& renderer = DrawPictures(application, assets);

    ShotPlayer player(session, renderer, dir);
    const int errorsBefore = Log::ErrorCount();
    application.Scenes().LoadSceneNow(SceneIndices::Preloader);
    const bool shown = player.WaitUntil([&player] { return player.Shown("Popups/CorruptedSave/Panel/Claim"); }, 30);
    if (!shown) {
        Log::Error("A record cut short did not lead to its popup");
        return session.Finish("stuck", 0);
    }
    // Reading the cut record logs the one error it was cut for; the popup shows that it was met and made
    // up for. Any other error still counts.
    if (Log::ErrorCount() == errorsBefore + 1) {
        Log::ResetCounts();
        Log::Warning("The record cut short was reported as unreadable, as it should be");
    }
    player.Seconds(0.8f);
    if (!player.Save("menus-corrupted-save")) {
        return session.Finish("done", 0);
    }
    player.Press("Popups/CorruptedSave/Panel/Claim");
    player.Seconds(1);
    if (player.Shown("Popups/CorruptedSave") || PlayerStateController::GetState().SaveWasCorrupted) {
        Log::Error("The corrupted record's popup stayed after its claim");
        return session.Finish("stuck", 0);
    }
    fmt::print(stderr, "shots: {} picture after the restart\n", player.Pictures());
    return session.Finish("done", 0);
}

}  // namespace rotfang::playtest
