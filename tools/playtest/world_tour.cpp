#include "tools/playtest/world_tour.hpp"

#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/catalogues/rarity_type.hpp"
#include "data/catalogues/scene_indices.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "menus/chest/chest_open_animator.hpp"
#include "menus/loading_screen.hpp"
#include "mission_ui/cutscenes/boss_cutscene_controller.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/displays/quest_display.hpp"
#include "mission_ui/displays/room_banners.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/pickers/angel_ability_picker.hpp"
#include "mission_ui/pickers/picker_button.hpp"
#include "mission_ui/pickers/pickers.hpp"
#include "mission_ui/screens/game_over_screen.hpp"
#include "missions/map/mission_map_provider.hpp"
#include "missions/mission_controller.hpp"
#include "missions/rooms/room_instance.hpp"
#include "tools/playtest/mission_player.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace rotfang::playtest {

namespace {

constexpr int BossesPerWorld = 3;
/// The level the tour's weapons and survivors are held at: the best that the campaign's guns reach by its
/// last boss, and no more. The tour shows the game's screens, it does not measure its balance (the campaign
/// does): held there from the start, each boss falls within a few tries, so that every one is seen in one run.
constexpr int TourWeaponLevel = 9;
/// Tries at one boss before the tour stops following the campaign's order.
constexpr int MaxTriesPerBoss = 8;
/// Tries at reaching one boss's room when it is visited on its own; after the first few, the rooms before
/// the boss are skipped, so that every boss is pictured whatever the luck of the fights on the way.
constexpr int MaxTriesPerVisit = 8;
constexpr int HonestVisits = 2;
/// A person out of energy puts the phone away for this long, then looks again.
constexpr double EnergyWaitSeconds = 20 * 60;
constexpr int MaxEnergyWaits = 12;
/// More chests than the missions between two visits of the store bring.
constexpr int MaxChestsOpened = 60;
/// Longer than any one mission should take, in game seconds.
constexpr double MissionTimeLimit = 3600;
/// Game seconds of play in a room before its picture: the enemies have woken and the fight is on.
constexpr double RoomSettleSeconds = 1.5;
constexpr double FightSettleSeconds = 0.5;
/// Game seconds into a boss's entrance before its picture: the boss has risen.
constexpr double EntranceSeconds = 2.5;
/// Real seconds a popup is given to pop in before its picture.
constexpr float PopInSeconds = 0.8f;

constexpr std::array<const char*, 11> RoomTypeNames{"start",        "regular", "survivor", "boss",
                                                    "infestation",  "sewer",   "base",     "gun-store",
                                                    "mega-zombies", "angel",   "bonus"};

const char* NameOf(RoomType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < RoomTypeNames.size() ? RoomTypeNames[index] : "room";
}

GameUiController* Hud() {
    return GameUiController::UnsafeInstance();
}

bool IsCoverUp() {
    const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
    return cover != nullptr && (cover->IsLoadingAnimated() || cover->GetSceneObject().ActiveSelf());
}

bool AreMenusReady(ShotPlayer& player) {
    const Scene* scene = player.Session().App().Scenes().ActiveScene();
    return scene != nullptr && scene->BuildIndex() == SceneIndices::Main && !IsCoverUp() &&
           !player.Shown("Popups/Blocker");
}

/// Every weapon and survivor owned, and each one unlocked since, at the tour's level: the survivors who
/// come along fight beside the player, and at their first level they fall in the harbour's later rooms.
void RaiseWeapons() {
    PlayerState& state = PlayerStateController::GetState();
    bool raised = false;
    const auto raise = [&raised](auto& owned) {
        if (owned.IsUnlocked() && owned.Xp().Level < TourWeaponLevel) {
            owned.Xp().Level = TourWeaponLevel;
            raised = true;
        }
    };
    for (const WeaponMetadata* weapon : MetadataController::Weapons()) {
        raise(state.GetWeaponState(weapon->Id()));
    }
    for (const SurvivorMetadata* survivor : MetadataController::Survivors()) {
        raise(state.GetSurvivorState(survivor->Id()));
    }
    if (raised) {
        Log::Info("shots: the weapons and survivors owned are held at level {} for the tour", TourWeaponLevel);
        PlayerStateController::Save(true);
    }
}

/// The moments of one mission worth a picture, watched frame by frame while the mission is played.
class MissionWatch {
public:
    explicit MissionWatch(ShotPlayer& player) : _player(player) {}

    /// Looks at the mission as it stands and takes the pictures that are due; false when one could not be
    /// written.
    bool Look(const MissionController& mission) {
        const double now = GameTime().GameTime();
        const RoomInstance* room = mission.CurrentRoomInstance();
        if (mission.Map().CurrentRoomIndex != _roomIndex) {
            _roomIndex = mission.Map().CurrentRoomIndex;
            _playOnSince.reset();
            _entranceSince.reset();
        }
        if (IsPlayOn()) {
            _playOnSince = _playOnSince.value_or(now);
        } else {
            _playOnSince.reset();
        }
        const int world = mission.WorldNumber();
        const int boss = mission.BossNumber();
        const bool settled = _playOnSince && now - *_playOnSince >= RoomSettleSeconds;
        // A boss's fight is pictured as soon as it is on: a player who falls quickly would miss it.
        const bool fightOn = _playOnSince && now - *_playOnSince >= FightSettleSeconds;
        if (room != nullptr && room->Data().type == RoomType::Boss && fightOn) {
            const BossHealthDisplay* bar = Hud() != nullptr ? Hud()->GetBossHealthDisplay() : nullptr;
            if (bar != nullptr && bar->IsBound() && bar->GetSceneObject().ActiveInHierarchy() &&
                !Take(fmt::format("boss-{}-{}", world, boss))) {
                return false;
            }
        } else if (room != nullptr && settled) {
            const RoomType type = room->Data().type;
            if (type == RoomType::Regular) {
                if (!Take(fmt::format("world-{}-room", world))) {
                    return false;
                }
            } else if (!Take(fmt::format("room-{}", NameOf(type)))) {
                return false;
            }
        }

        const BossCutsceneController* cutscene = BossCutsceneController::UnsafeInstance();
        if (cutscene != nullptr && cutscene->IsPlaying()) {
            _entranceSince = _entranceSince.value_or(now);
            if (now - *_entranceSince >= EntranceSeconds && !Take(fmt::format("boss-{}-{}-entrance", world, boss))) {
                return false;
            }
        }
        return LookAtPopups(room != nullptr && room->Data().type == RoomType::Boss);
    }

private:
    /// The screens that stop the game now and then; each is photographed once it has popped in.
    bool LookAtPopups(bool inBossRoom) {
        struct Popup {
            const char* name;
            bool up;
        };
        const ChestFoundDisplay* chest = ChestFoundDisplay::UnsafeInstance();
        const StarRoomUi* banner = StarRoomUi::UnsafeInstance();
        const BonusLevelUiController* bonus = BonusLevelUiController::UnsafeInstance();
        const WeaponUnlockedDisplay* unlocked = WeaponUnlockedDisplay::UnsafeInstance();
        const QuestDisplay* quests = QuestDisplay::UnsafeInstance();
        const CanvasGroup* questFade = quests != nullptr ? quests->GetComponent<CanvasGroup>() : nullptr;
        const std::array<Popup, 7> popups{{
            {"mission-chest-found", chest != nullptr && chest->IsOpen()},
            {inBossRoom ? "mission-boss-banner" : "mission-challenge-banner",
             banner != nullptr && banner->CanContinue()},
            {"mission-bonus-level", bonus != nullptr && bonus->CollectedGems() > 0},
            {"mission-weapon-unlocked", unlocked != nullptr && unlocked->GetSceneObject().ActiveInHierarchy()},
            {"mission-angel-picker",
             AngelAbilityPicker::UnsafeInstance() != nullptr && AngelAbilityPicker::UnsafeInstance()->IsOpen()},
            {"mission-revive", Hud() != nullptr && Hud()->IsReviveOfferOpen()},
            // The daily quests, once they have faded in over a cleared room.
            {"mission-quests", quests != nullptr && quests->GetSceneObject().ActiveInHierarchy() &&
                                   questFade != nullptr && questFade->Alpha() >= 1},
        }};
        for (const Popup& popup : popups) {
            if (!popup.up || _player.HasSaved(popup.name)) {
                continue;
            }
            _player.Seconds(PopInSeconds);
            if (!_player.Save(popup.name)) {
                return false;
            }
        }
        return AnswerAngel();
    }

    /// The angel's gift waits for a tap on one of its two choices: the heal, as a player low on life would.
    bool AnswerAngel() {
        AngelAbilityPicker* angel = AngelAbilityPicker::UnsafeInstance();
        if (angel != nullptr && angel->IsOpen() && angel->HealButton() != nullptr) {
            _player.Seconds(AngelAbilityPicker::FadeTime);
            _player.Tap(&angel->HealButton()->GetSceneObject());
        }
        return true;
    }

    bool Take(const std::string& name) { return _player.SaveOnce(name); }

    ShotPlayer& _player;
    int _roomIndex = -1;
    std::optional<double> _playOnSince;
    std::optional<double> _entranceSince;
};

/// Leaves the mission through the pause screen's home button and waits for the menus; a lost try, or none
/// when the menus did not come back.
std::optional<bool> GiveUp(ShotPlayer& player, int room) {
    MissionPlayer quitter(player.Session(), {.abortInRoom = room});
    const bool left = player.WaitUntil(
        [&] {
            const MissionController* mission = MissionController::UnsafeInstance();
            if (mission == nullptr || mission->HasMissionEnded()) {
                return true;
            }
            quitter.Step();
            return false;
        },
        60);
    if (!left || !player.WaitUntil([&player] { return AreMenusReady(player); }, 60) || !WaitForMenus(player)) {
        Log::Error("shots: the menus did not come back after giving the mission up");
        return std::nullopt;
    }
    return false;
}

/// Plays the mission scene from its weapon offer back to the menus, taking its pictures; the outcome, or
/// none when play stopped. With `skipToBoss`, the start room's door leads straight to the boss's room, as
/// the tests move a map on, for a boss the player did not live to meet.
std::optional<bool> PlayMission(ShotPlayer& player, const std::function<bool()>& seenEnough, bool skipToBoss = false) {
    if (!player.WaitUntil([] { return MissionController::UnsafeInstance() != nullptr; }, 10)) {
        Log::Error("shots: the mission scene did not come up");
        return std::nullopt;
    }
    MissionPlayer hands(player.Session(), {});
    MissionWatch watch(player);
    const double started = GameTime().GameTime();
    while (true) {
        const MissionController* mission = MissionController::UnsafeInstance();
        if (mission == nullptr) {
            Log::Error("shots: the mission scene went away before its end");
            return std::nullopt;
        }
        if (mission->HasMissionEnded()) {
            break;
        }
        if (!watch.Look(*mission)) {
            return std::nullopt;
        }
        MissionMapProvider& map = mission->Map();
        if (skipToBoss && map.CurrentRoomIndex == 0 && map.RemainingRooms() > 1 && IsPlayOn()) {
            Log::Info("shots: world {} boss {}: the rooms before the boss are skipped", mission->WorldNumber(),
                      mission->BossNumber());
            while (map.RemainingRooms() > 1) {
                map.ProgressRoomIndex();
            }
        }
        if (seenEnough && seenEnough()) {
            return GiveUp(player, mission->Map().CurrentRoomIndex);
        }
        hands.Step();
        if (!hands.StuckReason().empty()) {
            // As a person would, the player gives the mission up from the pause screen and tries again.
            Log::Warning("shots: the mission is given up: {}", hands.StuckReason());
            return GiveUp(player, mission->Map().CurrentRoomIndex);
        }
        if (GameTime().GameTime() - started > MissionTimeLimit) {
            Log::Error("shots: the mission went on for an hour");
            return std::nullopt;
        }
    }
    hands.Lift();
    const bool won = MissionController::Instance()->IsMissionComplete();
    const auto claimReady = [] {
        const GameOverScreen* over = Hud() != nullptr ? Hud()->MissionOverScreen() : nullptr;
        return over != nullptr && over->GetSceneObject().ActiveInHierarchy() && over->IsClaimReady();
    };
    const auto claimOffered = [&hands, &claimReady] { return claimReady() || (hands.AnswerEndScreens() && false); };
    if (!player.WaitUntil(claimOffered, 60) || (!won && !player.SaveOnce("mission-over-lost")) ||
        !player.Press("Interface/Hud/MissionOver/Claim")) {
        Log::Error("shots: the mission-over screen offered no claim");
        return std::nullopt;
    }
    if (!player.WaitUntil([&player] { return AreMenusReady(player); }, 60) || !WaitForMenus(player)) {
        Log::Error("shots: the menus did not come back after the mission");
        return std::nullopt;
    }
    return won;
}

/// Every boss not pictured yet, each in a mission of its own started as `mission --world W --boss B` starts
/// one: played until its fight is pictured (its entrance, where it has one, comes before), then given up.
bool VisitTheRest(ShotPlayer& player) {
    const int worlds = WorldController::GetWorldAmount();
    for (int world = 1; world <= worlds; ++world) {
        for (int boss = 1; boss <= BossesPerWorld; ++boss) {
            const std::string fight = fmt::format("boss-{}-{}", world, boss);
            const std::string entrance = fight + "-entrance";
            for (int visit = 1; visit <= MaxTriesPerVisit && !player.HasSaved(fight); ++visit) {
                RaiseWeapons();
                MissionController::ChooseMission(world, boss);
                player.Session().App().Scenes().LoadSceneNow(SceneIndices::Game);
                const std::optional<bool> outcome =
                    PlayMission(player, [&] { return player.HasSaved(fight); }, visit > HonestVisits);
                if (!outcome) {
                    return false;
                }
            }
            if (!player.HasSaved(fight)) {
                Log::Warning("shots: world {} boss {} was not reached in {} visits", world, boss, MaxTriesPerVisit);
            } else if (!player.HasSaved(entrance)) {
                Log::Warning("shots: world {} boss {} came in without an entrance", world, boss);
            }
        }
    }
    return WaitForMenus(player);
}

/// Answers what the menus put up by themselves between missions: a new day's bonus, a chest show.
void AnswerMenuPopups(ShotPlayer& player) {
    for (int round = 0; round < 4; ++round) {
        if (ChestOpenAnimator::IsShowing()) {
            player.TapAt({270, 480});
            player.Seconds(0.5f);
        } else if (player.Shown("Popups/DailyBonus")) {
            player.Press("Popups/DailyBonus/Panel/Claim");
            player.Seconds(1.5f);
            player.Press("Popups/DailyBonus/Panel/Close");
            player.Seconds(0.5f);
        } else {
            return;
        }
    }
}

/// Opens every chest the missions brought, from the store, as a player does between missions: the weapons
/// and survivors in them are the ones the tour fights with, and only the survivors found so can come along.
bool OpenChests(ShotPlayer& player) {
    constexpr std::array<const char*, 4> Rows{"LegendaryChest", "EpicChest", "RareChest", "CommonChest"};
    PlayerState& state = PlayerStateController::GetState();
    const auto waiting = [&state] {
        int chests = 0;
        for (const RarityType rarity : AllRarities) {
            chests += state.GetChestAmount(rarity);
        }
        return chests;
    };
    if (waiting() == 0) {
        return true;
    }
    if (!OpenTab(player, "Shop", "Store")) {
        Log::Error("shots: the store did not open for the chests won");
        return false;
    }
    for (int opened = 0; opened < MaxChestsOpened && waiting() > 0; ++opened) {
        const auto row = std::ranges::find_if(Rows, [&player](const char* name) {
            return player.Shown(fmt::format("Menu/Store/Panel/List/Content/{}/Open", name));
        });
        if (row == Rows.end() || !player.Press(fmt::format("Menu/Store/Panel/List/Content/{}/Open", *row)) ||
            !player.WaitUntil([] { return ChestOpenAnimator::IsShowing(); }, 3)) {
            Log::Error("shots: {} chests wait, and the store offers none to open", waiting());
            return false;
        }
        // Tapped through, card by card, to the summary and away.
        const bool done = player.WaitUntil(
            [&player] {
                const ChestOpenAnimator* show = ChestOpenAnimator::UnsafeInstance();
                if (!ChestOpenAnimator::IsShowing()) {
                    return true;
                }
                if (show != nullptr && !show->IsBusy()) {
                    player.TapAt({270, 480});
                }
                return false;
            },
            120);
        if (!done || !player.WaitUntil([&player] { return AreMenusReady(player); }, 5)) {
            Log::Error("shots: a chest's show did not end");
            return false;
        }
    }
    return true;
}

/// The town hall's perk picker, once: its reels turning and stopped, then a pick. A point to spend comes
/// with the player's levels, which the tour's missions alone seldom bring; as with the weapons' levels, the
/// tour grants the first one itself when the record has none.
bool GainAPerk(ShotPlayer& player) {
    if (player.HasSaved("menus-meta-perks")) {
        return true;
    }
    PlayerState& state = PlayerStateController::GetState();
    if (state.PerkPoints() <= 0) {
        Log::Info("shots: a perk point is granted for the tour's picture of the perk picker");
        state.SetPerkPoints(1);
        PlayerStateController::Save(true);
    }
    if (!OpenTab(player, "TownHall") || !player.Press("Menu/TownHall/Panel/Gain")) {
        Log::Error("shots: the town hall offered no perk to gain");
        return false;
    }
    SceneObject* perks = player.Find("Popups/Perks");
    MetaPerkPickerScreen* picker = perks != nullptr ? perks->GetComponent<MetaPerkPickerScreen>() : nullptr;
    if (!player.WaitUntil([picker] { return IsPickerMidSpin(picker); }, 10) ||
        !player.Save("menus-meta-perks-spinning")) {
        Log::Error("shots: the perk picker's reels were not seen turning");
        return false;
    }
    if (!player.WaitUntil([picker] { return IsPickerReady(picker); }, 10)) {
        Log::Error("shots: the perk picker did not come up");
        return false;
    }
    if (!player.Save("menus-meta-perks")) {
        return false;
    }
    player.Tap(&picker->Buttons()[0]->GetSceneObject());
    return player.WaitUntil([picker] { return !picker->IsOpen(); }, 3) && (player.Seconds(0.5f), true);
}

/// From the worlds tab, through the planning screen, into the mission; short of energy, the offer to buy
/// it with gems is photographed once and declined, and the phone put away until the energy is back.
bool StartMission(ShotPlayer& player) {
    for (int wait = 0; wait <= MaxEnergyWaits; ++wait) {
        AnswerMenuPopups(player);
        if (!OpenTab(player, "Worlds", "World") && !player.Shown("Menu/World")) {
            Log::Error("shots: the worlds tab did not open");
            return false;
        }
        if (!player.Press("Menu/Main/Buttons/Play") ||
            !player.WaitUntil([&] { return player.Shown("Popups/Planning"); }, 3)) {
            Log::Error("shots: the play button opened no planning");
            return false;
        }
        player.Seconds(0.6f);
        TakeSurvivors(player);
        player.Press("Popups/Planning/Panel/Play");
        if (player.WaitUntil([&] { return player.Shown("Popups/Planning/Warning"); }, 0.5f)) {
            player.Seconds(0.4f);
            player.Press("Popups/Planning/Warning/Panel/Yes");
        }
        const bool started = player.WaitUntil(
            [&] {
                const Scene* scene = player.Session().App().Scenes().ActiveScene();
                return (scene != nullptr && scene->BuildIndex() == SceneIndices::Game) ||
                       player.Shown("Popups/Convert");
            },
            10);
        if (started && !player.Shown("Popups/Convert")) {
            return true;
        }
        if (!player.Shown("Popups/Convert")) {
            Log::Error("shots: the planning screen's play button led nowhere");
            return false;
        }
        player.Seconds(PopInSeconds);
        if (!player.SaveOnce("menus-convert")) {
            return false;
        }
        player.Press("Popups/Convert/Panel/Exit");
        player.Seconds(0.4f);
        player.Press("Popups/Planning/Panel/Back");
        player.Session().Away(EnergyWaitSeconds);
        player.Seconds(1);
    }
    Log::Error("shots: the energy never came back");
    return false;
}

}  // namespace

bool TourTheWorlds(ShotPlayer& player) {
    const int worlds = WorldController::GetWorldAmount();
    int tries = 0;
    int lastBoss = 0;
    while (true) {
        if (!WaitForMenus(player)) {
            Log::Error("shots: the menus take no press");
            return false;
        }
        AnswerMenuPopups(player);
        const PlayerState& state = PlayerStateController::GetState();
        if (state.CurrentWorld > worlds) {
            break;
        }
        const int world = state.CurrentWorld;
        const int boss = state.CurrentBoss();
        const std::string worldShot = fmt::format("world-{}", world);
        if (!player.HasSaved(worldShot)) {
            if (!OpenTab(player, "Worlds", "World") && !player.Shown("Menu/World")) {
                Log::Error("shots: the worlds tab did not open");
                return false;
            }
            player.Seconds(1);
            if (!player.Save(worldShot)) {
                return false;
            }
        }
        if (!GainAPerk(player)) {
            return false;
        }

        const int here = world * 10 + boss;
        tries = here == lastBoss ? tries + 1 : 1;
        lastBoss = here;
        if (tries > MaxTriesPerBoss) {
            Log::Warning(
                "shots: world {} boss {} still stands after {} tries; the bosses after it are visited "
                "on their own",
                world, boss, MaxTriesPerBoss);
            return VisitTheRest(player);
        }
        if (!OpenChests(player)) {
            return false;
        }
        RaiseWeapons();
        if (!StartMission(player)) {
            return false;
        }
        const std::optional<bool> won = PlayMission(player, {});
        if (!won) {
            return false;
        }
        Log::Info("shots: world {} boss {} {} at try {}", world, boss, *won ? "won" : "lost", tries);
    }

    // Every world is cleared: the thanks and the last chest.
    if (!player.WaitUntil([&player] { return player.Shown("Popups/FinishedContent"); }, 10)) {
        Log::Error("shots: the finished-content popup did not come up after the last boss");
        return false;
    }
    // Left up: the next stop pictures it.
    return true;
}

}  // namespace rotfang::playtest
