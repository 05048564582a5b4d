/*
 * Runs the game's main menus on a record prepared before they load, and checks what they replay,
 * show, charge for and start. A test edits the record first and then calls Enter, since the replay
 * of a passed world, the chests and the save compensation are taken from the record on entry.
 * After that it calls the screens' own methods or their buttons and steps time by frames. The
 * manual clock and the application move together, so the waits in seconds follow the lengths of
 * the animations.
 */
#include "app/game_content.hpp"
#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/catalogues/meta_perk_metadata.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/catalogues/scene_indices.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/audio/audio.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "menus/main_ui_manager.hpp"
#include "menus/navigation_bar.hpp"
#include "menus/planning/planning_survivor_card.hpp"
#include "menus/planning/play_planning_ui_controller.hpp"
#include "menus/planning/survivor_selection_popup.hpp"
#include "menus/popups/menu_popups.hpp"
#include "menus/store/convert_controller.hpp"
#include "menus/town_hall/main_base_controller.hpp"
#include "menus/worlds/boss_progress_bar.hpp"
#include "menus/worlds/world_display_screen.hpp"
#include "mission_ui/pickers/pickers.hpp"
#include "missions/mission_controller.hpp"
#include "tests/support/engine_fixture.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace rotfang {
namespace {

/// The main menus entered on a record made ready beforehand, as on the return from a mission.
class WorldsTest : public ::testing::Test {
protected:
    // Leaves the application running with its content but with no scene loaded, so that each test
    // can still change the record before Enter.
    void SetUp() override {
        _app = std::make_unique<Application>(ApplicationOptions{.seed = 5, .clock = &clock});
        PlayerPrefs::Use(store);
        // As the program does: the scenes carry their music and sounds.
        _app->AddSystem<Audio>(AudioOptions{.output = AudioOutput::Silent});
        AddGameContent(*_app, FindAssetsFolder("").path);
        State().CurrentWorld = 1;
        State().DidPassTutorial = true;
    }
    void TearDown() override {
        // The application goes first, so errors logged while it shuts down are still caught by the
        // check that follows.
        _app.reset();
        log.FailOnUnexpectedErrors();
    }

    /// Loads the menus and waits for their cover to lift, when the return replay starts.
    void Enter() {
        main = &_app->Scenes().LoadSceneNow(SceneIndices::Main);
        Frames(1);
        // The wait is bounded at 120 frames, 2 seconds, so a cover that stays down can't hang the
        // test. Enter may be called again in the same test: it loads the menus afresh on the same
        // record, and main then points to the new scene.
        for (int frame = 0; frame < MaxCoverFrames && main->Find("Cover")->ActiveSelf(); ++frame) {
            Frames(1);
        }
        Frames(1);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The clock moves before the step, so code that reads the time during a frame sees
            // that frame's time and not the last one's.
            clock.Advance(Frame);
            _app->Step(Frame);
        }
    }
    // Frame, as a float, is a hair above 1/60, so one second divides to just under 60 and is cut
    // to 59. The added frame brings it back to 60, and a wait doesn't end a frame early.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / Frame) + 1); }
    /// The first visit's terms, which stand over the menus until they are answered.
    void AcceptTerms() {
        main->Find("Popups/Terms/Shade/Panel/Accept")->GetComponent<Button>()->Click();
        Frames(2);
    }
    bool Open(std::string_view path) { return main->Find(path)->ActiveInHierarchy(); }
    PlayerState& State() { return PlayerStateController::GetState(); }
    int Legendaries() { return State().GetChestAmount(RarityType::Legendary); }
    /// Sets the record at a boss: world and boss from 1.
    void Reach(int world, int boss) {
        // The boss counter can only be stepped forward, so a record already past the given boss is
        // left where it is. The world is written again after the stepping, and both replay marks
        // are cleared, so a test that wants a replay has to set them after this call.
        State().CurrentWorld = world;
        while (State().CurrentBoss() < boss) {
            State().ProgressBossCounter();
        }
        State().CurrentWorld = world;
        State().LastKilledBoss = 0;
        State().DidPassWorld = false;
    }
    // Makes a survivor found, at level 1, with one point of energy or none. Uncharged, it is owned
    // but resting, which planning treats differently from one that was not found.
    static void Ready(const SurvivorMetadata& survivor, bool charged = true) {
        PlayerSurvivorState& state = PlayerStateController::GetState().GetSurvivorState(survivor.Id());
        state.Xp().Level = 1;
        state.Energy = charged ? 1 : 0;
    }

    static constexpr float Frame = 1.0f / 60.0f;
    static constexpr int MaxCoverFrames = 120;
    // The clock, the log and the settings store are declared before the application that uses
    // them. Members are destroyed in reverse order, so they outlive it.
    ManualClock clock;
    test::LogWatch log;
    MemorySettingsStore store;
    Scene* main = nullptr;

private:
    std::unique_ptr<Application> _app;
};

TEST_F(WorldsTest, ThePassedWorldReplaysItsBossAndClearanceThenTheChestsFlyAndTheBackKeyWaits) {
    // The record of a player who has just beaten the third and last boss of world 2: the record
    // already stands at world 3, boss 1, and the two marks say what is still to be shown.
    Reach(3, 1);
    State().DidPassWorld = true;
    State().LastKilledBoss = 3;
    State().LogMissionGainedChest(RarityType::Rare);
    State().LogMissionGainedChest(RarityType::Epic);
    Enter();

    // A first visit's terms hide the menu: the replay waits for their answer.
    Seconds(1);
    EXPECT_EQ(State().LastKilledBoss, 3);
    EXPECT_TRUE(State().DidPassWorld);
    AcceptTerms();

    WorldDisplayScreen& screen = *WorldDisplayScreen::Instance();
    BossProgressBar& bar = *BossProgressBar::Instance();
    EXPECT_EQ(screen.DisplayedWorld(), 2) << "the world just passed is shown first";
    EXPECT_FALSE(Open("Menu/World/Cleared"));
    EXPECT_EQ(bar.SelectedBoss(), 3);
    // The boss's mark is cleared as its replay starts, while the world's mark stays set until the
    // clearance has played to its end. That is why the back key check below looks at the second
    // one.
    EXPECT_EQ(State().LastKilledBoss, 0);
    EXPECT_TRUE(UiClickBlocker::Instance()->IsBlocking());

    MainUiManager::Instance()->OnAndroidBackButtonClicked();
    Frames(1);
    EXPECT_TRUE(State().DidPassWorld) << "the back key must not cut the replay short";

    // The boss's unlock lets go of the blocker first; the world's animation still holds it.
    Seconds(2.3f);
    EXPECT_TRUE(UiClickBlocker::Instance()->IsBlocking());
    EXPECT_EQ(screen.DisplayedWorld(), 2);

    // The two waits add up to 3.8 seconds, enough for the world's animation to finish, the next
    // world to be shown and its first boss to be chosen.
    Seconds(1.5f);
    EXPECT_FALSE(State().DidPassWorld);
    EXPECT_EQ(screen.DisplayedWorld(), 3);
    EXPECT_EQ(bar.SelectedBoss(), 1);
    EXPECT_FALSE(UiClickBlocker::Instance()->IsBlocking());
    // More than one animation holds the blocker, so its count is checked as well: zero means that
    // each hold taken in the replay has been given back.
    EXPECT_EQ(UiClickBlocker::Instance()->Holders(), 0);
    EXPECT_EQ(State().GainedMissionChests().size(), 2u) << "the chests fly 0.3 s apart";
    Seconds(0.7f);
    EXPECT_TRUE(State().GainedMissionChests().empty());
}

TEST_F(WorldsTest, TheLastWorldPassedGrantsTwoLegendariesOnce) {
    const int worlds = WorldController::GetWorldAmount();
    // One past the last world is where the record stands when there is nothing further to play.
    // The screen then shows the last world that exists.
    Reach(worlds + 1, 1);
    State().DidPassWorld = true;
    State().LogMissionGainedChest(RarityType::Common);
    Enter();
    AcceptTerms();
    EXPECT_EQ(WorldDisplayScreen::Instance()->DisplayedWorld(), worlds);

    Seconds(3.6f);
    // One legendary chest comes with the end of the replay and the second with the press on
    // Continue.
    EXPECT_EQ(Legendaries(), 1);
    ASSERT_TRUE(Open("Popups/FinishedContent"));
    EXPECT_EQ(State().GainedMissionChests().size(), 1u) << "this ending flies no mission chests";
    FinishedContentPopup::Instance()->OnClickedContinue();
    EXPECT_EQ(Legendaries(), 2);
    EXPECT_FALSE(Open("Popups/FinishedContent"));

    // The mark is set again to force a second replay of the same ending. The total staying at 2
    // and the popup staying shut show that the reward doesn't hang on this mark alone. The terms
    // were answered before, so they are not accepted a second time.
    State().DidPassWorld = true;
    Enter();
    Seconds(3.6f);
    EXPECT_EQ(Legendaries(), 2);
    EXPECT_FALSE(Open("Popups/FinishedContent"));
}

TEST_F(WorldsTest, BossIconsShowClearedCurrentAndLockedAndOnlyOpenOnesAreChosen) {
    // In world 2 with boss 2 next, the three icons cover the three states: 1 is beaten and ticked,
    // 2 is current and has no mark, 3 is locked.
    Reach(2, 2);
    Enter();
    BossProgressBar& bar = *BossProgressBar::Instance();
    struct Case {
        int boss;
        bool locked, showsMark;
        const char* mark;
    };
    for (const Case& c : {Case{1, false, true, "Interface/Icons/Check.svg"}, Case{2, false, false, ""},
                          Case{3, true, true, "Interface/Icons/Lock.svg"}}) {
        SCOPED_TRACE(c.boss);
        const BossIconDisplay& icon = *bar.GetBossIconByBossNumber(c.boss);
        EXPECT_EQ(icon.IsLocked(), c.locked);
        EXPECT_EQ(icon.ShowsStatus(), c.showsMark);
        if (c.showsMark) {
            EXPECT_EQ(icon.StatusSprite(), c.mark);
        }
    }
    EXPECT_EQ(bar.SelectedBoss(), 2);

    bar.GetBossIconByBossNumber(3)->OnPointerClick({});
    EXPECT_EQ(bar.SelectedBoss(), 2) << "a locked boss cannot be chosen";
    bar.GetBossIconByBossNumber(1)->OnPointerClick({});
    EXPECT_EQ(bar.SelectedBoss(), 1) << "a beaten boss can be played again";
    // Bosses are numbered from 1 on screen and in the icon lookup, while the metadata list starts
    // at 0, so boss 1 is entry 0.
    EXPECT_EQ(SelectedBossDisplay::Instance()->Text(),
              fmt::format("1. {}", WorldController::GetWorldMetadata(2)->Bosses()[0].Name()));

    // From world 2 this goes to world 1, which is wholly beaten. World 3, shown next, is still
    // ahead of the record, and the second step left returns from it to world 2.
    WorldDisplayScreen::Instance()->ClickedLeft();
    EXPECT_EQ(bar.SelectedBoss(), 3) << "an earlier world offers its last boss";
    EXPECT_TRUE(Open("Menu/World/Cleared"));
    EXPECT_TRUE(Open("Menu/World/DailyMissions"));
    WorldDisplayScreen::Instance()->DisplayWorld(3);
    EXPECT_FALSE(Open("Menu/World/BossBar/Plate"));
    EXPECT_EQ(bar.SelectedBoss(), 3) << "a locked world leaves the choice as it was";
    EXPECT_FALSE(Open("Menu/Main/Buttons"));
    EXPECT_FALSE(Open("Menu/World/DailyMissions")) << "a world still ahead offers no daily missions";
    WorldDisplayScreen::Instance()->ClickedLeft();
    EXPECT_TRUE(Open("Menu/World/DailyMissions"));

    // The numbers just outside the valid 1 to 3. Each is reported as an error, and the refused
    // call must not leave the blocker held, or the menus would stop taking taps.
    for (int wrong : {0, 4}) {
        bar.ShowBossKilled(wrong);
        log.ExpectError(fmt::format("Tried to play boss dead for invalid number: {}", wrong));
    }
    EXPECT_FALSE(UiClickBlocker::Instance()->IsBlocking());
}

TEST_F(WorldsTest, FreeSlotsWarnOnlyWhileASlotAndAReadySurvivorAreLeft) {
    std::span<SurvivorMetadata* const> survivors = MetadataController::Survivors();
    // One more ready survivor than there are slots. With three picked, a fourth is still ready, so
    // a missing warning can only be due to the slots being full.
    ASSERT_GE(survivors.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        Ready(*survivors[static_cast<size_t>(i)]);
    }
    struct Case {
        int world, picks;
        bool warns;
    };
    // Past the last slot's world every slot is open, and a full planning must not ask.
    for (const Case& c : {Case{3, 1, true}, Case{3, 3, false}, Case{5, 2, true}, Case{5, 3, false}}) {
        SCOPED_TRACE(fmt::format("world {}, {} picked", c.world, c.picks));
        Reach(c.world, 1);
        Enter();
        PlayPlanningUiController& planning = *PlayPlanningUiController::Instance();
        planning.OpenPlayPlanning();
        Frames(1);
        for (int i = 0; i < c.picks; ++i) {
            planning.OnSurvivorSelected(
                SurvivorSelectionPopup::Instance()->GetProfile(survivors[static_cast<size_t>(i)]->Id()));
        }
        EXPECT_EQ(planning.GetCurrentFilledSlots(), std::min(c.picks, 3));
        EXPECT_EQ(planning.GetCurrentMaxSurvivorCount(), std::min(c.world, 3));
        planning.TryShowWarningPopup();
        EXPECT_EQ(Open("Popups/Planning/Warning"), c.warns);
    }
}

TEST_F(WorldsTest, PlanningFillsSlotsWithReadySurvivorsAndPlayStartsTheChosenMission) {
    std::span<SurvivorMetadata* const> survivors = MetadataController::Survivors();
    // Three kinds of survivor side by side: the first is charged, the second is found but has no
    // energy, and the third is left as the record has it, not found.
    Ready(*survivors[0]);
    Ready(*survivors[1], false);
    Reach(2, 1);
    State().SetEnergy(12);
    Enter();
    PlayPlanningUiController& planning = *PlayPlanningUiController::Instance();
    SurvivorSelectionPopup& picker = *SurvivorSelectionPopup::Instance();
    planning.OpenPlayPlanning();
    Frames(1);
    // World 2 opens two slots, so the third stays shut and names the world that opens it.
    EXPECT_TRUE(planning.Slots()[1]->IsLocked() == false);
    EXPECT_TRUE(planning.Slots()[2]->IsLocked());
    EXPECT_EQ(main->Find("Popups/Planning/Panel/Slots/C/Closed/Text")->GetComponent<Label>()->Text(), "WORLD 3");
    EXPECT_EQ(picker.Cards()[0]->Metadata(), survivors[0]) << "the ready survivor sorts first";

    planning.OnSurvivorSelected(picker.GetProfile(survivors[1]->Id()));
    planning.OnSurvivorSelected(picker.GetProfile(survivors[2]->Id()));
    EXPECT_EQ(planning.GetCurrentFilledSlots(), 0) << "resting and unfound survivors stay behind";
    planning.OnSurvivorSelected(picker.GetProfile(survivors[0]->Id()));
    EXPECT_EQ(planning.GetSelectedSurvivors(), std::vector<const SurvivorMetadata*>{survivors[0]});
    EXPECT_TRUE(picker.GetProfile(survivors[0]->Id())->IsSelected());
    planning.OnSurvivorSelected(picker.GetProfile(survivors[0]->Id()));
    EXPECT_EQ(planning.GetCurrentFilledSlots(), 0) << "picking it again takes it out";
    // Picked a third time, since the second pick took it out again and the mission needs someone
    // in a slot.
    planning.OnSurvivorSelected(picker.GetProfile(survivors[0]->Id()));

    BossProgressBar::Instance()->SetBossSelected(1, false);
    planning.OnClickedPlay();
    // A mission costs 5 energy, 12 - 5 = 7, and it is charged at the press, before the scene
    // changes.
    EXPECT_EQ(State().Energy(), 7);
    EXPECT_TRUE(UiClickBlocker::Instance()->IsBlocking());
    Seconds(1.2f);
    ASSERT_NE(Scenes().SceneByBuildIndex(SceneIndices::Game), nullptr) << "the mission scene takes over";
    EXPECT_EQ(MissionController::Instance()->WorldNumber(), 2);
    EXPECT_EQ(MissionController::Instance()->BossNumber(), 1);
    // Whatever has been logged up to here, the mission scene's loading included, is taken out of
    // the watch before TearDown looks for unexpected errors.
    log.TakeWarnings();
    log.TakeErrors();
}

TEST_F(WorldsTest, PlayShortOfEnergyOffersTheMissingPointsAndPlaysOnceTheyAreBought) {
    State().SetEnergy(3);
    State().AddGems(100 - State().Gems(), "test");
    Enter();
    PlayPlanningUiController& planning = *PlayPlanningUiController::Instance();
    ConvertController& convert = *ConvertController::Instance();
    planning.OpenPlayPlanning();
    planning.OnClickedPlay();
    ASSERT_TRUE(convert.IsOpen());
    // The offer is for the shortfall and not for the whole price: a mission costs 5 and 3 are
    // there, so 2 are missing.
    EXPECT_EQ(main->Find("Popups/Convert/Panel/Offer/Amount")->GetComponent<Label>()->Text(), "2");

    // Declined: nothing spent, nothing started, the planning screen as it was.
    convert.Close();
    // Longer than the 1.2 seconds in which an accepted press reaches the mission scene, so a start
    // that should not have happened would have shown by now.
    Seconds(1.5f);
    EXPECT_EQ(State().Energy(), 3);
    EXPECT_EQ(State().Gems(), 100);
    EXPECT_FALSE(UiClickBlocker::Instance()->IsBlocking());
    EXPECT_EQ(Scenes().SceneByBuildIndex(SceneIndices::Game), nullptr);
    EXPECT_TRUE(Open("Popups/Planning"));

    // Bought: the two points are paid for and the mission starts without another tap.
    planning.OnClickedPlay();
    convert.OnClickConvert();
    EXPECT_EQ(State().Gems(), 100 - convert.Price());
    // The 2 points bought bring the energy to 5, and the mission that starts at once spends them
    // all.
    EXPECT_EQ(State().Energy(), 0);
    EXPECT_TRUE(UiClickBlocker::Instance()->IsBlocking());
    Seconds(1.2f);
    EXPECT_NE(Scenes().SceneByBuildIndex(SceneIndices::Game), nullptr);
    log.TakeWarnings();
    log.TakeErrors();
}

TEST_F(WorldsTest, TheTownHallListsPerksByRarityPickedFirstAndSpendsAPointPerPick) {
    Enter();
    NavigationBar::Instance()->ButtonOfType(NavigationButtonType::TownHall)->OnPointerClick({});
    Frames(2);
    // The same button is read at three stages: with no perk point, with one, and after the point
    // is spent.
    const Button& gain = *main->Find("Menu/TownHall/Panel/Gain")->GetComponent<Button>();
    EXPECT_FALSE(gain.Interactable());
    EXPECT_FALSE(Open("Menu/TownHall/Panel/Glow"));

    State().SetPerkPoints(1);
    // The last rare perk is taken on purpose. Where there are several, it can't lead its group by
    // its place in the catalogue, only by having been picked.
    MetaPerkMetadata* rare = nullptr;
    for (MetaPerkMetadata* perk : MetadataController::MetaPerks()) {
        if (perk->Rarity() == RarityType::Rare) {
            rare = perk;  // the last rare of the catalogue
        }
    }
    ASSERT_NE(rare, nullptr);
    State().MetaPerks().IncrementPerk(rare->Id());
    MainBaseController& hall = *main->Find("Menu/TownHall")->GetComponent<MainBaseController>();
    // The record was changed directly, so the screen is set up again to take in the new point and
    // the new perk.
    hall.Init();
    EXPECT_TRUE(gain.Interactable());
    EXPECT_TRUE(Open("Menu/TownHall/Panel/Glow"));
    const std::vector<const MetaPerkMetadata*> order = MainBaseController::OrderedPerks();
    ASSERT_EQ(order.size(), MetadataController::MetaPerks().size());
    // The order is compared by rarity alone, and the equal size above shows that the list is as
    // long as the catalogue.
    EXPECT_TRUE(std::ranges::is_sorted(order, {}, [](const MetaPerkMetadata* perk) { return perk->Rarity(); }));
    const auto firstRare = std::ranges::find_if(order, [](auto* perk) { return perk->Rarity() == RarityType::Rare; });
    EXPECT_EQ(*firstRare, rare) << "a picked perk comes first among its rarity";

    hall.OnClickedGainPerk();
    MetaPerkPickerScreen& picker = *main->Find("Popups/Perks")->GetComponent<MetaPerkPickerScreen>();
    ASSERT_TRUE(picker.IsOpen());
    EXPECT_FALSE(Open("Menu/TopBar")) << "the picker shows the gems itself";
    // The reels need time to come to rest, and the choice is read and picked after they have
    // stopped.
    Seconds(3);
    ASSERT_FALSE(picker.AnyReelSpinning());
    IPickable* choice = picker.CurrentChoices().front();
    const auto* perk = dynamic_cast<const MetaPerkMetadata*>(choice);
    // The count is read beforehand because the perk offered may already have an upgrade, such as
    // the rare one raised above.
    const int before = State().MetaPerks().GetPerkUpgrades(perk->Id());
    picker.Pick(choice);
    Frames(2);
    EXPECT_EQ(State().PerkPoints(), 0);
    EXPECT_EQ(State().MetaPerks().GetPerkUpgrades(perk->Id()), before + 1);
    EXPECT_FALSE(gain.Interactable()) << "the screen refreshes once the pick is made";
    EXPECT_TRUE(Open("Menu/TopBar"));
}

TEST_F(WorldsTest, ACorruptedRecordIsMadeUpForOnce) {
    // Also unsets the tutorial mark, as in a record that has lost its progress. The compensation
    // has to set it again, so that the player isn't sent through the tutorial a second time.
    State().SaveWasCorrupted = true;
    State().DidPassTutorial = false;
    const int gems = State().Gems();
    Enter();
    EXPECT_TRUE(Open("Popups/CorruptedSave"));
    EXPECT_EQ(main->Find("Popups/CorruptedSave/Panel/Gems/Amount")->GetComponent<Label>()->Text(), "+5,000");
    EXPECT_EQ(State().Gems(), gems + 5000);
    EXPECT_TRUE(State().DidPassTutorial);
    EXPECT_FALSE(State().SaveWasCorrupted);

    // The corruption mark was cleared on the first entry, so loading the menus again on the same
    // record neither opens the popup nor adds another 5,000.
    Enter();
    EXPECT_FALSE(Open("Popups/CorruptedSave"));
    EXPECT_EQ(State().Gems(), gems + 5000);
}

TEST_F(WorldsTest, TheBackKeyWaitsWhileAShowHoldsIt) {
    Enter();
    // The back key has to have something to leave, so the town hall is opened first. The same
    // press is then made twice, held and released, and only the second leads back to the world
    // page.
    NavigationBar::Instance()->ButtonOfType(NavigationButtonType::TownHall)->OnPointerClick({});
    Frames(2);
    MainUiManager& manager = *MainUiManager::Instance();
    manager.SetBackKeyHeld(true);
    manager.OnAndroidBackButtonClicked();
    EXPECT_TRUE(Open("Menu/TownHall"));
    manager.SetBackKeyHeld(false);
    manager.OnAndroidBackButtonClicked();
    Frames(2);
    EXPECT_FALSE(Open("Menu/TownHall"));
    EXPECT_TRUE(Open("Menu/World"));
}

}  // namespace
}  // namespace rotfang
