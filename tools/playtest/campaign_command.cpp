#include "tools/playtest/campaign_command.hpp"

#include "app/game_content.hpp"
#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/catalogues/scene_indices.hpp"
#include "data/economy/chest_meta_controller.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/core/jobs.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/viewport.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "menus/chest/chest_open_animator.hpp"
#include "menus/chest/gain_visuals.hpp"
#include "menus/items/level_up_animation.hpp"
#include "menus/items/profile_display_meta_screen.hpp"
#include "menus/items/survivor_profile.hpp"
#include "menus/loading_screen.hpp"
#include "menus/store/store_controller.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/screens/game_over_screen.hpp"
#include "missions/mission_controller.hpp"
#include "tools/playtest/mission_player.hpp"
#include "tools/playtest/screen_hands.hpp"
#include "tools/playtest/tutorial_player.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace rotfang::playtest {

namespace {

/// Longer than any one screen takes to come up or go.
constexpr float ScreenTimeout = 20;
/// Longer than any mission should take.
constexpr double MissionTimeLimit = 3600;
/// A person who is out of energy puts the phone away for this long, then looks again.
constexpr double EnergyWaitSeconds = 20 * 60;
/// More waits than this for one mission's energy means the energy never comes back.
constexpr int MaxEnergyWaits = 40;
/// The most upgrades bought in one visit of a tab, so that a fault that lets one repeat cannot run on.
constexpr int MaxUpgradesPerVisit = 60;
constexpr int MaxChestsPerVisit = 30;
constexpr int MaxQuestClaimsPerVisit = 10;

/// The attempts at one boss and what the player carried into the last of them.
struct BossRow {
    int world = 0;
    int boss = 0;
    int attempts = 0;
    bool won = false;
    int bestWeaponLevel = 0;
    double meanWeaponLevel = 0;
    int survivors = 0;
    int coins = 0;
    /// The chests opened and the item levels bought in the menus after its attempts.
    int chests = 0;
    int levelsBought = 0;
};

/// The hands of the campaign: taps what the screen shows and waits as a person does.
class CampaignPlayer : public ScreenHands {
public:
    explicit CampaignPlayer(PlaySession& session) : ScreenHands(session) {}

    Scene* Active() { return Session().App().Scenes().ActiveScene(); }
    int ActiveIndex() {
        const Scene* scene = Active();
        return scene != nullptr ? scene->BuildIndex() : -1;
    }
};

bool IsCoverUp() {
    const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
    return cover != nullptr && (cover->IsLoadingAnimated() || cover->GetSceneObject().ActiveSelf());
}

/// The menus are on screen with nothing fading over them, and take a tap: the click blocker is held
/// while the world screen replays the progress of the mission just played.
bool AreMenusReady(CampaignPlayer& hands) {
    return hands.ActiveIndex() == SceneIndices::Main && !IsCoverUp() && !hands.Shown("Popups/Blocker");
}

/// Taps the chest show through to its end.
bool WatchChestShow(CampaignPlayer& hands) {
    return hands.WaitUntil(
        [&hands] {
            if (!ChestOpenAnimator::IsShowing()) {
                return true;
            }
            const ChestOpenAnimator* show = ChestOpenAnimator::UnsafeInstance();
            if (show != nullptr && !show->IsBusy()) {
                hands.TapAt(ScreenPoints / 2.0f);
            }
            return false;
        },
        120);
}

/// The level-up show after an upgrade: waits for it to finish and taps it away.
bool WatchLevelUp(CampaignPlayer& hands) {
    const auto showing = [] {
        const LevelUpAnimation* show = LevelUpAnimation::UnsafeInstance();
        return show != nullptr && show->IsShowing();
    };
    if (!hands.WaitUntil(showing, 2)) {
        return true;
    }
    return hands.WaitUntil(
        [&] {
            if (!showing()) {
                return true;
            }
            if (LevelUpAnimation::Instance()->IsDone()) {
                hands.TapAt(ScreenPoints / 2.0f);
            }
            return false;
        },
        30);
}

/// Answers whatever popup the menus put up by themselves; true when one was answered.
bool AnswerMenuPopups(CampaignPlayer& hands) {
    if (ChestOpenAnimator::IsShowing()) {
        return WatchChestShow(hands);
    }
    if (hands.Shown("Popups/Terms")) {
        return hands.Press(hands.Find("Popups/Terms/Shade/Panel/Accept"));
    }
    if (hands.Shown("Popups/DailyBonus")) {
        if (hands.Press(hands.Find("Popups/DailyBonus/Panel/Claim"))) {
            hands.Seconds(2);
            return true;
        }
        return hands.Press(hands.Find("Popups/DailyBonus/Panel/Close"));
    }
    for (const char* popup : {"Popups/DailyMissions/Panel/Close", "Popups/Settings/Panel/Close"}) {
        if (hands.Shown(popup)) {
            return hands.Press(hands.Find(popup));
        }
    }
    if (hands.Shown("Popups/Convert")) {
        return hands.Press(hands.Find("Popups/Convert/Panel/Exit"));
    }
    return false;
}

/// What stands open over the menus, to say where play stopped.
std::string OpenPopups(CampaignPlayer& hands) {
    std::string open;
    for (const char* root : {"Popups", "Menu"}) {
        const SceneObject* parent = hands.Find(root);
        if (parent == nullptr) {
            continue;
        }
        for (const auto& child : parent->Children()) {
            if (child->ActiveSelf()) {
                open += fmt::format("{}{}/{}", open.empty() ? "" : ", ", root, child->Name());
            }
        }
    }
    return open.empty() ? "nothing" : open;
}

/// Opens a tab of the bottom bar by its button and waits for its screen.
bool OpenTab(CampaignPlayer& hands, const std::string& button, const std::string& screen) {
    if (hands.Shown("Menu/" + screen)) {
        return true;
    }
    if (!hands.Press(hands.Find("Menu/Navigation/" + button))) {
        return false;
    }
    const bool open = hands.WaitUntil([&] { return hands.Shown("Menu/" + screen); }, 3);
    hands.Seconds(0.5f);
    return open;
}

int ItemLevel(const BasePlayerProgressionMetadata& item) {
    PlayerState& state = PlayerStateController::GetState();
    if (const auto* weapon = dynamic_cast<const WeaponMetadata*>(&item)) {
        return state.GetWeaponState(weapon->Id()).Xp().Level;
    }
    return state.GetSurvivorState(item.Id()).Xp().Level;
}

/// Upgrades every item of a tab that is ready and affordable, one level at a time, for as long as
/// the coins last. The upgrade button stays live when only coins are short and then offers gems for
/// them: that offer is turned down, since the gems go to chests.
int UpgradeAll(CampaignPlayer& hands, const std::string& tab) {
    if (!OpenTab(hands, tab, tab)) {
        return 0;
    }
    const std::string screenPath = "Menu/" + tab;
    const auto* screen =
        hands.Find(screenPath) != nullptr ? hands.Find(screenPath)->GetComponent<ProfileDisplayMetaScreen>() : nullptr;
    if (screen == nullptr) {
        return 0;
    }
    int bought = 0;
    // The coins go first to what is upgraded most already: the guns the missions are fought with, as the
    // mission player takes the most upgraded gun it is offered.
    std::vector<std::size_t> order(screen->DisplayedProfiles().size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto levelAt = [&](std::size_t index) {
        const BasePlayerProgressionMetadata* item = screen->DisplayedProfiles()[index]->Metadata();
        return item != nullptr ? ItemLevel(*item) : 0;
    };
    std::ranges::sort(order, [&](std::size_t a, std::size_t b) {
        return levelAt(a) != levelAt(b) ? levelAt(a) > levelAt(b) : a < b;
    });
    for (const std::size_t index : order) {
        if (bought >= MaxUpgradesPerVisit) {
            break;
        }
        if (index >= screen->DisplayedProfiles().size() ||
            !hands.Press(&screen->DisplayedProfiles()[index]->GetSceneObject())) {
            continue;
        }
        if (!hands.WaitUntil([&] { return hands.Shown(screenPath + "/Popup"); }, 2)) {
            continue;
        }
        hands.Seconds(0.4f);
        const BasePlayerProgressionMetadata* item = screen->DisplayedProfiles()[index]->Metadata();
        while (item != nullptr && bought < MaxUpgradesPerVisit) {
            const int level = ItemLevel(*item);
            if (!hands.Press(hands.Find(screenPath + "/Popup/Panel/Upgrade"))) {
                break;
            }
            WatchLevelUp(hands);
            hands.Seconds(0.4f);
            if (hands.Shown("Popups/Convert")) {
                hands.Press(hands.Find("Popups/Convert/Panel/Exit"));
                hands.WaitUntil([&] { return !hands.Shown("Popups/Convert"); }, 2);
            }
            if (ItemLevel(*item) <= level) {
                break;
            }
            ++bought;
        }
        hands.Press(hands.Find(screenPath + "/Popup/Panel/Close"));
        hands.WaitUntil([&] { return !hands.Shown(screenPath + "/Popup"); }, 2);
    }
    return bought;
}

/// Opens the chests that wait in the store, then spends the gems earned in play on the dearest chests
/// they pay for.
int OpenChests(CampaignPlayer& hands) {
    if (!OpenTab(hands, "Shop", "Store")) {
        Log::Info("campaign: the store did not open; open: {}", OpenPopups(hands));
        return 0;
    }
    int opened = 0;
    const auto watch = [&] {
        ++opened;
        hands.WaitUntil([] { return ChestOpenAnimator::IsShowing(); }, 3);
        WatchChestShow(hands);
        hands.WaitUntil([&] { return AreMenusReady(hands); }, 5);
    };
    constexpr std::array<const char*, 4> Rows{"LegendaryChest", "EpicChest", "RareChest", "CommonChest"};
    for (const char* row : Rows) {
        const std::string base = fmt::format("Menu/Store/Panel/List/Content/{}", row);
        while (opened < MaxChestsPerVisit && hands.Press(hands.Find(base + "/Open"))) {
            watch();
        }
    }
    for (const char* row : Rows) {
        const std::string base = fmt::format("Menu/Store/Panel/List/Content/{}", row);
        const SceneObject* object = hands.Find(base);
        const ChestStoreItem* item = object != nullptr ? object->GetComponent<ChestStoreItem>() : nullptr;
        while (item != nullptr && opened < MaxChestsPerVisit &&
               PlayerStateController::GetState().Gems() >= item->GemCost() && hands.Press(hands.Find(base + "/Buy"))) {
            watch();
        }
    }
    PlayerState& state = PlayerStateController::GetState();
    for (const RarityType rarity : AllRarities) {
        if (state.GetChestAmount(rarity) > 0) {
            Log::Warning("campaign: {} {} chests were left unopened in the store", state.GetChestAmount(rarity),
                         RarityName(rarity));
        }
    }
    return opened;
}

/// Collects the gems of every daily mission that is done, as a person does who sees the button's badge.
int ClaimQuests(CampaignPlayer& hands) {
    OpenTab(hands, "Worlds", "World");
    if (!hands.Press(hands.Find("Menu/World/DailyMissions")) ||
        !hands.WaitUntil([&] { return hands.Shown("Popups/DailyMissions"); }, 3)) {
        return 0;
    }
    hands.Seconds(0.5f);
    int claimed = 0;
    // A collected slot takes a new quest at once, so each row is looked at again until nothing is left.
    for (bool found = true; found && claimed < MaxQuestClaimsPerVisit;) {
        found = false;
        const SceneObject* rows = hands.Find("Popups/DailyMissions/Panel/Rows");
        if (rows == nullptr) {
            break;
        }
        for (const auto& row : rows->Children()) {
            const SceneObject* collect = row->Find("Quest/Collect");
            if (collect != nullptr && collect->ActiveInHierarchy() && hands.Press(collect)) {
                ++claimed;
                found = true;
                hands.Seconds(1);
                break;
            }
        }
    }
    hands.Press(hands.Find("Popups/DailyMissions/Panel/Close"));
    hands.WaitUntil([&] { return !hands.Shown("Popups/DailyMissions"); }, 3);
    return claimed;
}

/// Every item level of the weapons owned.
std::vector<int> WeaponLevels() {
    std::vector<int> levels;
    PlayerState& state = PlayerStateController::GetState();
    for (const WeaponMetadata* weapon : MetadataController::Weapons()) {
        PlayerWeaponState& owned = state.GetWeaponState(weapon->Id());
        if (owned.IsUnlocked()) {
            levels.push_back(owned.Xp().Level);
        }
    }
    return levels;
}

int OwnedSurvivors() {
    int count = 0;
    PlayerState& state = PlayerStateController::GetState();
    for (const SurvivorMetadata* survivor : MetadataController::Survivors()) {
        count += state.GetSurvivorState(survivor->Id()).IsUnlocked() ? 1 : 0;
    }
    return count;
}

/// Plays the mission scene from its weapon offer to the menus; the outcome, or empty when stuck.
std::optional<bool> PlayOneMission(CampaignPlayer& hands, std::string& stuck, std::string& reached) {
    if (!hands.WaitUntil([] { return MissionController::UnsafeInstance() != nullptr; }, ScreenTimeout)) {
        stuck = "the mission scene did not come up";
        return std::nullopt;
    }
    MissionPlayer player(hands.Session(), {});
    const Time& time = hands.Session().App().GetTime();
    const double started = time.GameTime();
    while (true) {
        const MissionController* mission = MissionController::UnsafeInstance();
        if (mission == nullptr) {
            stuck = "the mission scene went away before its end";
            return std::nullopt;
        }
        if (mission->HasMissionEnded()) {
            break;
        }
        player.Step();
        if (!player.StuckReason().empty()) {
            stuck = player.StuckReason();
            return std::nullopt;
        }
        if (time.GameTime() - started > MissionTimeLimit) {
            stuck = "the mission went on for an hour";
            return std::nullopt;
        }
    }
    player.Lift();
    hands.Frames(2);
    const MissionController* ended = MissionController::Instance();
    const bool won = ended->IsMissionComplete();
    reached = fmt::format("room {} of {} after {:.0f} s", ended->Map().CurrentRoomIndex + 1, ended->Map().RoomCount(),
                          time.GameTime() - started);
    const auto claimReady = [] {
        const GameUiController* hud = GameUiController::UnsafeInstance();
        const GameOverScreen* over = hud != nullptr ? hud->MissionOverScreen() : nullptr;
        return over != nullptr && over->GetSceneObject().ActiveInHierarchy() && over->IsClaimReady();
    };
    const auto claimOffered = [&player, &claimReady] { return claimReady() || (player.AnswerEndScreens() && false); };
    if (!hands.WaitUntil(claimOffered, 60) || !hands.Press(hands.Find("Interface/Hud/MissionOver/Claim"))) {
        stuck = "the mission-over screen offered no claim";
        return std::nullopt;
    }
    if (!hands.WaitUntil([&hands] { return AreMenusReady(hands); }, 60)) {
        const Scene* scene = hands.Active();
        stuck = fmt::format("the menus did not come back after the mission (scene {}, cover {})",
                            scene != nullptr ? scene->Name() : "none", IsCoverUp() ? "up" : "down");
        return std::nullopt;
    }
    return won;
}

/// From the menus, starts a mission at the current boss: waits for energy where there is too little.
bool StartMission(CampaignPlayer& hands, std::string& stuck) {
    for (int wait = 0; wait <= MaxEnergyWaits; ++wait) {
        while (AnswerMenuPopups(hands)) {
            hands.Seconds(0.5f);
        }
        OpenTab(hands, "Worlds", "World");
        if (!hands.Press(hands.Find("Menu/Main/Buttons/Play"))) {
            stuck = "the world tab shows no play button";
            return false;
        }
        hands.WaitUntil([&] { return hands.Shown("Popups/Planning") || hands.Shown("Popups/Convert"); }, 3);
        if (!hands.Shown("Popups/Planning") && !hands.Shown("Popups/Convert")) {
            stuck = fmt::format("the play button opened neither planning nor the energy offer; open: {}",
                                OpenPopups(hands));
            return false;
        }
        if (hands.Shown("Popups/Planning")) {
            hands.Seconds(0.6f);
            TakeSurvivors(hands);
            hands.Press(hands.Find("Popups/Planning/Panel/Play"));
            // Slots left free (no survivor ready for them): go anyway.
            if (hands.WaitUntil([&] { return hands.Shown("Popups/Planning/Warning"); }, 0.5f)) {
                hands.Seconds(0.4f);
                hands.Press(hands.Find("Popups/Planning/Warning/Panel/Yes"));
            }
            if (hands.WaitUntil([&] { return hands.ActiveIndex() == SceneIndices::Game; }, ScreenTimeout)) {
                return true;
            }
            if (!hands.Shown("Popups/Convert")) {
                const SceneObject* play = hands.Find("Popups/Planning/Panel/Play");
                const Button* button = play != nullptr ? play->GetComponent<Button>() : nullptr;
                stuck = fmt::format("the planning screen's play button ({}) led nowhere; open: {}; energy {}",
                                    button == nullptr        ? "missing"
                                    : button->Interactable() ? "live"
                                                             : "dead",
                                    OpenPopups(hands), PlayerStateController::GetState().Energy());
                return false;
            }
        }
        // Short of energy: say no to the gems, put the phone away, come back later.
        hands.Press(hands.Find("Popups/Convert/Panel/Exit"));
        hands.Press(hands.Find("Popups/Planning/Panel/Back"));
        hands.Session().Away(EnergyWaitSeconds);
        hands.Seconds(1);
    }
    stuck = "energy never came back";
    return false;
}

BossRow RowFor(int world, int boss) {
    BossRow row{.world = world, .boss = boss};
    const std::vector<int> levels = WeaponLevels();
    if (!levels.empty()) {
        row.bestWeaponLevel = *std::max_element(levels.begin(), levels.end());
        double sum = 0;
        for (const int level : levels) {
            sum += level;
        }
        row.meanWeaponLevel = sum / static_cast<double>(levels.size());
    }
    row.survivors = OwnedSurvivors();
    row.coins = PlayerStateController::GetState().Coins();
    return row;
}

void PrintTable(const std::vector<BossRow>& rows) {
    fmt::print("world boss attempts won best_weapon_level mean_weapon_level survivors coins chests levels_bought\n");
    for (const BossRow& row : rows) {
        fmt::print("{:5} {:4} {:8} {:3} {:17} {:17.1f} {:9} {:5} {:6} {:13}\n", row.world, row.boss, row.attempts,
                   row.won ? "yes" : "no", row.bestWeaponLevel, row.meanWeaponLevel, row.survivors, row.coins,
                   row.chests, row.levelsBought);
    }
}

/// What one chest held, in a line.
std::string Describe(const ChestOpenResult& chest) {
    std::string cards;
    for (const auto& [item, count] : chest.GainedCards) {
        cards += fmt::format("{}{} x{}", cards.empty() ? "" : ", ", item->DisplayName(), count);
    }
    return fmt::format("{} chest: {} coins, {} gems, cards: {}", RarityName(chest.Type), chest.Coins, chest.Gems,
                       cards.empty() ? "none" : cards);
}

/// The last boss has fallen and the finished-content popup stands: takes its chest, opens it in the
/// store and says what it held.
PlayReport FinishContent(CampaignPlayer& hands, PlaySession& session, const std::vector<BossRow>& rows, int missions) {
    PlayerState& state = PlayerStateController::GetState();
    const int before = state.GetChestAmount(RarityType::Legendary);
    hands.Seconds(0.5f);
    if (!hands.Press(hands.Find("Popups/FinishedContent/Panel/Continue")) ||
        !hands.WaitUntil([&] { return !hands.Shown("Popups/FinishedContent"); }, 3)) {
        Log::Error("campaign: stuck: the finished-content popup did not take its continue");
        PrintTable(rows);
        return session.Finish("stuck", missions);
    }
    hands.Seconds(1.5f);
    if (state.GetChestAmount(RarityType::Legendary) != before + 1) {
        Log::Error("campaign: stuck: the finished-content popup gave no Legendary chest");
        PrintTable(rows);
        return session.Finish("stuck", missions);
    }
    std::vector<ChestOpenResult> opened;
    const ListenerId listener =
        ChestMetaController::ChestOpened().Add([&opened](const ChestOpenResult& chest) { opened.push_back(chest); });
    OpenChests(hands);
    ChestMetaController::ChestOpened().Remove(listener);
    const bool legendary =
        std::ranges::any_of(opened, [](const ChestOpenResult& chest) { return chest.Type == RarityType::Legendary; });
    for (const ChestOpenResult& chest : opened) {
        Log::Info("campaign: opened after the last boss: {}", Describe(chest));
    }
    PrintTable(rows);
    if (!legendary || state.GetChestAmount(RarityType::Legendary) != 0) {
        Log::Error("campaign: stuck: the finished-content chest did not open in the store");
        return session.Finish("stuck", missions);
    }
    fmt::print("finished content: the popup's Legendary chest was opened\n");
    return session.Finish("done", missions);
}

}  // namespace

PlayReport PlayCampaign(PlaySession& session, const std::filesystem::path& assets, const CampaignRun& run) {
    Application& application = session.App();
    // One worker, so that one seed gives one run.
    Jobs::SetWorkerCount(1);
    application.AddSystem<Physics>();
    UiSystem& interface = application.AddSystem<UiSystem>();
    interface.SetScreenPixels(ScreenPoints);
    interface.Textures().SetRoot(assets);
    AddGameContent(application, assets);
    application.Scenes().LoadSceneNow(SceneIndices::Preloader);
    // As the game does: what the campaign does is reported to the analytics files, and the record is kept
    // in the cloud folder when one is given.
    session.StartServices();

    CampaignPlayer hands(session);
    int missions = 0;
    const auto stuckAt = [&](const std::string& why, const std::vector<BossRow>& rows) {
        Log::Error("campaign: stuck: {}", why);
        PrintTable(rows);
        return session.Finish("stuck", missions);
    };

    // The first run: consent, the tutorial, and the first mission it leads into.
    TutorialPlayer tutorial(session.GetInput(), [&session](int count) { session.Frames(count); });
    const TutorialPlayer::Result first = tutorial.Play();
    if (!first.reachedMission) {
        return stuckAt(fmt::format("the tutorial did not lead to a mission: {}", first.stuck), {});
    }
    tutorial.Hold(Vec2{0});

    std::vector<BossRow> rows;
    std::string stuck;
    const int worlds = WorldController::GetWorldAmount();
    while (true) {
        const PlayerState& state = PlayerStateController::GetState();
        const int world = state.CurrentWorld;
        const int boss = state.CurrentBoss();
        if (rows.empty() || rows.back().world != world || rows.back().boss != boss) {
            rows.push_back(RowFor(world, boss));
        }
        if (rows.back().attempts >= run.maxAttempts) {
            return stuckAt(fmt::format("world {} boss {} was not beaten in {} attempts", world, boss, run.maxAttempts),
                           rows);
        }
        // The first mission is already under way when the tutorial hands over.
        if (hands.ActiveIndex() != SceneIndices::Game && !StartMission(hands, stuck)) {
            return stuckAt(stuck, rows);
        }
        BossRow& row = rows.back();
        const BossRow carried = RowFor(world, boss);
        row.bestWeaponLevel = carried.bestWeaponLevel;
        row.meanWeaponLevel = carried.meanWeaponLevel;
        row.survivors = carried.survivors;
        row.coins = carried.coins;
        ++row.attempts;
        ++missions;
        std::string reached;
        const std::optional<bool> won = PlayOneMission(hands, stuck, reached);
        if (!won) {
            return stuckAt(stuck, rows);
        }
        const PlayerState& after = PlayerStateController::GetState();
        row.won = after.CurrentWorld != world || after.CurrentBoss() != boss;
        Log::Info("campaign: world {} boss {} attempt {}: {} in {}", world, boss, row.attempts, *won ? "won" : "lost",
                  reached);

        // Back in the menus: what came up by itself, then the chests and the upgrades.
        hands.WaitUntil([&hands] { return AreMenusReady(hands); }, 60);
        hands.Seconds(1);
        for (int answered = 0; answered < 10 && AnswerMenuPopups(hands); ++answered) {
            hands.Seconds(0.5f);
        }
        if (hands.Shown("Popups/FinishedContent")) {
            return FinishContent(hands, session, rows, missions);
        }
        if (row.won && world == worlds && boss == WorldController::BossesPerWorld) {
            return stuckAt("the last boss fell, but the finished-content popup did not come", rows);
        }
        const int quests = ClaimQuests(hands);
        const int chests = OpenChests(hands);
        const int weapons = UpgradeAll(hands, "Armory");
        const int survivors = UpgradeAll(hands, "Barracks");
        row.chests += chests;
        row.levelsBought += weapons + survivors;
        Log::Info(
            "campaign: collected {} daily missions, opened {} chests, bought {} weapon and {} survivor levels; "
            "{} coins and {} gems left",
            quests, chests, weapons, survivors, PlayerStateController::GetState().Coins(),
            PlayerStateController::GetState().Gems());
        if (run.bosses > 0 &&
            std::ranges::count_if(rows, [](const BossRow& beaten) { return beaten.won; }) >= run.bosses) {
            PrintTable(rows);
            return session.Finish("done", missions);
        }
    }
}

}  // namespace rotfang::playtest
