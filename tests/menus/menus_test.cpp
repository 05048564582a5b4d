/*
 * Tests the menus as a whole, from the boot scene and its consent step to the tabs, popups,
 * counters and flying icons, using the game's own assets. One fixture loads the main scene
 * directly, and a derived one starts at the preloader instead. Each test drives the code through
 * its public calls, steps frames on a manual clock and then reads what the scene shows by object
 * path. Errors the log watch did not expect fail a test at teardown. Parts without a place in the
 * menus are built from small YAML snippets, and pure formatting and geometry are tested without a
 * scene.
 */
#include "app/game_content.hpp"
#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/catalogues/scene_indices.hpp"
#include "data/economy/energy_controller.hpp"
#include "data/formulas/progression_requirement_metadata.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/content/yaml_reader.hpp"
#include "engine/platform/frame_pacing.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/object_builder.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "menus/flying_resources.hpp"
#include "menus/items/survivor_profile.hpp"
#include "menus/loading_screen.hpp"
#include "menus/main_ui_manager.hpp"
#include "menus/navigation_bar.hpp"
#include "menus/preloader.hpp"
#include "menus/settings_popup.hpp"
#include "menus/shape_helpers.hpp"
#include "menus/top_bar.hpp"
#include "menus/worlds/star_display_item.hpp"
#include "services/cloud/cloud_save_controller.hpp"
#include "tests/support/engine_fixture.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/settings/player_prefs.hpp"
#include "toolkit/sound/sound_manager.hpp"
#include "toolkit/tweens/spline_path.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace rotfang {
namespace {

/// The game's own assets and the main-menu scene, loaded as the only scene, as on the return from a mission.
class MenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        _app = std::make_unique<Application>(ApplicationOptions{.seed = 3, .clock = &clock});
        // The store is in place before content and scene load, so what they read at start comes
        // from this test's empty settings and not from a player's.
        PlayerPrefs::Use(store);
        // As the program does: the scenes carry their music and sounds.
        _app->AddSystem<Audio>(AudioOptions{.output = AudioOutput::Silent});
        AddGameContent(*_app, FindAssetsFolder("").path);
        main = &_app->Scenes().LoadSceneNow(StartScene());
        Frames(1);
    }
    // Called from SetUp, when the test object is complete, so an override in a derived fixture
    // picks the scene.
    virtual int StartScene() const { return SceneIndices::Main; }

    void TearDown() override {
        // Destroying the application before the log is judged lets errors from its shutdown fail
        // the test too.
        _app.reset();
        log.FailOnUnexpectedErrors();
    }

    // At the default length, 30 frames are half a second and 300 are five; the waits in the tests
    // below are counted this way.
    void Frames(int count, float frameLength = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(frameLength);
            _app->Step(frameLength);
        }
    }

    template <typename T>
    T& At(std::string_view path) {
        SceneObject* object = main->Find(path);
        EXPECT_NE(object, nullptr) << path;
        T* component = object->GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
    // Reads the object's own switch, not its parents': an object can be open by this measure under
    // a hidden parent. The path must exist, as the result of the search is used directly.
    bool Open(std::string_view path) { return main->Find(path)->ActiveSelf(); }
    const std::string& Text(std::string_view path) { return At<Label>(path).Text(); }
    PlayerState& State() { return PlayerStateController::GetState(); }

    ManualClock clock;
    test::LogWatch log;
    MemorySettingsStore store;
    Scene* main = nullptr;

private:
    std::unique_ptr<Application> _app;
};

TEST_F(MenusTest, ARejectionNothingHandlesIsLoggedOnceTheGameHasStarted) {
    Promise<> lost;
    lost.Reject("nobody waited");
    Frames(1);
    // Expecting the error accounts for it; otherwise the check in TearDown would fail this test.
    log.ExpectError("Caught unhandled promise exception on object a promise! Exception:\nPromiseError: nobody waited");
}

TEST_F(MenusTest, CoverLiftsAndANewerFadeSettlesTheOlder) {
    LoadingScreen& cover = *MainUiManager::Instance()->GetLoadingScreen();
    Frames(40);
    EXPECT_FALSE(Open("Cover")) << "the menu's loader lifts the cover at once on a return from a mission";

    // The second call comes before a frame has run, so the first fade is replaced while still
    // under way. Its promise must be settled within that call, and its ending must no longer touch
    // the cover.
    Promise<> older = cover.Fade(false, true, true);
    Promise<> newer = cover.Fade(true, true, false);
    EXPECT_TRUE(older.IsResolved()) << "the replaced fade is settled, so nobody waits on it for ever";
    Frames(40);
    EXPECT_TRUE(newer.IsResolved());
    EXPECT_TRUE(Open("Cover")) << "the older fade-out's end must not hide the newer fade-in";
    EXPECT_FLOAT_EQ(At<CanvasGroup>("Cover").Alpha(), 1);
}

TEST_F(MenusTest, FadesInRealTimeRunUnderAStoppedClockAndInstantFadesStayActive) {
    LoadingScreen& cover = *MainUiManager::Instance()->GetLoadingScreen();
    cover.Fade(true, false, false);
    EXPECT_TRUE(cover.IsLoadingAnimated());
    // With the time scale at 0, game time stands still while the frames go on. The fade must still
    // finish within 40 of them, two thirds of a second, or a paused game would stay behind its
    // cover.
    GameTime().SetTimeScale(0);
    Promise<> out = cover.Fade(false, true, true);
    Frames(40);
    EXPECT_TRUE(out.IsResolved());
    EXPECT_FALSE(Open("Cover"));
    EXPECT_FALSE(cover.IsLoadingAnimated());

    // This fade settles within the call, with no frame run. It leaves the cover active at alpha 0,
    // unlike the animated fade above, which ended by switching the object off.
    Promise<> instant = cover.Fade(false, false, false);
    EXPECT_TRUE(instant.IsResolved());
    EXPECT_TRUE(Open("Cover"));
    EXPECT_FLOAT_EQ(At<CanvasGroup>("Cover").Alpha(), 0);
}

TEST_F(MenusTest, TheBlockerHidesOnlyWhenItsLastHolderLetsGo) {
    UiClickBlocker& blocker = *UiClickBlocker::Instance();
    // The blocker counts its holders: two requests make 2, the first release leaves 1 and it still
    // blocks, the second leaves 0. The third release is one too many and must stop at 0; a count
    // of -1 would swallow the next request.
    blocker.SetNoClicks(true);
    blocker.SetNoClicks(true);
    blocker.SetNoClicks(false);
    EXPECT_TRUE(blocker.IsBlocking()) << "one sequence ending must not drop another's blocker";
    blocker.SetNoClicks(false);
    blocker.SetNoClicks(false);
    EXPECT_FALSE(blocker.IsBlocking());
    EXPECT_EQ(blocker.Holders(), 0);

    // One click can be awaited at a time. The second call rejects the first promise with
    // "Disposed", and it does so at once, as the flag is read without a frame between. The handler
    // also keeps that rejection from being reported as unhandled.
    Promise<> first = blocker.CatchNextUiClick();
    bool disposed = false;
    first.Catch([&](const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            disposed = std::string(e.what()) == "Disposed";
        }
    });
    Promise<> second = blocker.CatchNextUiClick();
    EXPECT_TRUE(disposed);
    // A press on the blocker itself settles the waiting promise and lets the blocker go, so the
    // caller has no release to make.
    blocker.OnPointerDown({});
    EXPECT_TRUE(second.IsResolved());
    EXPECT_FALSE(blocker.IsBlocking());
}

TEST_F(MenusTest, TabsOpenOneScreenAndTheBackKeyReturnsToTheWorldsUnlessBlocked) {
    NavigationBar& bar = *NavigationBar::Instance();
    EXPECT_TRUE(bar.ButtonOfType(NavigationButtonType::Main)->IsSelected());
    bar.ButtonOfType(NavigationButtonType::Armory)->OnPointerClick({});
    // Half a second for the change of screens to settle before the objects' switches are read.
    Frames(30);
    EXPECT_TRUE(Open("Menu/Armory"));
    EXPECT_FALSE(Open("Menu/World"));
    EXPECT_TRUE(bar.ButtonOfType(NavigationButtonType::Armory)->IsSelected());
    EXPECT_FALSE(bar.ButtonOfType(NavigationButtonType::Main)->IsSelected());
    EXPECT_FALSE(Open("Menu/Navigation/Worlds/Title")) << "only the selected tab shows its title";

    MainUiManager& manager = *MainUiManager::Instance();
    // The same key press is tried twice, first with the blocker held and then without it, so the
    // block alone explains the difference.
    manager.SetInvisibleBlockActive(true);
    manager.OnAndroidBackButtonClicked();
    EXPECT_TRUE(Open("Menu/Armory")) << "the back key is ignored while a sequence holds the blocker";

    manager.SetInvisibleBlockActive(false);
    manager.OnAndroidBackButtonClicked();
    Frames(30);
    EXPECT_FALSE(Open("Menu/Armory"));
    EXPECT_TRUE(Open("Menu/World"));
    EXPECT_TRUE(bar.ButtonOfType(NavigationButtonType::Main)->IsSelected());
    EXPECT_FALSE(store.GetString(PlayerStateController::ProgressPlayerPrefKey).empty())
        << "the back key saves the record through the settings";
}

TEST_F(MenusTest, OpeningTheStoreFromThePlusSelectsItsTab) {
    // The plus sign opens the store without a tap on its tab, so the bar's selection has to follow
    // the screen; otherwise two parts of the menu would disagree about where the player is.
    TopBarUi::Instance()->OnClickedPlusSign();
    Frames(30);
    EXPECT_TRUE(Open("Menu/Store"));
    EXPECT_TRUE(NavigationBar::Instance()->ButtonOfType(NavigationButtonType::Shop)->IsSelected());
    EXPECT_FALSE(NavigationBar::Instance()->ButtonOfType(NavigationButtonType::Main)->IsSelected());
}

TEST_F(MenusTest, ALockedWorldShowsWhatToClearInsteadOfPlay) {
    // World 2 is the locked example below, so the catalogue must hold at least two worlds.
    ASSERT_GE(WorldController::GetWorldAmount(), 2);
    State().CurrentWorld = 1;
    // With the record at world 1, world 2 is locked, and the text names the world before it: 2 - 1
    // = 1. World 1 then brings the buttons back, and a number one past the last world shows
    // neither the buttons nor the text.
    MainPart::Instance()->UpdateAccordingToWorld(2);
    EXPECT_FALSE(Open("Menu/Main/Buttons"));
    EXPECT_TRUE(Open("Menu/Main/Locked"));
    EXPECT_EQ(Text("Menu/Main/Locked"), "Clear world 1 to unlock");

    MainPart::Instance()->UpdateAccordingToWorld(1);
    EXPECT_TRUE(Open("Menu/Main/Buttons"));
    EXPECT_FALSE(Open("Menu/Main/Locked"));
    MainPart::Instance()->UpdateAccordingToWorld(WorldController::GetWorldAmount() + 1);
    EXPECT_FALSE(Open("Menu/Main/Buttons"));
    EXPECT_FALSE(Open("Menu/Main/Locked")) << "no world to clear past the last one";
}

TEST_F(MenusTest, BadgesCountWhatWaitsOnEachTab) {
    NavigationButton& shop = *NavigationBar::Instance()->ButtonOfType(NavigationButtonType::Shop);
    EXPECT_FALSE(Open("Menu/Navigation/Shop/Badge"));
    // The count is written even while the badge is hidden, so the label reads "0" rather than
    // keeping an old number.
    EXPECT_EQ(Text("Menu/Navigation/Shop/Badge/Count"), "0");
    // Chests are summed over their rarities: 2 common and 1 epic give 3. The shop's button is
    // refreshed by hand here, whereas the perk points below reach the town hall's badge without a
    // call.
    State().AddChest(RarityType::Common, 2);
    State().AddChest(RarityType::Epic, 1);
    shop.Refresh();
    EXPECT_TRUE(Open("Menu/Navigation/Shop/Badge"));
    EXPECT_EQ(Text("Menu/Navigation/Shop/Badge/Count"), "3");

    State().SetPerkPoints(2);
    EXPECT_EQ(Text("Menu/Navigation/TownHall/Badge/Count"), "2") << "perk points refresh the town hall's badge";
}

// The tab buttons carry their own badges; this spare badge has no place in the menus yet.
TEST_F(MenusTest, ASpareBadgeShowsACountAndHidesAtNone) {
    // The builder adds the snippet's objects to the loaded scene using the game's own component
    // types. Values such as Badge/Count are paths from the object that carries the component, and
    // Finish comes before the components are used.
    ObjectBuilder builder(ContentSystem::Current().Types(), &ContentSystem::Current().Assets());
    builder.BuildInto(*main, ParseYaml(R"(
Spare:
  components: {RectTransform: {}, ItemNotification: {bgNotification: Badge, amountText: Badge/Count}}
  children:
    Badge:
      components: {RectTransform: {}, Image: {}}
      children: {Count: {components: {RectTransform: {}, Label: {}}}}
)",
                                       "spare.yaml"));
    builder.Finish();
    ItemNotification& badge = At<ItemNotification>("Spare");
    badge.Set(4);
    EXPECT_TRUE(Open("Spare/Badge"));
    EXPECT_EQ(Text("Spare/Badge/Count"), "4");
    badge.Set(0);
    EXPECT_FALSE(Open("Spare/Badge"));
    // A negative count hides the badge just as 0 does, so a caller may pass a difference without
    // checking its sign.
    badge.Set(-2);
    EXPECT_FALSE(Open("Spare/Badge"));
}

// No card of the menus carries an add button yet; one is built here as a card template would hold it.
TEST_F(MenusTest, ACardsAddButtonOffersTheCardAndItsPanelShowsAndHides) {
    ObjectBuilder builder(ContentSystem::Current().Types(), &ContentSystem::Current().Assets());
    builder.BuildInto(*main, ParseYaml(R"(
Card:
  components:
    RectTransform: {}
    SurvivorProfile: {}
    ExtensionAddProfile: {survivorProfile: ., addButton: Add, extension: Extension}
  children:
    Add: {components: {RectTransform: {}, Image: {}, Button: {}}}
    Extension: {active: false, components: {RectTransform: {}}}
)",
                                       "card.yaml"));
    builder.Finish();
    // One frame runs before the click, so the new components have had their start when the button
    // is pressed.
    Frames(1);
    ExtensionAddProfile& card = At<ExtensionAddProfile>("Card");
    EXPECT_EQ(card.GetSurvivorProfile(), &At<SurvivorProfile>("Card"));
    ExtensionAddProfile* offered = nullptr;
    // The event hands over the card itself by reference. Keeping its address lets the test prove
    // that the offered card is this very one and not an equal copy.
    card.AddedProfile.Add([&offered](ExtensionAddProfile& added) { offered = &added; });
    At<Button>("Card/Add").Click();
    EXPECT_EQ(offered, &card);
    card.ShowExtension();
    EXPECT_TRUE(Open("Card/Extension"));
    card.HideExtension();
    EXPECT_FALSE(Open("Card/Extension"));
}

// No boss bar shows stars yet; one is built here as a bar would hold it.
TEST_F(MenusTest, AStarFliesThroughItsPathThenLandsInItsPlaceWithAPulse) {
    ObjectBuilder builder(ContentSystem::Current().Types(), &ContentSystem::Current().Assets());
    builder.BuildInto(*main, ParseYaml(R"(
Star:
  position: [10, 10, 0]
  components: {StarDisplayItem: {fullImage: Full, starAnimationTime: 2, starScaleAmount: 1.2, starScaleTime: 0.3}}
  children: {Full: {active: false}}
)",
                                       "star.yaml"));
    builder.Finish();
    StarDisplayItem& star = At<StarDisplayItem>("Star");
    const Transform& full = main->Find("Star/Full")->GetTransform();
    star.Display(true);
    EXPECT_TRUE(Open("Star/Full"));
    // Emptied again so that the flight below starts from an empty star and has to fill it itself.
    star.Display(false);
    EXPECT_FALSE(Open("Star/Full"));

    // Three points put the middle one at 0.5. A quarter of the way along, a straight line from (0,
    // 0) to (100, 50) would be at height 25, so anything greater shows the curve.
    const SplinePath path({{0, 0, 0}, {100, 50, 0}, {200, 0, 0}});
    EXPECT_EQ(path.Evaluate(0), Vec3(0, 0, 0));
    EXPECT_EQ(path.Evaluate(0.5f), Vec3(100, 50, 0)) << "the path passes through its points";
    EXPECT_EQ(path.Evaluate(1), Vec3(200, 0, 0));
    EXPECT_GT(path.Evaluate(0.25f).y, 25) << "and bends round them, above the straight line";

    star.Animate(path);
    EXPECT_TRUE(Open("Star/Full")) << "an empty star fills as it sets off";
    // The flight takes 2 seconds, so 60 frames reach its middle, where the path passes through
    // (100, 50, 0). The distance allows a small error, as frames need not fall exactly on that
    // moment.
    Frames(60);
    EXPECT_LT(glm::distance(full.Position(), Vec3(100, 50, 0)), 5.0f) << "halfway through two seconds";
    // 129 frames in all are 2.15 seconds: the flight is over and the 0.3 second pulse is halfway,
    // at its peak of 1.2. The 30 frames that follow outlast the remaining 0.15 seconds, so the
    // scale is back at 1.
    Frames(60 + 9);
    EXPECT_EQ(full.LocalPosition(), Vec3(0)) << "it lands in its place";
    EXPECT_NEAR(full.LocalScale().x, 1.2f, 0.05f) << "and swells";
    Frames(30);
    EXPECT_EQ(full.LocalScale(), Vec3(1));
}

TEST_F(MenusTest, AnEnergyPointRefreshesOnlyTheEnergy) {
    TopBarUi& bar = *TopBarUi::Instance();
    State().SetEnergy(10);
    Frames(40);
    EXPECT_EQ(Text("Menu/TopBar/Energy/Amount"), "10/30");
    const int level = bar.DisplayedLevel();
    // This point is shown on the bar but not added to the record. A full refresh on the energy
    // change would reset the shown experience to the record's value and lose it, which is what the
    // comparison below would catch.
    bar.AnimateXpGain();
    const int shownXp = bar.DisplayedXp();
    EnergyController::AddEnergy(1);
    Frames(40);
    EXPECT_EQ(Text("Menu/TopBar/Energy/Amount"), "11/30");
    EXPECT_EQ(bar.DisplayedXp(), shownXp) << "the experience still counts the stars in flight";
    EXPECT_EQ(bar.DisplayedLevel(), level);
    EXPECT_TRUE(Open("Menu/TopBar/Energy/Next"));

    // The timer event is raised by hand with seconds left. 3661 is one hour, one minute and one
    // second and shows as 01:01; 299 is 4 minutes and 59 seconds and shows as 04:59.
    SafeInvoke(EnergyController::NextEnergyTimerTicked(), 3661);
    EXPECT_EQ(Text("Menu/TopBar/Energy/Next"), "01:01");
    SafeInvoke(EnergyController::NextEnergyTimerTicked(), 299);
    EXPECT_EQ(Text("Menu/TopBar/Energy/Next"), "04:59");
}

TEST_F(MenusTest, CountersShowTheRecordAgainWhenShown) {
    State().SetCoins(1000);
    main->Find("Menu/TopBar")->SetActive(false);
    // The coins change while the bar is inactive. Switching it on must bring the label up to date
    // at once, since no frame runs before the text is read.
    State().SetCoins(123456);
    main->Find("Menu/TopBar")->SetActive(true);
    EXPECT_EQ(Text("Menu/TopBar/Coins/Amount"), "123,456");
    // The bar has no counter for chests to shake, so asking for one is a caller's mistake and
    // throws.
    EXPECT_THROW((void)TopBarUi::Instance()->AnimateNotEnoughCurrency(ResourceType::Chest), std::invalid_argument);
}

TEST_F(MenusTest, StarsLevelUpKeepingTheRemainder) {
    TopBarUi& bar = *TopBarUi::Instance();
    const int level = bar.DisplayedLevel();
    const int needed =
        ProgressionRequirementMetadata::Instance().PlayerXpRequirements().GetXpRequirementForLevel(level);
    SceneObject& flying = *main->Find("Menu/Flying");
    const auto sparks = [&] { return flying.GetComponentsInChildren<FlyingResourceParticle>(false).size(); };
    // Stops one point short of the level. If a level needs 10 and 4 are shown, the loop adds 5 and
    // leaves 9. Of the two points after it, the first completes the level and the second is
    // carried over, so the new level shows 1.
    for (int i = bar.DisplayedXp(); i < needed - 1; ++i) {
        bar.AnimateXpGain();
    }
    Frames(30);
    EXPECT_EQ(sparks(), 0u) << "a point short of the level, nothing bursts";
    bar.AnimateXpGain();
    bar.AnimateXpGain();
    EXPECT_EQ(bar.DisplayedLevel(), level + 1);
    EXPECT_EQ(bar.DisplayedXp(), 1);
    Frames(30);
    EXPECT_GT(sparks(), 0u) << "the level-up bursts into stars";
    // The burst is temporary: within five more seconds no particle may be left under the flying
    // layer.
    Frames(300);
    EXPECT_EQ(sparks(), 0u) << "and they all fall back into the level";
}

TEST(MenusFormat, GroupsThousands) {
    // The cases sit around the edges of grouping: 999 takes no comma, 1000 is the first that does,
    // 1234567 needs two, and a minus sign stays in front without counting as a digit.
    const std::pair<long long, const char*> cases[] = {{0, "0"},        {999, "999"},           {1000, "1,000"},
                                                       {3470, "3,470"}, {1234567, "1,234,567"}, {-2500, "-2,500"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatGrouped(value), text) << value;
    }
}

TEST_F(MenusTest, OneIconFliesOnceFromOriginToTarget) {
    FlyingResourcesUiEffect& effect = *FlyingResourcesUiEffect::Instance();
    int born = 0;
    int reached = 0;
    // The last callback runs when an icon appears and the one before it when an icon arrives. Both
    // are counted again after five seconds, so one fired twice, or once per frame, would show.
    effect.Play(
        "Interface/Icons/Coin.svg", Vec3(100, 100, 0), Vec3(400, 900, 0), 1, [&] { ++reached; }, [&] { ++born; });
    Frames(1);
    EXPECT_EQ(born, 1);
    Frames(300);
    EXPECT_EQ(born, 1);
    EXPECT_EQ(reached, 1);
}

TEST_F(MenusTest, TermsAcceptedStayAcceptedAndTheSettingsApplyAtOnce) {
    ASSERT_NE(main->Find("Popups/Terms"), nullptr);
    // The settings store starts empty, so no acceptance is recorded and the terms open by
    // themselves.
    EXPECT_TRUE(Open("Popups/Terms/Shade"));
    At<TermsPopup>("Popups/Terms").Close();
    EXPECT_EQ(store.GetInt(TermsPopup::Key), 1);
    // The key is written within Close, but the popup's object leaves the scene only by the next
    // frame.
    Frames(1);
    EXPECT_EQ(main->Find("Popups/Terms"), nullptr);

    MainUiManager::Instance()->OpenSettings();
    Frames(1);
    SettingsPopup& settings = *SettingsPopup::Instance();
    // A value above the range is cut to its upper end: 1.7 is stored as 1.
    settings.OnSensitivity(1.7f);
    EXPECT_FLOAT_EQ(State().Settings().Sensitivity(), 1);
    // The lower quality has to reach both the controller and the frame pacing, and it does so on
    // the call, before the popup is closed.
    settings.OnQuality(false);
    EXPECT_EQ(GameQualityController::Instance()->TargetFrameRate(), 30);
    EXPECT_EQ(FramePacing::TargetFrameRate(), 30);
    EXPECT_EQ(GameQualityController::Instance()->RenderSettings(), "Meta") << "the menus keep the meta settings";
    settings.Close();
    EXPECT_FALSE(Open("Popups/Settings"));
}

// Starts at the boot scene, so the inherited scene pointer and the path helpers refer to the
// preloader. Once that scene is unloaded, the tests look things up through the scene manager
// instead.
class MenusBootTest : public MenusTest {
protected:
    int StartScene() const override { return SceneIndices::Preloader; }
};

TEST_F(MenusBootTest, BootsIntoTheMenusAfterConsentAndUnloadsItself) {
    // Set before the boot chooses where to lead, as this flag sends the player to the menus.
    State().DidPassTutorial = true;
    bool accepted = false;
    Preloader::AcceptedGdpr().Add([&] { accepted = true; });
    for (int i = 0; i < 600 && !Open("Boot/Consent"); ++i) {
        Frames(1);
    }
    ASSERT_TRUE(Open("Boot/Consent")) << "the first start asks for consent; status: " << Text("Boot/Status");
    // Half a second passes without an answer, to show that the boot really holds at consent, with
    // both scenes loaded.
    Frames(30);
    EXPECT_TRUE(Scenes().IsLoaded(SceneIndices::Main)) << "a player who passed the tutorial starts in the menus";
    EXPECT_TRUE(Scenes().IsLoaded(SceneIndices::Preloader)) << "the boot waits for consent";

    // The event and the stored key are checked before a frame runs, so confirming must do both
    // within the call. Unloading the boot scene is given a few frames.
    At<Preloader>("Boot").OnConfirmGdpr();
    EXPECT_TRUE(accepted);
    EXPECT_EQ(store.GetInt(Preloader::GdprKey), 1);
    Frames(5);
    EXPECT_FALSE(Scenes().IsLoaded(SceneIndices::Preloader));
    ASSERT_NE(Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(Scenes().ActiveScene()->BuildIndex(), SceneIndices::Main);
    Frames(40);
    EXPECT_FALSE(Scenes().ActiveScene()->Find("Cover")->ActiveSelf()) << "the menu lifts its cover once it is active";
}

/// A saved-games service that never answers, as a sign-in hanging on a dead network does.
class SilentSavedGames : public SavedGamesStore {
public:
    // The callback is dropped uncalled, here and in the methods below, so a caller that waits for
    // an answer has to give up by itself.
    void SignIn(std::function<void(bool)> /*answer*/) override {}
    void Read(const std::string& /*name*/, std::function<void(std::optional<Slot>)> /*answer*/) override {}
    void Commit(const std::string& /*name*/, Slot /*slot*/, bool /*keepPrevious*/,
                std::function<void(bool)> /*answer*/) override {}
    void Poll() override {}
};

TEST_F(MenusBootTest, ServicesThatNeverAnswerDelayTheBootOnlyUntilTheirTimeOuts) {
    State().DidPassTutorial = true;
    // The check blocks until the flag is set, and the test sets it only after stepping frames, so
    // the two must run on different threads; hence the atomic. Sharing ownership keeps the flag
    // alive for the check even if the test body returns first.
    auto released = std::make_shared<std::atomic<bool>>(false);
    Preloader::UseDependencyCheck([released] {
        while (!released->load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return DependencyStatus::Available;
    });
    SilentSavedGames silent;
    CloudSaveController::SetupCloudSave(silent);
    ASSERT_TRUE(CloudSaveController::IsConnecting());

    // Both waits together are 15 s of real time; the boot must not sit on either for ever.
    for (int i = 0; i < 120 && !Open("Boot/Consent"); ++i) {
        // Quarter-second frames cover the long waits in few steps: 15 seconds are 60 frames, and
        // the limit of 120 allows 30 seconds. At the usual length the same 15 seconds would need
        // 900.
        Frames(1, 0.25f);
    }
    // Released before the assertion, which leaves the test on failure; the blocked check can then
    // end either way.
    released->store(true);
    ASSERT_TRUE(Open("Boot/Consent")) << "status: " << Text("Boot/Status");
    EXPECT_FALSE(CloudSaveController::IsConnecting()) << "the boot stopped waiting for the cloud copy";
    EXPECT_EQ(log.TakeWarnings().size(), 2u) << "each time-out is told once";
    At<Preloader>("Boot").OnConfirmGdpr();
    Frames(5);
    EXPECT_EQ(Scenes().ActiveScene()->BuildIndex(), SceneIndices::Main) << "the menus run on the local record";
}

/// A saved-games service that signs in at once and holds one copy of the record.
class OneCopySavedGames : public SavedGamesStore {
public:
    explicit OneCopySavedGames(std::vector<std::uint8_t> copy) : _copy(std::move(copy)) {}

    // Answers within the call, as the other methods do, so a whole exchange is over when the setup
    // call returns. A commit is accepted but not kept, so later reads still give the first copy.
    void SignIn(std::function<void(bool)> answer) override { answer(true); }
    void Read(const std::string& /*name*/, std::function<void(std::optional<Slot>)> answer) override {
        answer(Slot{_copy, 1});
    }
    void Commit(const std::string& /*name*/, Slot /*slot*/, bool /*keepPrevious*/,
                std::function<void(bool)> answer) override {
        answer(true);
    }
    void Poll() override {}

private:
    std::vector<std::uint8_t> _copy;
};

TEST_F(MenusBootTest, AnAdoptedCloudCopyHasItsSoundSwitchApplied) {
    State().DidPassTutorial = true;
    // The record is saved with the sound off and its bytes become the cloud's copy. The local
    // record then gets the sound on and a SaveVersion 3 lower, so from 10 it drops to 7 before its
    // save. That makes the cloud's copy the newer one, and the setup adopts it.
    State().Settings().SoundEnable = false;
    PlayerStateController::Save(true);
    OneCopySavedGames cloud(PlayerStateController::GetRawDataAsByteArray());
    State().Settings().SoundEnable = true;
    State().SaveVersion -= 3;
    PlayerStateController::Save(true);

    CloudSaveController::SetupCloudSave(cloud);
    // No frame is needed before this check, because the service answers inside the setup call.
    ASSERT_TRUE(CloudSaveController::AdoptedBootCopy());
    for (int i = 0; i < 600 && !Open("Boot/Consent"); ++i) {
        Frames(1);
    }
    ASSERT_TRUE(Open("Boot/Consent"));
    EXPECT_FALSE(State().Settings().SoundEnable) << "the cloud's copy is the record now";
    EXPECT_TRUE(Application::Current().FindSystem<Audio>()->IsPaused())
        << "the start-up sound switch ran on the local record, and runs again on the adopted one";
}

TEST_F(MenusBootTest, IconsStillFlyOnceTheBootSceneIsGone) {
    State().DidPassTutorial = true;  // so that the boot leads to the menus
    for (int i = 0; i < 600 && !Open("Boot/Consent"); ++i) {
        Frames(1);
    }
    At<Preloader>("Boot").OnConfirmGdpr();
    Frames(45);
    // The boot scene must be gone before the icons are launched; with it still loaded the test
    // would prove nothing about the pool.
    ASSERT_FALSE(Scenes().IsLoaded(SceneIndices::Preloader));
    int arrived = 0;
    // Three icons are asked for and the callback counts each arrival, so a lost icon shows as a
    // smaller number.
    FlyingResourcesUiEffect::Instance()->Play("Interface/Icons/Star.svg", Vec3(270, 480, 0), Vec3(40, 900, 0), 3,
                                              [&] { ++arrived; });
    Frames(400);
    EXPECT_EQ(arrived, 3) << "the icons' pool, made while the boot scene was active, must not leave with it";

    // The same holds for the sound service's sources: the tap itself warns of no missing pool.
    log.TakeWarnings();
    // Warnings so far were just taken, so the final check hears of nothing but this one sound.
    PlayAudioRequest tap(&ContentSystem::Current().Load<AudioClip>("Sounds/Interface/Tap"));
    SoundManager::Instance()->Play2DClip(tap);
    EXPECT_TRUE(SoundManager::Instance()->FlatPool() && !SoundManager::Instance()->FlatPool()->IsCleaned());
    EXPECT_TRUE(log.TakeWarnings().empty()) << "a tap in the menus is heard";
}

// The shear helper only sets up transforms while a layout is authored; in the running game it goes at once.
TEST_F(MenusTest, TheShearHelperRemovesItselfWhenTheGameRuns) {
    ObjectBuilder builder(ContentSystem::Current().Types(), &ContentSystem::Current().Assets());
    builder.BuildInto(*main,
                      ParseYaml("Sheared:\n  components: {TransformShearHelper2D: {shearAngle: 60}}\n", "shear.yaml"));
    builder.Finish();
    Frames(1);
    // The object is still found after the frame: the helper removes its own component and leaves
    // the object in the scene.
    EXPECT_EQ(main->Find("Sheared")->GetComponent<TransformShearHelper2D>(), nullptr);
}

TEST(MenusShapes, SkewedCornersAndShearedGlyphs) {
    const Rect rect{10, 20, 100, 50};
    const auto plain = SkewedImage::Corners(rect, 0, 0);
    EXPECT_EQ(plain[0], Vec2(10, 20));
    EXPECT_EQ(plain[2], Vec2(110, 70));
    // The first value slants the sides: x moves by -5 along the low edge and +5 along the high
    // one. The second slants the other two edges: y moves by -3 on the left and +3 on the right.
    // So corner (10, 20) becomes (5, 17) and corner (110, 70) becomes (115, 73).
    const auto skewed = SkewedImage::Corners(rect, 5, 3);
    EXPECT_EQ(skewed[0], Vec2(5, 17));
    EXPECT_EQ(skewed[1], Vec2(15, 67));
    EXPECT_EQ(skewed[2], Vec2(115, 73));
    EXPECT_EQ(skewed[3], Vec2(105, 23));
    // A glyph's corner keeps its x and rises by x times the factor: 4 + 100 × 0.25 = 29.
    EXPECT_EQ(TextVertexModify::Shear(Vec2(100, 4), 0.25f), Vec2(100, 29));
}

}  // namespace
}  // namespace rotfang
