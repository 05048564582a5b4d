/*
 * Runs a mission from its first room to its payout. InternalInit settles world, boss and map from
 * the stored choice or the player's record, and Start builds the first room. From then on a loop
 * turns: GenerateRoom builds a room, a routine or a special room's controller calls ClearRoom, the
 * opened door calls OnPlayerEnteredDoor, and MovePlayerToNextRoom builds the next room behind the
 * cover. Wins, losses and aborts meet in FinishMission, which acts once. The flags _isRoomCleared,
 * _isMovingRoom and _hasMissionEnded keep repeated events from running a step twice.
 */
#include "missions/mission_controller.hpp"

#include "combat/health/damageable.hpp"
#include "combat/units/player.hpp"
#include "combat/units/player_camera_controller.hpp"
#include "combat/units/survivor.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/catalogues/scene_indices.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/enum_names.hpp"
#include "engine/core/random.hpp"
#include "engine/core/run_long.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/static_merge.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/joystick.hpp"
#include "menus/loading_screen.hpp"
#include "mission_ui/cutscenes/boss_cutscene_controller.hpp"
#include "mission_ui/displays/room_banners.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/interface/player_joystick.hpp"
#include "mission_ui/pickers/pickers.hpp"
#include "missions/death/player_death_controller.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/loot/loot_container.hpp"
#include "missions/loot/loot_generation_controller.hpp"
#include "missions/mission_xp_controller.hpp"
#include "missions/objectives/mission_objective_tracker.hpp"
#include "missions/objectives/room_objective_controller.hpp"
#include "missions/rooms/preset_room_controller.hpp"
#include "missions/rooms/room_asset_pack.hpp"
#include "missions/rooms/room_enemy_spawning.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/special_rooms/angel_room_controller.hpp"
#include "missions/special_rooms/gun_store_controller.hpp"
#include "missions/special_rooms/survivor_room_controller.hpp"
#include "missions/survivors/survivors_mission_controller.hpp"
#include "services/analytics/game_signals.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/promises/promise_utils.hpp"
#include "toolkit/sound/sound_manager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace rotfang {

namespace {

// The choice made before the game scene loads, read by the controller of that scene. Values of 0
// or less mean that nothing was chosen, and InternalInit then turns to the player's record.
struct ChosenMission {
    int world = -1;
    int boss = -1;
    std::vector<Guid> survivorIds;
};

/// Long enough to last until the next room shields the player again.
constexpr float IndefiniteInvincibility = 10000;
// Seconds of game time that EndMission gives the last loot to reach the player.
constexpr float EndLootCollectTime = 4;
// Frames the new room runs with time moving while it is still hidden.
constexpr int FramesBeforeCoverLifts = 3;
/// The weapon offer is waited for as long as it takes.
constexpr float WeaponPickerWait = 2147483648.0f;

// A missing interface or picker counts as closed, so the wait at the door can't hang on a screen
// that doesn't exist.
bool IsWeaponPickerClosed() {
    const GameUiController* root = GameUiController::UnsafeInstance();
    const WeaponPickerScreen* picker = root != nullptr ? root->WeaponPicker() : nullptr;
    return picker == nullptr || !picker->IsOpen();
}

/// The room types whose enemies stand ready when the room is built; the others bring their own.
bool SpawnsEnemiesOnBuild(RoomType type) {
    return type == RoomType::Regular || type == RoomType::Boss || type == RoomType::Infestation ||
           type == RoomType::MegaZombies;
}

// A picked-up shell whose trail is still fading remains active and is therefore listed too.
// Callers that hand over items must check DidPickup first.
std::vector<AutoCollectedLootContainer*> ActiveAutoCollectedLoot() {
    std::vector<AutoCollectedLootContainer*> found;
    for (Scene* scene : Scenes().LoadedScenes()) {
        for (AutoCollectedLootContainer* container : scene->FindAll<AutoCollectedLootContainer>()) {
            if (container->GetSceneObject().ActiveInHierarchy() && !container->IsDestroyed()) {
                found.push_back(container);
            }
        }
    }
    return found;
}

/// What analytics learns of the mission running now, read fresh at each ask.
class MissionAnalyticsReport final : public MissionReportSource {
public:
    // Set by InternalInit and cleared by InternalOnDestroy. Report reads it without a null check,
    // so the source may be registered only while this is set.
    const MissionController* mission = nullptr;

    MissionReport Report() const override {
        MissionReport report;
        report.world = mission->WorldNumber();
        report.boss = mission->BossNumber();
        report.roomCount = mission->Map().RoomCount();
        report.roomIndex = mission->Map().CurrentRoomIndex;
        report.missionId = mission->MissionId().ToString();
        // The controllers from here on are optional; where one is absent, its fields keep their
        // defaults.
        if (const SurvivorsMissionController* survivors = SurvivorsMissionController::UnsafeInstance()) {
            report.survivorsTaken = static_cast<int>(survivors->Survivors().size());
        }
        if (const GameDifficultyController* difficulty = GameDifficultyController::UnsafeInstance()) {
            report.baseDifficulty = difficulty->BaselineDifficulty();
            report.roomDifficulties = difficulty->RoomDifficulties();
        }
        if (const PlayerDeathController* death = PlayerDeathController::UnsafeInstance()) {
            report.didRevive = death->DidRevive();
        }
        // Not const, because GetLootData adds a zero entry when no coins or gems have been booked
        // yet.
        if (LootGenerationController* loot = LootGenerationController::UnsafeInstance()) {
            report.coinsReward = loot->GetLootData(LootType::Resource, ResourceType::Coins).Amount;
            report.gemsReward = loot->GetLootData(LootType::Resource, ResourceType::Gems).Amount;
        }
        if (const RoomInstance* room = mission->CurrentRoomInstance()) {
            report.roomStar = room->CurrentDifficulty();
            report.roomType = std::string(EnumName(room->Data().type));
            report.roomId = room->GetSceneObject().Name();
        }
        if (Player* player = Player::Instance()) {
            if (const Damageable* health = player->GetComponent<Damageable>()) {
                report.player.HP = static_cast<int>(health->CurrentLife());
                report.player.MaxHP = static_cast<int>(health->StartingLife());
            }
            if (const BaseWeapon* weapon = player->EquippedWeapon()) {
                report.player.DPS = static_cast<int>(weapon->CalculateDps(true));
                if (const WeaponMetadata* metadata = weapon->Metadata()) {
                    report.weapon = WeaponAnalyticsData{
                        .Name = metadata->DisplayName(),
                        .Rarity = std::string(EnumName(metadata->Rarity())),
                        .Level = PlayerStateController::GetState().GetWeaponState(metadata->Id()).Xp().Level};
                }
            }
        }
        return report;
    }
};

// Hands over whole scenes; the caller looks up the components it wants in each.
void ForEachSceneComponent(const std::function<void(Scene&)>& action) {
    for (Scene* scene : Scenes().LoadedScenes()) {
        action(*scene);
    }
}

}  // namespace

MissionController::MissionController() = default;
MissionController::~MissionController() = default;

void MissionController::Describe(Fields<MissionController>& fields) {
    fields.Inherit<MonoSingleton<MissionController>>();
    fields.Add("roomStartLocalPositionZOffset", &MissionController::_roomStartLocalPositionZOffset);
}

void MissionController::ChooseMission(int world, int boss, std::vector<Guid> survivorIds) {
    // Replaces the whole earlier choice, survivors included.
    RunLong<ChosenMission>() = {world, boss, std::move(survivorIds)};
}

void MissionController::StartNewMission(int world, int boss, std::vector<Guid> survivorIds) {
    // The choice must be stored before the load, since the new scene's controller reads it in
    // InternalInit.
    ChooseMission(world, boss, std::move(survivorIds));
    Scenes().LoadScene(SceneIndices::Game);
}

Event<int, bool, bool>& MissionController::StaticMissionEnded() {
    return GameSignals::MissionEnded();
}

// True when both world and boss match the player's next unbeaten fight, so a replay of an older
// world with the same boss number doesn't count.
bool MissionController::IsCurrentBoss() const {
    const PlayerState& state = PlayerStateController::GetState();
    return _worldNumber == state.CurrentWorld && _bossNumber == state.CurrentBoss();
}

void MissionController::InternalInit() {
    const ChosenMission& chosen = RunLong<ChosenMission>();
    // A chosen world is taken as it is, while one from the record is held within the existing
    // worlds. The inner max keeps the upper bound at 1 or more even with no worlds, as clamp needs
    // its bounds in order.
    _worldNumber = chosen.world > 0 ? chosen.world
                                    : std::clamp(PlayerStateController::GetState().CurrentWorld, 1,
                                                 std::max(WorldController::GetWorldAmount(), 1));
    // The map accepts bosses 1 to 3 and throws for others; a record that stands at boss 4 is
    // brought back to 3.
    _bossNumber = chosen.boss > 0 ? chosen.boss : std::clamp(PlayerStateController::GetState().CurrentBoss(), 1, 3);
    _missionId = Guid::New(SharedRandom());
    _map = std::make_unique<MissionMapProvider>(_bossNumber, SharedRandom());
    MissionAnalyticsReport& report = RunLong<MissionAnalyticsReport>();
    // The report object outlives this controller, so it is pointed at the new mission before it is
    // registered.
    report.mission = this;
    GameSignals::SetMission(&report);
}

void MissionController::InternalOnDestroy() {
    // If a newer controller has already taken over the report, its registration must stay.
    if (MissionAnalyticsReport& report = RunLong<MissionAnalyticsReport>(); report.mission == this) {
        report.mission = nullptr;
        GameSignals::SetMission(nullptr);
    }
    _missionObjectiveTracker.reset();
}

void MissionController::Start() {
    // The cover goes up without animation, so the building of the first room isn't seen.
    FadeCover(true, false, true);
    const WorldMetadata* world = WorldController::GetWorldMetadata(_worldNumber);
    SoundManager* sound = SoundManager::Instance();
    if (world != nullptr && sound != nullptr) {
        sound->UseMusicLoops(world->MusicLoops());
    }
    GenerateRoom(_map->GetCurrentRoom());
    GameUiController* root = GameUiController::Instance();
    if (RoomInstance* first = CurrentRoomInstance(); root != nullptr && first != nullptr) {
        root->DisplayStartText(*first);
    }

    std::vector<Guid>& survivorIds = RunLong<ChosenMission>().survivorIds;
    if (SurvivorsMissionController* survivors = SurvivorsMissionController::Instance()) {
        survivors->SpawnSurvivors(survivorIds);
        // GenerateRoom ran before the survivors existed, so they need placing once more here.
        PlaceSurvivors();
    }
    // The chosen world and boss stay stored, but the survivors are spent: another mission started
    // from the same choice won't bring them again.
    survivorIds.clear();

    if (IsCurrentBoss()) {
        // Counted at the start, so lost and aborted attempts are included.
        PlayerStateController::GetState().CurrentBossAttemptAmount += 1;
    }
    if (PlayerDeathController* death = PlayerDeathController::Instance()) {
        death->PlayerPermaDead.Add(this, &MissionController::OnPlayerPermaDead);
    }
    RoomObjectiveController* objectives = RoomObjectiveController::Instance();
    if (objectives != nullptr) {
        // Camera and enemy controller are looked up when the event comes, not when it is
        // subscribed. The position is that of the latest recorded death.
        objectives->RoomObjectiveCleared.Add(this, [] {
            PlayerCameraController* camera = PlayerCameraController::Instance();
            const RoomEnemyController* enemies = RoomEnemyController::Instance();
            if (camera != nullptr && enemies != nullptr) {
                camera->OnRoomObjectiveCleared(enemies->LastEnemyDiedPosition);
            }
        });
    }
    // Made after the first room stands and before MissionStarted, so listeners to that event find
    // the tracker in place.
    _missionObjectiveTracker = std::make_unique<MissionObjectiveTracker>(*this);
    _missionObjectiveTracker->MissionComplete.Add(this, &MissionController::OnMissionComplete);
    SafeInvoke(MissionStarted);
    FadeCover(false, true, false);
}

// Replaces the current room with the given one. The order matters: the old room goes, the new one
// is bound and announced, people and enemies are placed, physics settles, and after that the
// finished room is announced and the watch for its clearing begins.
void MissionController::GenerateRoom(const RoomData& room) {
    // Ends the old room's wait for loot, which could otherwise clear the new room.
    StopAllRoutines();
    if (_currentRoom) {
        // The old room has to be gone at once, so that the physics steps and scene-wide searches
        // below don't meet its objects.
        DestroyImmediate(_currentRoom->GetSceneObject());
    }
    _isRoomCleared = false;

    const RoomAssetPack* pack = RoomAssetPack::LoadWorldAssetPack(_worldNumber);
    PresetRoomController* rooms = PresetRoomController::Instance();
    if (pack == nullptr || rooms == nullptr) {
        throw std::runtime_error(fmt::format("World {} can't build rooms: it needs an asset pack and a {}",
                                             _worldNumber, "PresetRoomController"));
    }
    RoomInstance& made = rooms->SpawnRoom(room.type, *pack);
    made.GetTransform().SetPosition(Vec3{0});
    made.Bind(room, *pack, false);
    // Set before the event, so listeners that ask for the current room get the new one.
    _currentRoom = made;
    SafeInvoke(_newRoomGenerated, made);

    // The player and survivors stand at the entrance before enemies appear and physics settles, so
    // the settling steps already reckon with them.
    PlacePlayer(made);
    PlaceSurvivors();
    if (SpawnsEnemiesOnBuild(room.type)) {
        RoomEnemySpawning::SpawnEnemies(made);
    }

    if (Physics::Exists()) {
        ForEachSceneComponent([](Scene& scene) {
            for (Rigidbody* body : scene.FindAll<Rigidbody>()) {
                // Discrete detection lets a fast body pass through a thin wall between two steps.
                // Bodies that already use another mode and kinematic ones are left alone.
                if (!body->IsKinematic() && body->DetectionMode() == CollisionDetectionMode::Discrete) {
                    body->SetDetectionMode(CollisionDetectionMode::Continuous);
                }
            }
        });
        // Automatic stepping is off while the steps are driven by hand, and comes back right
        // after, so the room settles within this call.
        Physics::SetAutoSimulation(false);
        for (int step = 0; step < SettleSteps; ++step) {
            Physics::Simulate(Time::FixedDeltaTime);
        }
        Physics::SetAutoSimulation(true);
    }
    // Walls, hedges and blocking props never move once the room has settled: each look draws in one call.
    MergeStaticBatches(made.GetSceneObject());
    SafeInvoke(_newRoomFullyGenerated, made);
    // Comes after the room is built, since the controllers it looks for may come with the room.
    ListenToSpecialRoom();

    // Objectives wait for the last death from here on; a room that stands empty now (its clusters found
    // no ground, or it has none) would wait for ever.
    RoomEnemyController* enemies = RoomEnemyController::Instance();
    if (SpawnsEnemiesOnBuild(room.type) && enemies != nullptr && enemies->LiveEnemies().empty()) {
        SafeInvoke(enemies->AllEnemiesKilled);
    }

    // The Start room has nothing to clear and opens at once. The others are watched by a routine,
    // which has to start after the StopAllRoutines at the top.
    if (room.type != RoomType::Start) {
        StartRoutine(WaitForLootCollectToOpenDoors());
    } else {
        ClearRoom();
    }
}

void MissionController::ListenToSpecialRoom() {
    // A room without a fight is done when its own controller says so; only the first found counts.
    GunStoreController* store = GunStoreController::Instance();
    SurvivorRoomController* survivor = SurvivorRoomController::Instance();
    AngelRoomController* angel = AngelRoomController::Instance();
    // The loot routine watches these rooms too. Whichever calls ClearRoom first opens the doors,
    // and the later call returns early.
    if (store != nullptr && !store->IsFinished()) {
        store->Finished.Add(this, &MissionController::ClearRoom);
    } else if (survivor != nullptr && !survivor->IsFinished()) {
        survivor->Finished.Add(this, &MissionController::ClearRoom);
    } else if (angel != nullptr && !angel->IsFinished()) {
        angel->Finished.Add(this, &MissionController::ClearRoom);
    }
}

void MissionController::PlacePlayer(RoomInstance& room) {
    Player* player = Player::Instance();
    if (player == nullptr) {
        return;
    }
    const Bounds& bounds = room.GetBounds();
    // The entry lies on the room's low-z side, moved inwards by the offset. In a room 20 deep
    // centred on z = 0, an offset of 2 gives z = -(10 - 2) = -8.
    const Vec3 entry = room.GetTransform().Position() + bounds.center -
                       Vec3{0, 0, 1} * (bounds.Size().z * 0.5f - _roomStartLocalPositionZOffset);
    player->GetTransform().SetPosition(entry);
    if (auto* body = player->GetSceneObject().GetComponent<Rigidbody>()) {
        // The body is moved along with the transform and stopped, so the speed from the last room
        // doesn't carry the player on.
        body->SetPosition(entry);
        body->SetVelocity(Vec3{0});
    }
    player->SetBusy(0.25f);
    if (PlayerCameraController* camera = PlayerCameraController::Instance()) {
        // The camera learns the new bounds before it snaps, so it doesn't settle by those of the
        // old room.
        camera->OnNewRoomGenerated(room.GetTransform().Position(), bounds);
        camera->SnapToPlayer();
    }
}

void MissionController::PlaceSurvivors() {
    const Player* player = Player::Instance();
    const SurvivorsMissionController* survivors = SurvivorsMissionController::Instance();
    if (player == nullptr || survivors == nullptr) {
        return;
    }
    const Vec3 beside = player->GetTransform().Position() + Vec3{1.5f, 0, 0};
    for (Survivor* survivor : survivors->Survivors()) {
        // Survivors that follow nobody keep their place; the others are set 1.5 units to the
        // player's side.
        if (survivor->Following() == nullptr) {
            continue;
        }
        survivor->GetTransform().SetPosition(beside);
        if (auto* body = survivor->GetSceneObject().GetComponent<Rigidbody>()) {
            body->SetPosition(beside);
            body->SetVelocity(Vec3{0});
        }
    }
}

Routine MissionController::WaitForLootCollectToOpenDoors() {
    int emptyPolls = 0;
    co_yield Seconds{0.5f};
    while (true) {
        const RoomObjectiveController* objectives = RoomObjectiveController::Instance();
        if (objectives == nullptr || !objectives->IsObjectiveClear()) {
            // The count starts again whenever the objective isn't clear.
            emptyPolls = 0;
        } else {
            const std::vector<AutoCollectedLootContainer*> loot = ActiveAutoCollectedLoot();
            for (AutoCollectedLootContainer* container : loot) {
                // Repeating this at each poll does no harm, as a container already on its way
                // ignores the call.
                container->ForceCollect();
            }
            // Two looks without loot are needed, so a drop that appears just after the first still
            // holds the doors shut. If the objective is clear and the floor empty from the start,
            // the looks come at about 0.5 and 0.6 seconds.
            if (loot.empty() && ++emptyPolls >= 2) {
                ClearRoom();
                co_return;
            }
        }
        co_yield Seconds{0.1f};
    }
}

// Can be called from several places for one room; the first call counts, and later ones return at
// the flag.
void MissionController::ClearRoom() {
    RoomInstance* room = _currentRoom.Get();
    if (_isRoomCleared || room == nullptr) {
        return;
    }
    if (IsStarRoom(room->Data().type)) {
        if (LootGenerationController* loot = LootGenerationController::Instance()) {
            // The chest drops before the doors open, at the room's centre and of the room's tier.
            loot->SpawnChestLoot(room->Difficulty(), room->CenterContainer().GetTransform().Position());
        }
    }
    // Raised before the event, so a listener that calls ClearRoom again changes nothing.
    _isRoomCleared = true;
    SafeInvoke(_roomCleared);

    room->OpenDoors();
    // Removing before adding leaves exactly one subscription.
    room->PlayerEnteredDoor.Remove(this, &MissionController::OnPlayerEnteredDoor);
    room->PlayerEnteredDoor.Add(this, &MissionController::OnPlayerEnteredDoor);
    if (Player* player = Player::Instance()) {
        // The fight is over, so nothing should kill the player on the way to the door.
        player->SetInvincible(IndefiniteInvincibility);
    }
}

void MissionController::OnPlayerEnteredDoor() {
    // The door may report the player more than once; while a move is under way or after the
    // mission's end it is ignored.
    if (_hasMissionEnded || _isMovingRoom) {
        return;
    }
    const RoomEnemyController* enemies = RoomEnemyController::Instance();
    if (enemies != nullptr && !enemies->LiveEnemies().empty()) {
        Log::Warning("{}", LeftWithEnemiesWarning);
    }
    Player* player = Player::Instance();
    for (AutoCollectedLootContainer* container : ActiveAutoCollectedLoot()) {
        // A shell that is still fading has already given its item, and a second PickUp would count
        // it twice.
        if (container->DidPickup()) {
            continue;
        }
        if (player != nullptr && container->CarriedItem() != nullptr) {
            // Loot left on the floor is handed over directly, without its flight, because the room
            // is about to be replaced.
            player->PickUp(*container->CarriedItem());
        }
        container->PickedUp();
    }

    const RoomData& data = _currentRoom->Data();
    if (data.upDoorType == RoomData::DoorType::Exit) {
        // The exit leads to no further room, so the map isn't moved on and the listeners take
        // over.
        SafeInvoke(_playerEnteredExitDoor);
        return;
    }
    // Set before the waits below, so a second touch of the door can't start another move.
    _isMovingRoom = true;
    MissionXpController* xp = MissionXpController::Instance();
    Promise<> ability = xp != nullptr ? xp->TryGiveAbility(data.type) : Promise<>::Resolved();
    // Never from inside the door's own trigger call: the room it belongs to is about to go. A weapon
    // offer still on screen is answered before the room changes under it.
    ability.Then(this, [this] { return PromiseUtils::WaitForCondition(*this, IsWeaponPickerClosed, WeaponPickerWait); })
        .Then(this, [] { return PromiseUtils::WaitForEndOfFrame(1); })
        .Then(this, [this] {
            // Raised before the map advances, so listeners still see the room being left as the
            // current one.
            SafeInvoke(_playerEnteredDoor);
            MovePlayerToNextRoom();
        });
}

void MissionController::MovePlayerToNextRoom() {
    // The map advances first, so a rise in difficulty is announced before the next room is built.
    _map->ProgressRoomIndex();
    if (Player* player = Player::Instance()) {
        player->SetInvincible(IndefiniteInvincibility);
    }
    SetJoystickEnabled(false);
    // Time stands still while the cover comes down, which is why the fades here ignore the time
    // scale.
    GameTime().SetTimeScale(0);

    // Remembered so that the step after the fade can tell a game running without an interface from
    // one whose interface was torn down meanwhile.
    const bool hadInterface = GameUiController::UnsafeInstance() != nullptr;
    FadeCover(true, true, true)
        .Then(this,
              [this, hadInterface] {
                  // A cover torn down with the scene settles its fade: no room is built for a closing scene.
                  if (hadInterface && GameUiController::UnsafeInstance() == nullptr) {
                      // This promise is left unsettled, so the steps chained after it don't run.
                      return Promise<>();
                  }
                  ForEachSceneComponent([](Scene& scene) {
                      for (ParticleSystem* particles : scene.FindAll<ParticleSystem>()) {
                          // Effects still in the air are cleared with their particles, so none
                          // hang in the new room.
                          particles->Stop(true, ParticleStopBehaviour::StopEmittingAndClear);
                      }
                  });
                  GenerateRoom(_map->GetCurrentRoom());
                  // Time runs for a few frames behind the cover, so the new room can get through
                  // its first updates unseen.
                  GameTime().SetTimeScale(1);
                  return PromiseUtils::WaitForEndOfFrame(FramesBeforeCoverLifts);
              })
        .Then(this, [this] {
            // Frozen again for the reveal, so nothing moves before the player has control.
            GameTime().SetTimeScale(0);
            BossCutsceneController* cutscenes = BossCutsceneController::UnsafeInstance();
            // Asked for before the cover lifts, so the screen doesn't open on the plain room
            // first.
            std::optional<Promise<>> cutscene =
                cutscenes != nullptr && _currentRoom ? cutscenes->TryStartCutscene(*_currentRoom) : std::nullopt;
            FadeCover(false, true, true).Then(this, [this, cutscene] {
                // Cleared once the cover is gone; from here the new room's door is heard again.
                _isMovingRoom = false;
                const RoomType type = _currentRoom ? _currentRoom->Data().type : RoomType::Regular;
                StarRoomUi* banner = StarRoomUi::UnsafeInstance();
                if (cutscene) {
                    // A cutscene needs time to run, but the joystick stays off until ResumeGame. A
                    // banner, by contrast, is shown with time still stopped.
                    GameTime().SetTimeScale(1);
                    cutscene->Then(this, [this] { ResumeGame(); });
                } else if ((type == RoomType::Boss || IsStarRoom(type)) && banner != nullptr) {
                    banner->Display(type == RoomType::Boss).Then(this, [this] { ResumeGame(); });
                } else {
                    ResumeGame();
                }
            });
        });
}

Promise<> MissionController::FadeCover(bool isFadeIn, bool animate, bool ignoreTimeScale) {
    GameUiController* root = GameUiController::UnsafeInstance();
    LoadingScreen* cover = root != nullptr ? root->GetLoadingScreen() : nullptr;
    if (cover == nullptr) {
        // With no cover there is nothing to wait for, and a settled promise lets the caller's
        // chain go on.
        return Promise<>::Resolved();
    }
    return cover->Fade(isFadeIn, animate, ignoreTimeScale);
}

// Gives control back after a room change. The player is busy for 0.3 seconds and shielded for one,
// so there is a short while to move before hits count.
void MissionController::ResumeGame() {
    SetJoystickEnabled(true);
    GameTime().SetTimeScale(1);
    if (Player* player = Player::Instance()) {
        player->SetBusy(0.3f);
        player->SetInvincible(1.0f);
    }
}

void MissionController::SetJoystickEnabled(bool enabled) {
    const PlayerJoystick* stick = PlayerJoystick::Instance();
    if (Joystick* joystick = stick != nullptr ? stick->GetJoystick() : nullptr) {
        joystick->SetEnabled(enabled);
    }
}

void MissionController::OnMissionComplete() {
    _isMissionComplete = true;
    StartRoutine(EndMission(true));
}

void MissionController::OnPlayerPermaDead() {
    // A win and a death may both start this ending; the first to reach FinishMission sets the
    // result.
    StartRoutine(EndMission(false));
}

// Draws in the loot left on the floor before finishing, because FinishMission pays out what the
// ledger holds at that moment. The wait ends as soon as no loot is active, or at the deadline.
Routine MissionController::EndMission(bool didWin) {
    const double deadline = GameTime().GameTime() + EndLootCollectTime;
    while (GameTime().GameTime() < deadline) {
        const std::vector<AutoCollectedLootContainer*> loot = ActiveAutoCollectedLoot();
        if (loot.empty()) {
            break;
        }
        for (AutoCollectedLootContainer* container : loot) {
            container->ForceCollect();
        }
        co_yield Seconds{0.1f};
    }
    if (Player* player = Player::Instance()) {
        player->SetInvincible(IndefiniteInvincibility);
    }
    if (!_hasMissionEnded) {
        // Must come before FinishMission, whose payout saves the record. An abort doesn't pass
        // here, so it leaves the flag as it was.
        PlayerStateController::GetState().IsNewPlayer = false;
    }
    FinishMission(didWin, false);
}

void MissionController::AbortMission() {
    if (_hasMissionEnded) {
        return;
    }
    // Stops an ending already under way, so its result can't come in after the abort.
    StopAllRoutines();
    // The mission is finished before the menu loads, while this scene's loot controller is still
    // there to pay.
    FinishMission(false, true);
    if (SceneIndices::Main < Scenes().BuildCount()) {
        Scenes().LoadScene(SceneIndices::Main);
    } else {
        Log::Error("There is no menu scene to return to after an abort");
    }
}

void MissionController::FinishMission(bool didWin, bool didAbort) {
    if (_hasMissionEnded) {
        return;
    }
    // Set before the events, so a listener that ends or aborts the mission in turn finds it
    // already ended.
    _hasMissionEnded = true;
    SafeInvoke(MissionEnded, didWin, didAbort);
    SafeInvoke(StaticMissionEnded(), _worldNumber, didWin, didAbort);
    if (LootGenerationController* loot = LootGenerationController::Instance()) {
        // Paid after the events, so whatever a listener books while handling them is still
        // included.
        loot->GivePlayerLoot();
    }
}

// Kills the remaining enemies, clears the room and moves on without waiting for the door; with
// isBoss it skips ahead to the boss room.
void MissionController::ForceClearAndMoveRoom(bool isBoss) {
    StopAllRoutines();
    if (RoomEnemyController* enemies = RoomEnemyController::Instance()) {
        while (!enemies->LiveEnemies().empty()) {
            // The front is fetched anew each time because a death takes its enemy out of the list.
            // Enemies registered by a death are met by the same loop.
            Enemy* first = enemies->LiveEnemies().front().Get();
            Damageable* health = first != nullptr ? first->GetDamageable() : nullptr;
            if (health == nullptr || !health->IsAlive()) {
                break;  // an entry that no death will take out
            }
            health->Kill();
        }
    }
    ClearRoom();
    if (isBoss) {
        // Stops one room short, as MovePlayerToNextRoom takes the last step. On a road of 12 rooms
        // the index moves up to 10, and the boss room at 11 is built next. Tiers passed on the way
        // still raise their events.
        while (_map->RemainingRooms() > 1) {
            _map->ProgressRoomIndex();
        }
    }
    MovePlayerToNextRoom();
}

}  // namespace rotfang
