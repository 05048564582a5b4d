/*
 * Exercises the mission displays: progress bar, kill combo, coin counter, combat fading, chest
 * popup, room banner, bonus level and weapon info. Most tests build a display from a text
 * template, send it the signals a mission would, advance time and read labels, fills and active
 * flags. The waits are chosen to fall just before or just after a display's own deadline, so
 * changing one can move a check to the wrong side. The popup and banner also change the global
 * time scale, which the tests read back. The weapon info tests need no scene and call the
 * calculations directly.
 */
#include "combat/health/damageable.hpp"
#include "data/catalogues/catalogue_types.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "mission_ui/displays/display_types.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/displays/kill_counter_ui.hpp"
#include "mission_ui/displays/mission_progress_bar.hpp"
#include "mission_ui/displays/room_banners.hpp"
#include "mission_ui/displays/weapon_info_display.hpp"
#include "missions/map/mission_map_provider.hpp"
#include "missions/objectives/room_objective_controller.hpp"
#include "tests/mission_ui/support/mission_ui_fixture.hpp"

#include <array>
#include <vector>

namespace rotfang {
namespace {

class DisplaysTest : public test::MissionUiTest {
protected:
    void SetUp() override {
        MissionUiTest::SetUp();
        // Both sets of types are registered before a test loads a template, and input is added
        // because Tap() pushes pointer events into it.
        RegisterMissionDisplayTypes(content->Types());
        RegisterCatalogueTypes(content->Types());
        App().AddSystem<Input>();
    }

    void WriteAssets() override {
        WriteAsset("Hud/Progress", R"(
components:
  RectTransform: {}
  CanvasGroup: {}
  NewMissionProgressBar: {progressFill: Bar/Fill, canvasGroup: ., bossIcons: [Bar/A, Bar/B, Bar/Boss]}
children:
  Bar:
    components: {RectTransform: {}}
    children:
      Fill: {components: {RectTransform: {}, NineSlicedFill: {}}}
      A: {components: {RectTransform: {}}}
      B: {components: {RectTransform: {}}}
      Boss: {components: {RectTransform: {}}}
)");
        WriteAsset("Hud/Kills", R"(
components:
  RectTransform: {}
  CanvasGroup: {}
  KillCounterUi: {canvasGroup: ., counterText: Count}
children:
  Count: {components: {RectTransform: {}, Label: {}}}
)");
        WriteAsset("Hud/Coins", R"(
components:
  RectTransform: {}
  CollectedCurrencyDisplay: {text: Amount}
children:
  Amount: {components: {RectTransform: {}, Label: {}}}
)");
        WriteAsset("Hud/Chest", R"(
components:
  RectTransform: {}
  CanvasGroup: {}
  ChestFoundDisplay: {chestImage: Chest, chestNameText: Name}
children:
  Chest: {components: {RectTransform: {}, Image: {}}}
  Name: {components: {RectTransform: {}, Label: {}}}
)");
        WriteAsset("Hud/Banner", R"(
components:
  RectTransform: {}
  CanvasGroup: {}
  StarRoomUi: {titleText: Title, subTitleText: Subtitle, clickText: Prompt}
children:
  Title: {components: {RectTransform: {}, Label: {}}}
  Subtitle: {components: {RectTransform: {}, Label: {}}}
  Prompt: {components: {RectTransform: {}, Label: {}}}
)");
        WriteAsset("Hud/Bonus", R"(
components:
  RectTransform: {}
  BonusLevelUiController:
    bonusLevelTextCanvasGroup: Title
    bonusLevelText: Title
    timerText: Timer
    gemCollectedText: Gems/Count
    gemCollectedContainer: Gems
    finishedCanvasGroup: Finished
    totalGemsText: Finished/Total
children:
  Title: {components: {RectTransform: {}, CanvasGroup: {}, Label: {text: BONUS LEVEL}}}
  Timer: {components: {RectTransform: {}, Label: {}}}
  Gems:
    components: {RectTransform: {}, CanvasGroup: {}}
    children:
      Count: {components: {RectTransform: {}, Label: {}}}
  Finished:
    components: {RectTransform: {}, CanvasGroup: {}}
    active: false
    children:
      Total: {components: {RectTransform: {}, Label: {}}}
)");
    }

    template <typename T>
    T& Make(const std::string& path) {
        SceneObject& object = LoadTemplate(path).Instantiate(content->Assets(), {.scene = &TestScene()});
        // One frame passes so that the display has started before the test sends it anything.
        Frames(1);
        return *object.GetComponent<T>();
    }

    static const std::string& TextOf(const SceneObject& root, const std::string& child) {
        return root.Find(child)->GetComponent<Label>()->Text();
    }

    // Press and release fall in separate frames, so a tap takes two frames of the test's time.
    void Tap() {
        Input::Current().PushPointer(PointerPhase::Down, {10, 10});
        Frames(1);
        Input::Current().PushPointer(PointerPhase::Up, {10, 10});
        Frames(1);
    }

    static float Scale() { return GameTime().TimeScale(); }
};

TEST_F(DisplaysTest, TheProgressBarFollowsTheMapEvenWhenARoomIsClearedBeforeTheBarAdvanced) {
    NewMissionProgressBar& bar = Make<NewMissionProgressBar>("Hud/Progress");
    // A fixed seed gives the same map on each run.
    Random random(3);
    MissionMapProvider map(2, random);
    const float count = static_cast<float>(map.RoomCount());
    bar.OnMissionStarted(map);
    EXPECT_EQ(bar.Fill(), 0);

    bar.OnNewRoomFullyGenerated(map);
    Seconds(1.3f);
    EXPECT_FLOAT_EQ(bar.Fill(), 1 / count);
    // 1.3 + 2.1 = 3.4 s since the room was built, just past the 3.25 s for which the bar stays.
    Seconds(2.1f);
    EXPECT_FALSE(bar.IsShown()) << "an uncleared room takes the bar away after 3.25 s";

    // The next room is cleared within the advance's delay, which used to drop the step for good.
    map.ProgressRoomIndex();
    bar.OnNewRoomFullyGenerated(map);
    Seconds(0.3f);
    // Comes 0.3 s after the room was built, before the bar has moved. The fill must still reach
    // the second step, 2 / count.
    bar.OnRoomCleared();
    Seconds(1);
    EXPECT_FLOAT_EQ(bar.Fill(), 2 / count);
    Seconds(5);
    EXPECT_TRUE(bar.IsShown()) << "a cleared room keeps the bar";

    // Skips ahead to the boss room, where no rooms remain and the fill has to be a full 1.
    while (map.RemainingRooms() > 0) {
        map.ProgressRoomIndex();
    }
    bar.OnNewRoomFullyGenerated(map);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(bar.Fill(), 1) << "the boss room fills the bar";
}

TEST_F(DisplaysTest, TheBossSkullSitsOverTheLastChallengeRoom) {
    NewMissionProgressBar& bar = Make<NewMissionProgressBar>("Hud/Progress");
    Random random(5);
    MissionMapProvider map(3, random);
    bar.OnMissionStarted(map);
    const SceneObject& root = bar.GetSceneObject();
    const auto indexes = map.ChallengeRoomIndexes();
    ASSERT_EQ(indexes.size(), 3u);
    EXPECT_TRUE(root.Find("Bar/A")->ActiveSelf());
    EXPECT_TRUE(root.Find("Bar/B")->ActiveSelf());
    EXPECT_TRUE(root.Find("Bar/Boss")->ActiveSelf());
    // Before the interface is laid out (the bar's width still 0), each marker already stands at its room.
    const float last = static_cast<float>(map.RoomCount() - 1);
    const std::array<std::pair<const char*, int>, 3> marks{
        {{"Bar/A", indexes[0]}, {"Bar/B", indexes[1]}, {"Bar/Boss", indexes[2]}}};
    for (const auto& [path, index] : marks) {
        const auto* mark = root.Find(path)->GetComponent<RectTransform>();
        // With both anchors at the same fraction, the marker's place depends on the share of the
        // road and not on the bar's width in pixels.
        EXPECT_FLOAT_EQ(mark->AnchorMin().x, static_cast<float>(index) / last) << path;
        EXPECT_FLOAT_EQ(mark->AnchorMax().x, static_cast<float>(index) / last) << path;
    }
    EXPECT_FLOAT_EQ(root.Find("Bar/Boss")->GetComponent<RectTransform>()->AnchorMin().x, 1)
        << "the boss room ends the road";
}

TEST_F(DisplaysTest, TheComboHoldsWithinThreeSecondsTurnsHotAndBreaksOnAHit) {
    KillCounterUi& counter = Make<KillCounterUi>("Hud/Kills");
    std::vector<int> told;
    counter.ComboValueChanged.Add([&told](int combo) { told.push_back(combo); });
    Damageable& player = TestScene().CreateObject("Hero").AddComponent<Damageable>();
    counter.FollowPlayer(player);

    counter.OnEnemyDied();
    // Each kill restarts the three seconds: the third comes about 5.8 s after the first, yet still
    // counts because no single gap passes 3 s. The combo is not hot at 2 and is hot at 3.
    Seconds(2.9f);
    counter.OnEnemyDied();
    EXPECT_FALSE(counter.IsHot());
    Seconds(2.9f);
    counter.OnEnemyDied();
    EXPECT_TRUE(counter.IsHot());
    EXPECT_EQ(TextOf(counter.GetSceneObject(), "Count"), "3");

    player.Damage(1);
    EXPECT_EQ(counter.Combo(), 0);
    // One message for each change, with the break reported as 0.
    EXPECT_EQ(told, (std::vector{1, 2, 3, 0}));
    Seconds(0.5f);
    EXPECT_FALSE(counter.GetSceneObject().ActiveSelf());

    // The counter has switched itself off by now, and a new kill must still start a combo that
    // runs out by itself.
    counter.OnEnemyDied();
    Seconds(3.1f);
    EXPECT_EQ(counter.Combo(), 0) << "three quiet seconds break it";
}

TEST_F(DisplaysTest, AClearedRoomHoldsTheComboUntilTheNextRoomIsBuilt) {
    KillCounterUi& counter = Make<KillCounterUi>("Hud/Kills");
    counter.OnEnemyDied();
    counter.OnEnemyDied();
    counter.OnRoomCleared();
    // Far beyond the three seconds, so the combo survives because the cleared room paused it.
    Seconds(10);
    EXPECT_EQ(counter.Combo(), 2);
    EXPECT_TRUE(counter.IsPaused());

    // The countdown runs again from here, at 2.9 s still inside the window and at 3.1 s past it.
    // The room passed is null, so the counter has to manage without one.
    counter.OnNewRoom(nullptr);
    Seconds(2.9f);
    EXPECT_EQ(counter.Combo(), 2);
    Seconds(0.2f);
    EXPECT_EQ(counter.Combo(), 0);
}

TEST_F(DisplaysTest, CoinsCollectedWhileHiddenCountUpToThePresentTotalOnShowing) {
    CollectedCurrencyDisplay& coins = Make<CollectedCurrencyDisplay>("Hud/Coins");
    const SceneObject& root = coins.GetSceneObject();
    EXPECT_EQ(TextOf(root, "Amount"), "0");
    coins.OnCoinsCollected(1200);
    Seconds(0.6f);
    EXPECT_EQ(TextOf(root, "Amount"), "1,200");

    coins.GetSceneObject().SetActive(false);
    // Two pickups while hidden, 5 + 7 = 12, must both be in the total of 1212 once the count has
    // caught up.
    coins.OnCoinsCollected(5);
    coins.OnCoinsCollected(7);
    coins.GetSceneObject().SetActive(true);
    Frames(1);
    EXPECT_GE(coins.DisplayedAmount(), 1200) << "from the last value shown, not from 0";
    Seconds(0.6f);
    EXPECT_EQ(coins.DisplayedAmount(), 1212);
}

TEST_F(DisplaysTest, AClearDuringTheCombatFadeOutBringsTheGroupBack) {
    SceneObject& group = TestScene().CreateObject("Group");
    group.AddComponent<RectTransform>();
    FadeUiOnCombat& fader = group.AddComponent<FadeUiOnCombat>();
    // The group was given no CanvasGroup by hand; adding the fader brings one along.
    CanvasGroup& canvas = *group.GetComponent<CanvasGroup>();

    fader.FadeOut();
    Seconds(0.6f);
    EXPECT_FALSE(group.ActiveSelf());
    fader.FadeIn();
    Seconds(0.6f);
    EXPECT_TRUE(group.ActiveSelf());
    EXPECT_EQ(canvas.Alpha(), 1);
    fader.FadeIn();
    fader.FadeIn();
    EXPECT_EQ(canvas.Alpha(), 1) << "the further clear signals change nothing";

    fader.FadeOut();
    // Stops partway through the fade-out. If that fade were left running beside the new one, it
    // could still switch the group off at its end.
    Seconds(0.2f);
    fader.FadeIn();
    Seconds(0.6f);
    EXPECT_TRUE(group.ActiveSelf());
    EXPECT_EQ(canvas.Alpha(), 1);
}

TEST_F(DisplaysTest, AMetObjectiveBringsTheCombatFadedGroupBack) {
    // The controller stands in the scene before the fader is added, and the test never introduces
    // one to the other; raising the event must be enough to bring the group back.
    RoomObjectiveController& objectives =
        TestScene().CreateObject("Objectives").AddComponent<RoomObjectiveController>();
    SceneObject& group = TestScene().CreateObject("Group");
    group.AddComponent<RectTransform>();
    FadeUiOnCombat& fader = group.AddComponent<FadeUiOnCombat>();
    fader.FadeOut();
    Seconds(0.6f);
    ASSERT_FALSE(group.ActiveSelf());
    objectives.RoomObjectiveCleared.Raise();
    Seconds(0.6f);
    EXPECT_TRUE(group.ActiveSelf());
    EXPECT_EQ(group.GetComponent<CanvasGroup>()->Alpha(), 1);
}

TEST_F(DisplaysTest, TheChestPopupIgnoresEarlyTapsAndGivesTimeBackOnce) {
    ChestFoundDisplay& chest = Make<ChestFoundDisplay>("Hud/Chest");
    chest.Display(RarityType::Epic);
    EXPECT_EQ(TextOf(chest.GetSceneObject(), "Name"), "Epic chest");
    EXPECT_EQ(chest.GetSceneObject().Find("Chest")->GetComponent<Image>()->SpritePath(),
              "Interface/Icons/ChestEpic.svg")
        << "the chest is drawn as the sprite registry draws its rarity";
    // The popup stops game time, so its own delays have to pass while the scale is 0, as the waits
    // below require.
    EXPECT_EQ(Scale(), 0);

    Tap();
    Seconds(0.6f);
    EXPECT_TRUE(chest.IsOpen()) << "a tap in the first second is ignored";
    Seconds(0.5f);
    // About 1.1 s after opening, so this tap is accepted and starts the closing.
    Tap();
    Seconds(0.3f);
    GameTime().SetTimeScale(0.25f);  // something else stopping time meanwhile keeps its own say
    // A second tap during the closing must not start another one, which would set the time scale
    // again later. The 0.5 set below would then be overwritten.
    Tap();
    Seconds(0.3f);
    EXPECT_FALSE(chest.IsOpen());
    EXPECT_EQ(Scale(), 1);
    // Stands for a later change by someone else; a whole second afterwards it must be untouched.
    GameTime().SetTimeScale(0.5f);
    Seconds(1);
    EXPECT_EQ(Scale(), 0.5f) << "the popup closed once and sets time no more";
}

TEST_F(DisplaysTest, TheBannerWaitsOutItsLockThenClosesOnATap) {
    StarRoomUi& banner = Make<StarRoomUi>("Hud/Banner");
    bool done = false;
    banner.Display(true).Then([&done] { done = true; });
    EXPECT_EQ(TextOf(banner.GetSceneObject(), "Title"), "BOSS ROOM!");
    EXPECT_EQ(Scale(), 0);

    Seconds(1.3f);
    // Falls at about 1.3 s, inside the 1.5 s lock. The press is dropped and not saved up: a second
    // later, with the lock over, the banner is still open.
    Tap();
    Seconds(1);
    EXPECT_FALSE(done) << "a press in the first 1.5 s is ignored";
    Tap();
    // Closing takes more than 0.4 s and is over by 0.6 s. By then the promise has been fulfilled,
    // time runs again and the banner is inactive.
    Seconds(0.4f);
    EXPECT_FALSE(done);
    Seconds(0.2f);
    EXPECT_TRUE(done);
    EXPECT_EQ(Scale(), 1);
    EXPECT_FALSE(banner.GetSceneObject().ActiveSelf());
}

TEST_F(DisplaysTest, TheBonusCountdownAndGemCounters) {
    BonusLevelUiController& bonus = Make<BonusLevelUiController>("Hud/Bonus");
    const SceneObject& root = bonus.GetSceneObject();

    bonus.StartRoutine(bonus.Countdown(3));
    Seconds(0.3f);
    EXPECT_EQ(TextOf(root, "Timer"), "3");
    // Lets the whole countdown of 3 run out, so the warning is checked after the end as well.
    Seconds(4);
    EXPECT_FALSE(bonus.IsTimerWarning()) << "a countdown below 5 s never warns";

    bonus.IncreaseGemCount(40);
    Seconds(0.25f);
    const int halfway = bonus.DisplayedGemAmount();
    EXPECT_GT(halfway, 0);
    // Arrives in the middle of counting up to 40. The count goes on from the value shown to 40 +
    // 30 = 70, without dropping back.
    bonus.IncreaseGemCount(30);
    Frames(1);
    EXPECT_GE(bonus.DisplayedGemAmount(), halfway) << "the count restarts from the value shown";
    Seconds(0.6f);
    EXPECT_EQ(TextOf(root, "Gems/Count"), "70");

    bonus.StartRoutine(bonus.DisplayFinished());
    // A second passes before the total starts counting and the count takes 2 s, so at 2.9 s it is
    // not yet at 70 and at 3.1 s it is.
    Seconds(1 + 1.9f);
    EXPECT_NE(TextOf(root, "Finished/Total"), "70");
    Seconds(0.2f);
    EXPECT_EQ(TextOf(root, "Finished/Total"), "70") << "70 gems count up in 2 s";
}

TEST(WeaponInfoRowsTest, BarsCompareWithTheBestOfTheCatalogue) {
    // The melee entry has the highest dps but no clip. It sets the best dps, while its 0 s reload
    // and 0.05 s cooldown must not become the marks for the guns.
    const std::vector<WeaponInfoStats> catalogue{
        {.dps = 12.04f, .cooldownTime = 0.5f, .reloadTime = 2, .hasClip = true},
        {.dps = 6, .cooldownTime = 0.1f, .reloadTime = 1, .hasClip = true},
        {.dps = 30, .cooldownTime = 0.05f, .reloadTime = 0, .hasClip = false},  // melee: no clip
    };
    struct Case {
        const char* what = "";
        WeaponInfoStats weapon;
        float power = 0;
        float dpsFill = 0;
        float reloadFill = 0;
        float rateFill = 0;
    };
    // Shown dps is ten times the stat, so 12.04 becomes 120.4 against a best of 300. For the first
    // gun the reload fill is 1 / 2 = 0.5 and the rate fill 0.1 / 0.5 = 0.2; measured against the
    // melee cooldown, the rate would be 0.1. The last row reaches 300 x 1.5 = 450 and is capped at
    // 1.
    const Case cases[] = {
        {"the best gun at level 1", catalogue[0], 0, 120.4f / 300, 0.5f, 0.2f},
        {"the fastest reload and fire rate", catalogue[1], 0, 60.0f / 300, 1, 1},
        {"a levelled weapon past the best stays full", catalogue[2], 0.5f, 1, 0, 1},
    };
    for (const Case& c : cases) {
        const WeaponInfoRows rows = InGameWeaponInfoDisplay::Compute(c.weapon, c.power, 0, 0, catalogue);
        EXPECT_FLOAT_EQ(rows.dpsFill, c.dpsFill) << c.what;
        EXPECT_FLOAT_EQ(rows.reloadFill, c.reloadFill) << c.what;
        EXPECT_FLOAT_EQ(rows.fireRateFill, c.rateFill) << c.what;
    }
    EXPECT_FALSE(InGameWeaponInfoDisplay::Compute(catalogue[2], 0, 0, 0, catalogue).showsReload);
    // A power of 0.08 multiplies dps by 1.08. The 0.1 raises the fire rate from 1 / 0.5 = 2 to 2.2
    // shots a second. The 0.25 divides the reload time, 2 / 1.25 = 1.6, where taking a quarter off
    // would give 1.5.
    const WeaponInfoRows levelled = InGameWeaponInfoDisplay::Compute(catalogue[0], 0.08f, 0.1f, 0.25f, catalogue);
    EXPECT_FLOAT_EQ(levelled.dps, 120.4f * 1.08f);
    EXPECT_FLOAT_EQ(levelled.reloadTime, 1.6f);
    EXPECT_FLOAT_EQ(levelled.fireRate, 2.2f);
}

TEST(WeaponInfoRowsTest, RoundingTakesAnExactHalfToTheEvenMultiple) {
    // 122.5 / 5 = 24.5 lies exactly between two multiples and goes to the even 24, giving 120;
    // rounding halves up would give 125. 127.5 / 5 = 25.5 goes to 26, giving 130. 123 / 5 = 24.6
    // is no tie and goes to the nearest, 25.
    EXPECT_EQ(InGameWeaponInfoDisplay::Round(122.5f, 5), 120);
    EXPECT_EQ(InGameWeaponInfoDisplay::Round(127.5f, 5), 130);
    EXPECT_EQ(InGameWeaponInfoDisplay::Round(123, 5), 125);
}

}  // namespace
}  // namespace rotfang
