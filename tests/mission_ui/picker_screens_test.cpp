/*
 * Drives a picker of three cards through opening, spinning, picking and rerolling, and checks what
 * is shown and what it costs. Display returns no promise while another opening is under way, an
 * already resolved one for an empty offer, and otherwise a pending one that an accepted Pick
 * resolves. The reels turn while game time stands still, so Seconds moves the spin on even at a
 * TimeScale of 0. Each test gets a fresh picker from the fixture, but the picker's events are
 * static and shared between tests.
 */
#include "tests/mission_ui/support/mission_screens_fixture.hpp"

#include "data/catalogues/pickable.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/pickers/picker_button.hpp"
#include "mission_ui/pickers/picker_screen.hpp"
#include "mission_ui/pickers/slot_display.hpp"
#include "mission_ui/screens/pause_screen.hpp"

#include <gtest/gtest.h>

namespace rotfang {
namespace {

using test::MissionScreensTest;
using test::TestPickerScreen;

TEST_F(MissionScreensTest, ReelsStopLeftToRightAndOnlyAStoppedBoardTakesAPick) {
    std::optional<Promise<>> opening = picker->Display({&a, &b, &c}, "Room cleared!");
    ASSERT_TRUE(opening.has_value());
    EXPECT_FALSE(picker->Display({&a}, "again").has_value()) << "one opening at a time";
    EXPECT_EQ(GameTime().TimeScale(), 0);
    EXPECT_EQ(rootObject->Find("Picker/Title")->GetComponent<Label>()->Text(), "Room cleared!");

    // Four pictures a reel: 2, 3 and 4 runs scroll 7, 11 and 15 cells of 0.15 s.
    const std::array<float, 3> stops = {1.05f, 1.65f, 2.25f};
    // Each pass stops 0.05 s short of the reel's halt and then steps 0.1 s across it. For the
    // second reel elapsed is 1.10, so the first step is 1.65 - 1.10 - 0.05 = 0.50 s, ending at
    // 1.60, and the next ends at 1.70.
    float elapsed = 0;
    for (int reel = 0; reel < 3; ++reel) {
        Seconds(stops[static_cast<std::size_t>(reel)] - elapsed - 0.05f);
        EXPECT_TRUE(Button(reel).IsSpinnig()) << "reel " << reel;
        picker->Pick(&a);
        EXPECT_TRUE(opening->IsPending()) << "a pick while a reel spins is ignored";
        Seconds(0.1f);
        elapsed = stops[static_cast<std::size_t>(reel)] + 0.05f;
        EXPECT_FALSE(Button(reel).IsSpinnig()) << "reel " << reel;
        EXPECT_TRUE(Button(reel).CanClick());
        if (reel < 2) {
            EXPECT_TRUE(Button(reel + 1).IsSpinnig());
        }
    }
    EXPECT_EQ(Button(2).GetSceneObject().Find("Rarity")->GetComponent<Label>()->Text(), "Legendary");
    EXPECT_EQ(GameTime().TimeScale(), 0) << "time stands still through the whole spin";
    const SceneObject& glows = *rootObject->Find("Picker/Glows");
    EXPECT_EQ(glows.Children().size(), 2u) << "the rare and the legendary reel glow, the common one does not";

    picker->Pick(&b);
    EXPECT_TRUE(opening->IsResolved());
    EXPECT_EQ(picker->picked, std::vector<IPickable*>{&b});
    EXPECT_EQ(GameTime().TimeScale(), 1);
    EXPECT_FALSE(picker->IsShowing());
    Frames(1);
    EXPECT_TRUE(glows.Children().empty()) << "a pick puts the glows out";
}

TEST_F(MissionScreensTest, AReelDealsItsCellsAgainAndRestsOnTheNewChoice) {
    SceneObject& strip = *Button(0).GetSceneObject().Find("Window/Strip");
    // Lists the pictures of the active cells in strip order. The template cell is authored
    // inactive, so it counts among the children but does not appear here.
    const auto shownCells = [&strip] {
        std::vector<std::string> pictures;
        for (const std::unique_ptr<SceneObject>& cell : strip.Children()) {
            if (cell->ActiveSelf()) {
                pictures.push_back(cell->GetComponent<Image>()->SpritePath());
            }
        }
        return pictures;
    };
    picker->Display({&a, &b}, "first");
    Frames(1);
    // The template, and four pictures run twice on the first reel.
    EXPECT_EQ(strip.Children().size(), 9u);
    EXPECT_EQ(shownCells().back(), "Alpha.svg");
    Seconds(2);
    EXPECT_EQ(shownCells(), std::vector<std::string>{"Alpha.svg"}) << "a stopped reel shows only its choice";

    // The first opening has to be closed by a pick, or the second Display would return no promise.
    picker->Pick(&a);
    ASSERT_TRUE(picker->Display({&d}, "second").has_value());
    Frames(1);
    EXPECT_EQ(strip.Children().size(), 9u) << "the second offer makes no cells";
    EXPECT_EQ(shownCells(), (std::vector<std::string>{"a.svg", "b.svg", "c.svg", "Delta.svg", "a.svg", "b.svg", "c.svg",
                                                      "Delta.svg"}));
    Seconds(2);
    EXPECT_EQ(shownCells(), std::vector<std::string>{"Delta.svg"});
    EXPECT_EQ(Button(0).GetSceneObject().Find("Window")->GetComponent<SlotDisplay>()->DisplayedImage()->SpritePath(),
              "Delta.svg");
}

TEST_F(MissionScreensTest, FewerChoicesHideCardsAndAnEmptyDrawResolvesUnseen) {
    std::optional<Promise<>> empty = picker->Display({}, "nothing");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->IsResolved());
    EXPECT_FALSE(picker->IsShowing());
    EXPECT_EQ(GameTime().TimeScale(), 1);
    log.TakeWarnings();

    std::optional<Promise<>> two = picker->Display({&a, &b}, "two");
    EXPECT_FALSE(Button(2).GetSceneObject().ActiveSelf());
    // 1.8 s lies between the second reel's stop at 1.65 s and the third's at 2.25 s, so the pick
    // below is accepted only if the hidden reel is left out of the wait.
    Seconds(1.8f);
    picker->Pick(&a);
    EXPECT_TRUE(two->IsResolved()) << "the hidden third reel does not hold the board";
}

TEST_F(MissionScreensTest, AnOpeningWaitsForTimeToRunAndThenAQuarterSecond) {
    GameTime().SetTimeScale(0);
    std::optional<Promise<>> opening = picker->Display({&a}, "later");
    // This second passes with time stopped and must not count towards the wait. Afterwards 0.1 s
    // is too little and 0.1 + 0.2 = 0.3 s is enough, which brackets the quarter second.
    Seconds(1);
    EXPECT_FALSE(picker->IsShowing());
    GameTime().SetTimeScale(1);
    Seconds(0.1f);
    EXPECT_FALSE(picker->IsShowing());
    Seconds(0.2f);
    EXPECT_TRUE(picker->IsShowing());
    EXPECT_EQ(GameTime().TimeScale(), 0);
}

TEST_F(MissionScreensTest, PaidRerollsClimbFreeOnesCostNothingAndShortGemsSpendNothing) {
    PlayerState& state = PlayerStateController::GetState();
    state.IsNewPlayer = false;
    state.AddGems(100 - state.Gems(), "test");
    ASSERT_NE(RerollButton::Instance(), nullptr);
    RerollButton& reroll = *RerollButton::Instance();
    picker->rerolls = {&c, &d};
    picker->freeReroll = true;
    picker->Display({&a, &b}, "rolls");
    Frames(1);
    EXPECT_EQ(reroll.CostText(), "FREE!");
    EXPECT_FALSE(root->IsGemDisplayShown()) << "no gems are needed for a free reroll";
    Seconds(2);
    reroll.Tap();
    EXPECT_EQ(state.Gems(), 100);
    EXPECT_EQ(picker->CurrentChoices(), (std::vector<IPickable*>{&c, &d}));
    EXPECT_EQ(reroll.CostText(), "10");

    std::vector<int> paid;
    // The handler holds paid by reference and the event list is static, so Clear has to run before
    // this test returns. A fatal assertion placed in between would leave the handler with a dead
    // vector.
    TestPickerScreen::Events().Rerolled.Add([&](int gems) { paid.push_back(gems); });
    reroll.Tap();
    EXPECT_EQ(state.Gems(), 100) << "no reroll while the reels spin";
    // Two visible reels have stopped by 1.65 s, so 2 s frees the board before each tap. The price
    // climbs by 5 a time: 10 + 15 + 20 = 45, and 100 - 45 leaves 55.
    for (int i = 0; i < 3; ++i) {
        Seconds(2);
        reroll.Tap();
    }
    EXPECT_EQ(paid, (std::vector<int>{10, 15, 20}));
    EXPECT_EQ(state.Gems(), 55);

    state.RemoveGems(state.Gems() - 10, "test");
    Seconds(2);
    reroll.Tap();
    EXPECT_EQ(state.Gems(), 10) << "25 gems needed, nothing spent";
    // Four rerolls have gone through by now, but the free one is not in this count.
    EXPECT_EQ(picker->RerollCount, 3);

    // With 100 gems the price of 25 can be paid, so the empty draw alone stops this reroll and
    // keeps the two old choices.
    state.AddGems(90, "test");
    picker->rerolls.clear();
    reroll.Tap();
    EXPECT_EQ(state.Gems(), 100) << "an empty draw costs nothing";
    EXPECT_EQ(picker->RerollCount, 3);
    EXPECT_EQ(picker->CurrentChoices().size(), 2u);
    log.TakeWarnings();
    TestPickerScreen::Events().Rerolled.Clear();
}

}  // namespace
}  // namespace rotfang
