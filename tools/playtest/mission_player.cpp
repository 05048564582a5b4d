#include "tools/playtest/mission_player.hpp"

#include "combat/bullets/bullet_job_controller.hpp"
#include "combat/bullets/simulated_physics_projectile.hpp"
#include "combat/health/damageable.hpp"
#include "combat/pickups/items.hpp"
#include "combat/traps/damage_trigger.hpp"
#include "combat/units/layers.hpp"
#include "combat/units/navigation_grid.hpp"
#include "combat/units/player.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "data/catalogues/pickable.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/floor_sprite.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/rect_transform.hpp"
#include "menus/loading_screen.hpp"
#include "mission_ui/cutscenes/boss_cutscene_controller.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/displays/room_banners.hpp"
#include "mission_ui/game_fx/base_game_effect.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/interface/player_joystick.hpp"
#include "mission_ui/pickers/picker_button.hpp"
#include "mission_ui/pickers/picker_screen.hpp"
#include "mission_ui/pickers/pickers.hpp"
#include "mission_ui/screens/pause_screen.hpp"
#include "mission_ui/screens/revival_screen.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/loot/loot_container.hpp"
#include "missions/mission_controller.hpp"
#include "missions/objectives/room_objective_controller.hpp"
#include "missions/rooms/door.hpp"
#include "missions/rooms/room_instance.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace rotfang::playtest {

namespace {

/// How far ahead a shot in the air is watched, in seconds of its flight.
constexpr float ShotLookAhead = 1.2f;
/// The player's body and a little room to spare, for shots passing by.
constexpr float BodyClearance = 1.1f;
/// Closer than this an enemy's bite or swing reaches; the player backs off.
constexpr float TooClose = 3.2f;
/// A body moving this fast towards the player is charging or leaping.
constexpr float ChargeSpeed = 7;
/// Room to keep from a warning ring or a trap's reach.
constexpr float RingClearance = 1.2f;
constexpr float TrapClearance = 1.0f;
/// A stop lets about half a cooldown pass before the first shot; stand at least this long.
constexpr float StandAfterStop = 0.6f;
/// Pushing this many frames without getting this far means pinned; then stand this long and fight.
constexpr int PinnedFrames = 30;
constexpr float PinnedDistance = 0.5f;
constexpr float PinnedStand = 1.5f;
/// Degrees turned from the way out of a warning ring when that way is blocked.
constexpr float RingSlipTurn = 90;
/// Fighting this long without hurting anything means the spot is wrong: walk at the enemy for a while.
constexpr int FutileFrames = 6 * 60;
constexpr int HuntFrames = 2 * 60;
/// Backing off this long without hurting anything means running from a chaser for ever: stand and shoot
/// it, stepping only out of shots and blasts, until a shot tells.
constexpr int StandGroundFrames = 3 * 60;
/// Closer than this to a side of the room, a player whose shots hurt nothing steps out towards the middle
/// first: the gun may be poking into the wall, and enemies queue along it out of reach.
constexpr float WallMargin = 2.0f;
/// A waypoint this near counts as reached.
constexpr float WaypointReached = 0.6f;
/// Play that moves nothing on for this long (no enemy hurt, come or gone, no life lost, no room cleared or
/// left) can't end: neither the player nor the enemies are getting anywhere. A long fight that wears an
/// enemy down is not stuck, however long it takes.
constexpr double StallLimit = 120;
/// How long the pause screen is given to open after the tap.
constexpr int PauseOpenFrames = 30;
/// Taps on the pause button before giving up on it.
constexpr int PauseTapLimit = 5;
/// Frames of a minute; a game whose clock stands this long, with nothing to press, waits for ever.
constexpr int StillFrameLimit = 3600;
/// The middle of the portrait screen, in points.
constexpr Vec2 ScreenMiddle{270, 480};
/// Frames to wait after tapping away a screen, for it to fade.
constexpr int ScreenTapFrames = 10;
/// Frames a boss's entrance is watched before it is skipped.
constexpr int CutsceneWatchFrames = 5 * 60;
/// Frames between two looks at what changes slowly (a tenth of a second).
constexpr int LookEvery = 6;
/// Frames a walk is followed before it is planned again.
constexpr int ReplanEvery = 15;

Vec2 Ground(Vec3 v) {
    return {v.x, v.z};
}

Vec3 World(Vec2 v) {
    return {v.x, 0, v.y};
}

Vec2 Normalised(Vec2 v) {
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : Vec2(0);
}

Vec2 Rotated(Vec2 v, float degrees) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 ElementCentre(const SceneObject* element) {
    const RectTransform* rect = element != nullptr ? element->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) {
        return Vec2(-1);
    }
    const Rect area = rect->CanvasRect();
    return {area.x + area.width / 2, area.y + area.height / 2};
}

std::vector<Enemy*> LiveEnemies() {
    std::vector<Enemy*> live;
    if (const RoomEnemyController* enemies = RoomEnemyController::Instance()) {
        for (const Ref<Enemy>& enemy : enemies->LiveEnemies()) {
            const Damageable* health = enemy ? enemy->GetDamageable() : nullptr;
            if (health != nullptr && health->IsAlive()) {
                live.push_back(enemy.Get());
            }
        }
    }
    return live;
}

/// The levels an offered gun was upgraded, as its card shows them; 0 for a gun never upgraded and for
/// anything else.
int OfferedUpgrades(const IPickable* offer) {
    const auto* weapon = dynamic_cast<const WeaponMetadata*>(offer);
    return weapon != nullptr
               ? std::max(PlayerStateController::GetState().GetWeaponState(weapon->Id()).Xp().Level - 1, 0)
               : 0;
}

/// A picker's choice, once every reel has stopped: the gun upgraded most, as a player who has been
/// upgrading it takes it, else the leftmost, as a thumb coming from the stick would.
const SceneObject* ChoiceToTap(const BasePickerScreen& picker) {
    if (!picker.IsOpen() || !picker.IsShowing() || picker.AnyReelSpinning()) {
        return nullptr;
    }
    const BasePickerButton* best = nullptr;
    for (const Ref<BasePickerButton>& button : picker.Buttons()) {
        if (!button || !button->GetSceneObject().ActiveInHierarchy() || !button->CanClick() ||
            button->BoundData() == nullptr) {
            continue;
        }
        if (best == nullptr || OfferedUpgrades(button->BoundData()) > OfferedUpgrades(best->BoundData())) {
            best = button.Get();
        }
    }
    return best != nullptr ? &best->GetSceneObject() : nullptr;
}

/// The point of an enemy's body nearest the player, on the ground: the middle of an upright body, and on a
/// body that lies along its length (a hound, nose to tail) the nearest point of the line it lies along, so
/// that its fangs are kept off as a walker's middle is.
Vec2 NearestBodyPoint(Enemy& enemy, Vec2 me) {
    const Transform& transform = enemy.GetTransform();
    const CapsuleCollider* capsule = enemy.GetCollider();
    if (capsule == nullptr || capsule->Direction() == 1) {
        return Ground(transform.Position());
    }
    Vec3 axis{0};
    axis[capsule->Direction()] = std::max(0.0f, capsule->Height() * 0.5f - capsule->Radius());
    const Vec2 front = Ground(transform.TransformPoint(capsule->Center() + axis));
    const Vec2 back = Ground(transform.TransformPoint(capsule->Center() - axis));
    const Vec2 along = front - back;
    const float length2 = glm::dot(along, along);
    const float t = length2 > 1e-6f ? std::clamp(glm::dot(me - back, along) / length2, 0.0f, 1.0f) : 0.5f;
    return back + along * t;
}

const BossRoomController* BossRoom() {
    const RoomObjectiveController* objectives = RoomObjectiveController::Instance();
    if (objectives == nullptr) {
        return nullptr;
    }
    for (const Ref<BaseRoomObjectiveController>& controller : objectives->Controllers()) {
        if (const auto* boss = dynamic_cast<const BossRoomController*>(controller.Get())) {
            return boss;
        }
    }
    return nullptr;
}

}  // namespace

MissionPlayer::MissionPlayer(PlaySession& session, Options options)
    : _session(session), _options(options), _thumb(session.GetInput()) {}

void MissionPlayer::LookAround() {
    Scene* scene = Scenes().ActiveScene();
    if (scene == nullptr) {
        return;
    }
    if (!_interface) {
        const std::vector<GameUiController*> found = scene->FindAll<GameUiController>();
        if (!found.empty()) {
            _interface = *found.front();
        }
    }
    if (!_grid) {
        const std::vector<NavigationGrid*> found = scene->FindAll<NavigationGrid>();
        if (!found.empty()) {
            _grid = *found.front();
        }
    }
    if (!_chestFound) {
        const std::vector<ChestFoundDisplay*> found = scene->FindAll<ChestFoundDisplay>();
        if (!found.empty()) {
            _chestFound = *found.front();
        }
    }
    if (!_cutscene) {
        const std::vector<BossCutsceneController*> found = scene->FindAll<BossCutsceneController>();
        if (!found.empty()) {
            _cutscene = *found.front();
        }
    }
    if (!_banner) {
        const std::vector<StarRoomUi*> found = scene->FindAll<StarRoomUi>();
        if (!found.empty()) {
            _banner = *found.front();
        }
    }
    _rings.clear();
    for (BaseGameEffect* effect : scene->FindAll<BaseGameEffect>()) {
        if (effect->GetSceneObject().ActiveInHierarchy() &&
            effect->GetSceneObject().Name().find("Warning") != std::string::npos) {
            _rings.emplace_back(*effect);
        }
    }
    // A leap's landing is marked by a plain ring on the floor, drawn at the size of the blow to come.
    _floorRings.clear();
    for (FloorSprite* sprite : scene->FindAll<FloorSprite>()) {
        const SceneObject& marker = sprite->GetSceneObject();
        if (sprite->Shape() == FloorShape::Ring && marker.ActiveInHierarchy() &&
            marker.Name().find("Warning") != std::string::npos && marker.GetComponent<BaseGameEffect>() == nullptr) {
            _floorRings.emplace_back(*sprite);
        }
    }
    // Traps hurt whether or not they are biting right now; a person gives them a wide berth.
    _traps.clear();
    for (const DamageTrigger* trap : scene->FindAll<DamageTrigger>()) {
        const Collider* area = trap->GetSceneObject().GetComponent<Collider>();
        if (area != nullptr && trap->GetSceneObject().ActiveInHierarchy()) {
            const Bounds bounds = area->GetBounds();
            _traps.emplace_back(Ground(bounds.Min()) - Vec2(TrapClearance), Ground(bounds.Max()) + Vec2(TrapClearance));
        }
    }
}

void MissionPlayer::Step() {
    if (_frame++ % LookEvery == 0) {
        LookAround();
    }
    CheckProgress();
    if (!_stuck.empty()) {
        return;
    }
    if (AnswerScreens() || TryAbort()) {
        return;
    }
    const Vec2 direction = ChooseDirection();
    if (glm::length(direction) < 1e-3f) {
        _pushing = false;
    }
    Hold(direction);
    _session.Frames(1);
}

bool MissionPlayer::AnswerEndScreens() {
    LookAround();
    return AnswerScreens();
}

void MissionPlayer::CheckProgress() {
    const MissionController* mission = MissionController::Instance();
    if (mission == nullptr || mission->HasMissionEnded()) {
        return;
    }
    const double now = _session.App().GetTime().GameTime();
    if (now > _lastGameTime) {
        _lastGameTime = now;
        _stillFrames = 0;
    } else if (++_stillFrames > StillFrameLimit) {
        std::string shown;
        const Scene* scene = _session.App().Scenes().ActiveScene();
        if (const SceneObject* hud = scene != nullptr ? scene->Find("Interface/Hud") : nullptr) {
            for (const auto& child : hud->Children()) {
                if (child->ActiveSelf()) {
                    shown += (shown.empty() ? "" : ", ") + child->Name();
                }
            }
        }
        const AbilityPickerScreen* picker = _interface ? _interface->AbilityPicker() : nullptr;
        _stuck =
            fmt::format("the game has stood still for {} frames in room {}, under {} (ability picker {}{}, \"{}\")",
                        StillFrameLimit, _roomIndex + 1, shown.empty() ? "nothing" : shown,
                        picker != nullptr && picker->IsOpen() ? "open" : "closed",
                        picker != nullptr && picker->AnyReelSpinning() ? ", spinning" : "",
                        picker != nullptr ? picker->Title() : "");
        return;
    }
    if (mission->Map().CurrentRoomIndex != _roomIndex) {
        _roomIndex = mission->Map().CurrentRoomIndex;
        _roomStarted = now;
        _lastProgress = now;

        _pathFrame = -ReplanEvery;
    }
    // The map moves on as the cover comes down, and the room is built under it a moment later.
    if (RoomInstance* room = mission->CurrentRoomInstance(); room != nullptr && room != _room.Get()) {
        _room = *room;
        Log::Info("mission: room {} is {} at {:.1f} s", _roomIndex + 1, room->GetSceneObject().Name(), now);
    }
    WatchBossRoom();
    if (_frame % LookEvery == 0 && MovedOn(*mission)) {
        _lastProgress = now;
    }
    if (now - _lastProgress > StallLimit) {
        const RoomInstance* room = mission->CurrentRoomInstance();
        Player* player = Player::Instance();
        const Vec3 at = player != nullptr ? player->GetTransform().Position() : Vec3(0);
        _stuck = fmt::format(
            "nothing moved on for {:.0f} s of play in room {} ({}), {:.0f} s after it began{}; {} enemies live, "
            "the player stands at ({:.1f}, {:.1f}) and the time scale is {}",
            StallLimit, _roomIndex + 1, room != nullptr ? room->GetSceneObject().Name() : "none", now - _roomStarted,
            mission->IsRoomCleared() ? " and after it was cleared" : "", LiveEnemies().size(), at.x, at.z,
            _session.App().GetTime().TimeScale());
        const BaseWeapon* weapon = player != nullptr ? player->EquippedWeapon() : nullptr;
        const PlayerJoystick* stick = PlayerJoystick::Instance();
        const Joystick* joystick = stick != nullptr ? stick->GetJoystick() : nullptr;
        _stuck += fmt::format("; holding {}, {}; the stick is {}",
                              weapon != nullptr ? weapon->GetSceneObject().Name() : "nothing",
                              HasShot() ? "with a shot" : "without a shot",
                              joystick == nullptr                                                       ? "missing"
                              : !joystick->Enabled() || !joystick->GetSceneObject().ActiveInHierarchy() ? "off"
                              : joystick->IsHeld()                                                      ? "held"
                                                                                                        : "free");
        if (player != nullptr) {
            _stuck += fmt::format("; life {:.1f}{}, target {}", player->GetDamageable()->CurrentLife(),
                                  player->IsInvincible() ? " invincible" : "",
                                  player->Target() != nullptr ? player->Target()->GetSceneObject().Name() : "none");
        }
        if (player != nullptr && player->BusyTime() > 0) {
            _stuck += fmt::format(", and the player is busy for {:.1f} s", player->BusyTime());
        }
        for (Enemy* enemy : LiveEnemies()) {
            const Vec3 there = enemy->GetTransform().Position();
            _stuck += fmt::format("; {} at ({:.1f}, {:.1f}, {:.1f}) with {:.1f}{}{}", enemy->GetSceneObject().Name(),
                                  there.x, there.y, there.z, enemy->GetDamageable()->CurrentLife(),
                                  enemy->IsInvincible() ? " invincible" : "", enemy->BusyTime() > 0 ? " busy" : "");
        }
    }
}

void MissionPlayer::WatchBossRoom() {
    const MissionController* mission = MissionController::Instance();
    const RoomInstance* room = mission != nullptr ? mission->CurrentRoomInstance() : nullptr;
    if (room == nullptr || room->Data().type != RoomType::Boss) {
        return;
    }
    const double now = _session.App().GetTime().UnscaledTime();
    if (!_bossRoomUncovered) {
        const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
        if (cover != nullptr && cover->GetSceneObject().ActiveInHierarchy()) {
            return;
        }
        _bossRoomUncovered = now;
    }
    const PlayerJoystick* stick = PlayerJoystick::Instance();
    const Joystick* joystick = stick != nullptr ? stick->GetJoystick() : nullptr;
    const BossRoomController* objective = BossRoom();
    Enemy* boss = objective != nullptr ? objective->Boss() : nullptr;
    const Damageable* life = boss != nullptr ? boss->GetDamageable() : nullptr;
    const bool fell = objective != nullptr && objective->IsObjectiveClear();
    const Player* player = Player::Instance();
    std::string where;
    if (player != nullptr) {
        const Vec3 at = player->GetTransform().Position() - room->GetTransform().Position();
        where = fmt::format(", the player at ({:.1f}, {:.1f})", at.x, at.z);
    }
    struct Moment {
        bool reached;
        const char* what;
    };
    // In the order they come; each is told once, when it and all before it have come.
    const std::array moments{
        Moment{true, "the cover lifts"},
        Moment{joystick != nullptr && joystick->Enabled(), "the fight begins"},
        Moment{fell || (life != nullptr && life->LifeRatio() < 1), "the boss is first hit"},
        Moment{fell, "the boss falls"},
        Moment{mission->IsRoomCleared(), "the room is cleared and its door opens"},
        Moment{mission->IsMissionComplete(), "the player goes through the exit door"},
        Moment{mission->HasMissionEnded(), "the mission ends"},
    };
    while (_bossRoomMoments < static_cast<int>(moments.size()) && moments[_bossRoomMoments].reached) {
        Log::Info("mission: boss room, {:5.1f} s: {}{}", now - *_bossRoomUncovered, moments[_bossRoomMoments].what,
                  where);
        ++_bossRoomMoments;
    }
}

bool MissionPlayer::MovedOn(const MissionController& mission) {
    const std::vector<Enemy*> live = LiveEnemies();
    const float health = EnemyHealth();
    Player* player = Player::Instance();
    const float life = player != nullptr ? player->GetDamageable()->CurrentLife() : 0;
    // An enemy worn down, one come or gone, the player hurt, or the room cleared: each brings an end nearer.
    const bool moved = health < _progressHealth - 1e-3f || static_cast<int>(live.size()) != _progressEnemies ||
                       life < _progressLife - 1e-3f || mission.IsRoomCleared() != _progressCleared;
    _progressHealth = health;
    _progressEnemies = static_cast<int>(live.size());
    _progressLife = life;
    _progressCleared = mission.IsRoomCleared();
    return moved;
}

bool MissionPlayer::AnswerScreens() {
    // A boss's entrance is watched to its end, or for a few seconds, and then tapped away to fight.
    const BossCutsceneController* cutscene = _cutscene.Get();
    if (cutscene == nullptr || !cutscene->IsPlaying()) {
        _cutsceneFrames = 0;
    } else if (!cutscene->IsReady() && ++_cutsceneFrames < CutsceneWatchFrames) {
        Lift();
        _session.Frames(1);
        return true;
    }
    // That, a found chest and a room's banner wait for a tap anywhere.
    const ChestFoundDisplay* chest = _chestFound.Get();
    const StarRoomUi* banner = _banner.Get();
    if ((chest != nullptr && chest->IsOpen()) || (banner != nullptr && banner->CanContinue()) ||
        (cutscene != nullptr && cutscene->IsPlaying())) {
        Lift();
        _session.Frames(1);
        const Vec2 middle = ScreenMiddle;
        _session.GetInput().PushPointer(PointerPhase::Down, middle);
        _session.Frames(1);
        _session.GetInput().PushPointer(PointerPhase::Up, middle);
        _session.Frames(ScreenTapFrames);
        return true;
    }
    const GameUiController* ui = _interface.Get();
    if (ui == nullptr) {
        return false;
    }
    for (const BasePickerScreen* picker : {static_cast<const BasePickerScreen*>(ui->WeaponPicker()),
                                           static_cast<const BasePickerScreen*>(ui->AbilityPicker())}) {
        // A picker asked for while another is up waits, hidden, for its turn: answer the one on screen.
        if (picker == nullptr || !picker->IsOpen() || !picker->IsShowing()) {
            continue;
        }
        // The reels spin in real time while the game stands; wait them out with the thumb off the stick.
        if (const SceneObject* choice = ChoiceToTap(*picker)) {
            const IPickable* picked = choice->GetComponent<BasePickerButton>()->BoundData();
            Log::Info("mission: picks {} from \"{}\"", picked != nullptr ? picked->DisplayName() : "?",
                      picker->Title());
            Tap(choice);
        } else {
            Lift();
            _session.Frames(1);
        }
        return true;
    }
    if (const RevivalScreen* revive = ui->Revival(); revive != nullptr && revive->IsOpen()) {
        Lift();
        // A free revive offers nothing else to tap and waits for ever, so even a player who stands takes it;
        // a paid one is left to run out.
        struct Offer {
            const char* button;
            bool takenStanding;
        };
        for (const Offer offer : {Offer{"Panel/FreeRevive", true}, Offer{"Panel/Revive", false}}) {
            const SceneObject* button = revive->GetSceneObject().Find(offer.button);
            if (button != nullptr && button->ActiveInHierarchy() && (offer.takenStanding || !_options.idle)) {
                Tap(button);
                return true;
            }
        }
        _session.Frames(1);
        return true;
    }
    return false;
}

bool MissionPlayer::TryAbort() {
    const MissionController* mission = MissionController::Instance();
    if (!_options.abortInRoom || mission == nullptr || mission->HasMissionEnded() ||
        _roomIndex < *_options.abortInRoom) {
        return false;
    }
    // Not while the game stands still (between rooms, under a hit-stop): the pause screen stays shut then.
    const GameUiController* shown = _interface.Get();
    const bool paused = shown != nullptr && shown->Pause() != nullptr && shown->Pause()->IsOpen();
    if (!paused && _session.App().GetTime().TimeScale() < 1) {
        return false;
    }
    const GameUiController* ui = _interface.Get();
    const PauseScreen* pause = ui != nullptr ? ui->Pause() : nullptr;
    if (pause == nullptr) {
        _stuck = "the mission shows no pause screen to leave it from";
        return true;
    }
    if (!pause->IsOpen()) {
        if (++_pauseTaps > PauseTapLimit) {
            _stuck = fmt::format("the pause button did not open the pause screen after {} taps", PauseTapLimit);
            return true;
        }
        Tap(ui->GetSceneObject().Find("PauseButton"));
        _session.Frames(PauseOpenFrames);
        return true;
    }
    const SceneObject* home = pause->GetSceneObject().Find("Panel/Home");
    if (home == nullptr || ++_homeTaps > PauseTapLimit) {
        _stuck = home == nullptr
                     ? "the pause screen has no home button to tap"
                     : fmt::format("the home button did not leave the mission after {} taps", PauseTapLimit);
        return true;
    }
    const Vec2 at = ElementCentre(home);
    Log::Info("mission: taps home at ({:.0f}, {:.0f})", at.x, at.y);
    Tap(home);
    _session.Frames(PauseOpenFrames);
    _aborted = true;
    return true;
}

Vec2 MissionPlayer::ChooseDirection() {
    const MissionController* mission = MissionController::Instance();
    Player* player = Player::Instance();
    if (mission == nullptr || player == nullptr || mission->HasMissionEnded() || !player->GetDamageable()->IsAlive()) {
        return Vec2(0);
    }
    const Vec3 at = player->GetTransform().Position();
    const float step = PlaySession::FrameLength;

    // Pushing the stick and going nowhere: pinned against a wall or in a crowd, so stand and fight.
    if (_pushing && glm::length(Ground(at - _pushedFrom)) > PinnedDistance) {
        _pushing = false;
    }
    const bool inRing = InRing(at);
    if (!inRing) {
        _ringTurn = 0;
    }
    if (_pushing && _frame - _pushFrame > PinnedFrames) {
        _pushing = false;
        if (inRing) {
            // Pressed against a wall or a shut door inside a warning ring: nobody stands there to fight, they
            // slip out along it, first to one side, then to the other.
            _ringTurn = _ringTurn > 0 ? -RingSlipTurn : RingSlipTurn;
        } else {
            _pinned = true;
            _standTime = PinnedStand;
        }
    }

    // Once the room's objective is met and nothing is left alive, the doors only wait for the loot to fly
    // in by itself: a person heads for the way out meanwhile.
    const RoomObjectiveController* objectives = RoomObjectiveController::Instance();
    const bool fightOver =
        mission->IsRoomCleared() || (objectives != nullptr && objectives->IsObjectiveClear() && LiveEnemies().empty());
    if (!fightOver) {
        if (_options.idle) {
            return Vec2(0);
        }
        if (_standTime > 0 && _pinned) {
            _standTime -= step;
            return Vec2(0);
        }
        _pinned = false;
        const float health = EnemyHealth();
        if (health < _lastEnemyHealth - 1e-3f || health > _lastEnemyHealth + 1e-3f) {
            _lastEnemyHealth = health;
            _lastHurtFrame = _frame;
        }
        const bool standGround = _frame - _lastHurtFrame > StandGroundFrames;
        const Vec2 danger = Danger(at, !standGround);
        if (glm::length(danger) > 1e-3f) {
            _standTime = StandAfterStop;
            return Push(at, Walkable(at, Rotated(Normalised(danger), _ringTurn)));
        }
        // Shooting that hurts nothing (the shots hit cover first, or fall short) calls for another spot.
        if (_frame - _lastHurtFrame > FutileFrames) {
            _huntUntil = _frame + HuntFrames;
            _lastHurtFrame = _frame;
        }
        if (_frame < _huntUntil) {
            if (RoomInstance* room = mission->CurrentRoomInstance()) {
                const Vec3 low = room->GetTransform().Position() + room->GetBounds().Min();
                const Vec3 high = room->GetTransform().Position() + room->GetBounds().Max();
                if (at.x < low.x + WallMargin || at.x > high.x - WallMargin) {
                    const Vec3 middle = room->GetTransform().Position() + room->GetBounds().center;
                    if (const std::optional<Vec3> next = NextWaypoint(at, {middle.x, at.y, at.z})) {
                        return Walkable(at, Normalised(Ground(*next - at)));
                    }
                }
            }
            if (const std::optional<Vec3> enemy = NearestEnemy(at)) {
                if (const std::optional<Vec3> next = NextWaypoint(at, *enemy)) {
                    return Walkable(at, Normalised(Ground(*next - at)));
                }
            }
        }
        if (HasShot()) {
            _standTime = std::max(0.0f, _standTime - step);
            return Vec2(0);
        }
        if (_standTime > 0) {
            _standTime -= step;
            return Vec2(0);
        }
        if (const std::optional<Vec3> enemy = NearestEnemy(at)) {
            if (const std::optional<Vec3> next = NextWaypoint(at, *enemy)) {
                return Push(at, Walkable(at, Normalised(Ground(*next - at))));
            }
            return Vec2(0);
        }
        // Nothing to fight yet (a sewer waits for someone to come in): walk to the middle of the room.
        RoomInstance* room = mission->CurrentRoomInstance();
        const Vec3 middle = room != nullptr ? room->GetTransform().Position() + room->GetBounds().center : at;
        if (glm::length(Ground(middle - at)) > WaypointReached * 2) {
            if (const std::optional<Vec3> next = NextWaypoint(at, middle)) {
                return Push(at, Walkable(at, Normalised(Ground(*next - at))));
            }
        }
        return Vec2(0);
    }

    // Won: gather what lies about, then out through the door. One who stands through every fight walks
    // only through a door that stands open.
    if (_options.idle && !mission->IsRoomCleared()) {
        return Vec2(0);
    }
    std::optional<Vec3> goal = LooseLoot(at);
    if (!goal) {
        goal = OpenDoor();
    }
    if (!goal) {
        return Vec2(0);
    }
    const std::optional<Vec3> next = NextWaypoint(at, *goal);
    return next ? Normalised(Ground(*next - at)) : Normalised(Ground(*goal - at));
}

Vec2 MissionPlayer::Push(Vec3 at, Vec2 direction) {
    if (!_pushing) {
        _pushing = true;
        _pushFrame = _frame;
        _pushedFrom = at;
    }
    return direction;
}

Vec2 MissionPlayer::Danger(Vec3 at, bool fromEnemies) const {
    const Vec2 me = Ground(at);
    Vec2 push{0};

    // Shots in the air: step off the line of any that will pass through the body soon.
    if (const BulletJobController* bullets = BulletJobController::Instance()) {
        for (int i = 0; i < bullets->RegisteredCount(); ++i) {
            const SimulatedPhysicsProjectile* bullet = bullets->BulletAt(i);
            if (bullet == nullptr || !bullet->BulletData.IsLive ||
                (bullet->Data().CollisionLayers & Masks::Player) == 0) {
                continue;
            }
            const Vec2 from = Ground(bullet->BulletData.CurrentPosition);
            const float reach = bullet->Radius() + BodyClearance;
            if (bullet->Data().CurveAnimation != FireProjectileData::FireAnimationType::None) {
                // A lobbed shot comes down where it was aimed: keep clear of that spot.
                const Vec2 landing = Ground(bullet->BulletData.EndPoint);
                const Vec2 away = me - landing;
                if (glm::length(away) < reach + RingClearance) {
                    push += Normalised(away.x == 0 && away.y == 0 ? Vec2(1, 0) : away) * 2.0f;
                }
                continue;
            }
            const Vec2 velocity = Ground(bullet->BulletData.Velocity);
            const float speed2 = glm::dot(velocity, velocity);
            if (speed2 < 1e-4f) {
                continue;
            }
            const float t = glm::dot(me - from, velocity) / speed2;
            if (t < 0 || t > ShotLookAhead) {
                continue;
            }
            const Vec2 closest = from + velocity * t;
            const Vec2 off = me - closest;
            const float miss = glm::length(off);
            if (miss >= reach) {
                continue;
            }
            // Sideways off the line, to the side already nearer; a dead-on shot is sidestepped to its left.
            Vec2 side = miss > 1e-3f ? off / miss : Normalised(Vec2(-velocity.y, velocity.x));
            push += side * ((reach - miss) / reach) * (1.5f + (ShotLookAhead - t));
        }
    }

    // Warning rings mark a blast to come: get out of them.
    push += RingPush(me) * 3.0f;
    for (const auto& [low, high] : _traps) {
        if (me.x > low.x && me.x < high.x && me.y > low.y && me.y < high.y) {
            const Vec2 away = me - (low + high) * 0.5f;
            push += Normalised(glm::length(away) > 1e-3f ? away : Vec2(0, -1)) * 1.5f;
        }
    }

    // Enemies: back off from those in reach (unless the weapon in hand is for hitting them up close), and
    // sidestep one that comes charging.
    const Player* player = Player::Instance();
    const BaseWeapon* weapon = player != nullptr ? player->EquippedWeapon() : nullptr;
    const bool closeIn =
        weapon != nullptr && (weapon->Type() == WeaponType::Melee || weapon->Type() == WeaponType::HeavyMelee);
    if (!fromEnemies) {
        return push;
    }
    for (Enemy* enemy : LiveEnemies()) {
        const Vec2 away = me - NearestBodyPoint(*enemy, me);
        const float distance = glm::length(away);
        if (!closeIn && distance < TooClose) {
            push += Normalised(distance > 1e-3f ? away : Vec2(0, -1)) * (TooClose - distance) / TooClose * 2.0f;
        }
        const Rigidbody* body = enemy->GetRigidbody();
        const Vec2 velocity = body != nullptr ? Ground(body->Velocity()) : Vec2(0);
        if (glm::length(velocity) > ChargeSpeed && distance < 8 && glm::dot(velocity, away) > 0) {
            push += Normalised(Vec2(-velocity.y, velocity.x)) *
                    (glm::dot(Vec2(-velocity.y, velocity.x), away) >= 0 ? 1.0f : -1.0f);
        }
    }
    return push;
}

Vec2 MissionPlayer::RingPush(Vec2 me) const {
    Vec2 push{0};
    for (const Ref<BaseGameEffect>& ring : _rings) {
        const BaseGameEffect* effect = ring.Get();
        if (effect == nullptr || !effect->GetSceneObject().ActiveInHierarchy()) {
            continue;
        }
        const float radius = effect->GetTransform().LocalScale().x / std::max(effect->ScaleFactor(), 1e-3f);
        const Vec2 away = me - Ground(effect->GetTransform().Position());
        const float distance = glm::length(away);
        if (distance < radius + RingClearance) {
            push += Normalised(distance > 1e-3f ? away : Vec2(0, -1));
        }
    }
    for (const Ref<FloorSprite>& ring : _floorRings) {
        const FloorSprite* sprite = ring.Get();
        if (sprite == nullptr || !sprite->GetSceneObject().ActiveInHierarchy()) {
            continue;
        }
        const float radius = sprite->Size().x * 0.5f * sprite->GetTransform().LossyScale().x;
        const Vec2 away = me - Ground(sprite->GetTransform().Position());
        const float distance = glm::length(away);
        if (distance < radius + RingClearance) {
            push += Normalised(distance > 1e-3f ? away : Vec2(0, -1));
        }
    }
    return push;
}

bool MissionPlayer::InRing(Vec3 at) const {
    return glm::length(RingPush(Ground(at))) > 1e-3f;
}

Vec2 MissionPlayer::Walkable(Vec3 at, Vec2 wanted) const {
    NavigationGrid* grid = _grid.Get();
    if (grid == nullptr || glm::length(wanted) < 1e-4f) {
        return wanted;
    }
    const GridGraph& graph = grid->Pathfinder().Graph();
    for (const float turn : {0.0f, 30.0f, -30.0f, 60.0f, -60.0f, 90.0f, -90.0f, 120.0f, -120.0f, 150.0f, -150.0f}) {
        const Vec2 direction = Rotated(wanted, turn);
        if (graph.IsWalkableAt(at + World(direction) * 1.2f)) {
            return direction;
        }
    }
    return wanted;
}

std::optional<Vec3> MissionPlayer::NextWaypoint(Vec3 at, Vec3 goal) {
    NavigationGrid* grid = _grid.Get();
    if (grid == nullptr) {
        return goal;
    }
    if (_frame - _pathFrame >= ReplanEvery || glm::length(Ground(goal - _pathGoal)) > 1) {
        const GridPath path = grid->Pathfinder().FindPath(at, goal);
        _path = path.found ? path.points : std::vector<Vec3>{};
        _pathGoal = goal;
        _pathFrame = _frame;
    }
    if (_path.empty()) {
        return std::nullopt;
    }
    // On from the point of the walk nearest to where the player stands now.
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < _path.size(); ++i) {
        if (glm::length(Ground(_path[i] - at)) < glm::length(Ground(_path[nearest] - at))) {
            nearest = i;
        }
    }
    // The walk begins at the middle of the cell it was planned from, which the player may have passed: a
    // person goes on, never back to it.
    if (nearest + 1 < _path.size() &&
        glm::dot(Ground(_path[nearest + 1] - _path[nearest]), Ground(at - _path[nearest])) > 0) {
        ++nearest;
    }
    for (std::size_t i = nearest; i < _path.size(); ++i) {
        if (glm::length(Ground(_path[i] - at)) > WaypointReached) {
            return _path[i];
        }
    }
    return goal;
}

float MissionPlayer::EnemyHealth() {
    float total = 0;
    for (Enemy* enemy : LiveEnemies()) {
        total += enemy->GetDamageable()->CurrentLife();
    }
    return total;
}

bool MissionPlayer::HasShot() const {
    Player* player = Player::Instance();
    if (player == nullptr || player->EquippedWeapon() == nullptr) {
        return false;
    }
    for (Enemy* enemy : LiveEnemies()) {
        if (!enemy->IsInvincible() && player->HasLineOfFire(*enemy)) {
            return true;
        }
    }
    return false;
}

std::optional<Vec3> MissionPlayer::NearestEnemy(Vec3 at) const {
    std::optional<Vec3> nearest;
    float best = 0;
    for (Enemy* enemy : LiveEnemies()) {
        const Vec3 there = enemy->GetTransform().Position();
        const float distance = glm::length(Ground(there - at));
        if (!nearest || distance < best) {
            nearest = there;
            best = distance;
        }
    }
    return nearest;
}

std::optional<Vec3> MissionPlayer::LooseLoot(Vec3 at) const {
    const MissionController* mission = MissionController::Instance();
    const RoomInstance* room = mission != nullptr ? mission->CurrentRoomInstance() : nullptr;
    if (room == nullptr) {
        return std::nullopt;
    }
    std::optional<Vec3> nearest;
    float best = 0;
    for (const Item* item : room->GetSceneObject().GetComponentsInChildren<Item>()) {
        const SceneObject& object = item->GetSceneObject();
        // What flies to the player by itself, or rides in a shell, needs no walk.
        if (!object.ActiveInHierarchy() || object.GetComponentInParent<LootContainer>() != nullptr) {
            continue;
        }
        const Vec3 there = object.GetTransform().Position();
        const float distance = glm::length(Ground(there - at));
        if (!nearest || distance < best) {
            nearest = there;
            best = distance;
        }
    }
    return nearest;
}

std::optional<Vec3> MissionPlayer::OpenDoor() const {
    const MissionController* mission = MissionController::Instance();
    RoomInstance* room = mission != nullptr ? mission->CurrentRoomInstance() : nullptr;
    if (room == nullptr || room->Doors().empty() || !room->Doors()[0]) {
        return std::nullopt;
    }
    const Door* door = room->Doors()[0]->GetComponentInChildren<Door>(true);
    const Collider* trigger = door != nullptr ? door->GetSceneObject().GetComponent<Collider>() : nullptr;
    if (trigger == nullptr) {
        return std::nullopt;
    }
    const Vec3 centre = trigger->GetBounds().center;
    return Vec3{centre.x, 0, centre.z};
}

void MissionPlayer::Hold(Vec2 direction) {
    const PlayerJoystick* stick = PlayerJoystick::Instance();
    const Joystick* joystick = stick != nullptr ? stick->GetJoystick() : nullptr;
    if (joystick == nullptr) {
        Lift();
        return;
    }
    // The stick's x is the world's x and its y the world's z.
    _thumb.Hold(*joystick, direction);
}

void MissionPlayer::Lift() {
    _thumb.Lift();
}

bool MissionPlayer::Tap(const SceneObject* element) {
    const Vec2 point = ElementCentre(element);
    if (point.x < 0) {
        return false;
    }
    Lift();
    _session.Frames(1);
    _session.GetInput().PushPointer(PointerPhase::Down, point);
    _session.Frames(1);
    _session.GetInput().PushPointer(PointerPhase::Up, point);
    _session.Frames(2);
    return true;
}

}  // namespace rotfang::playtest
