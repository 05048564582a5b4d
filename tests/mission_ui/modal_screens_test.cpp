/*
 * Drives the pause, revival, mission-over, picker, chest and banner screens through the root UI
 * and watches how they share one game clock. The first tests take one screen at a time: when it
 * refuses to open, what it lists, how its countdown or reveal is timed, and that it answers once.
 * The fixture further down then sends screens, hit-stops and a death at the same clock in many
 * orders. Its Arrive, Play and CloseAll work as a cycle: something arrives, frames run with the
 * time rule checked, and finally the screens are closed until nothing is up or waiting.
 */
#include "tests/mission_ui/support/mission_screens_fixture.hpp"

#include "combat/abilities/ability_metadata.hpp"
#include "data/record/economy_types.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/platform/input.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "menus/chest/summary_item.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/displays/room_banners.hpp"
#include "mission_ui/hit_stop/freeze_frame_fx_controller.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/pickers/picker_screen.hpp"
#include "mission_ui/screens/game_over_screen.hpp"
#include "mission_ui/screens/pause_screen.hpp"
#include "mission_ui/screens/revival_screen.hpp"
#include "tests/data/record/record_fixture.hpp"
#include "tests/mission_ui/support/mission_ui_fixture.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <algorithm>
#include <tuple>

namespace rotfang {
namespace {

using test::MissionScreensTest;

TEST_F(MissionScreensTest, PauseRefusesOverOtherModalsAndGivesTimeBackAtOne) {
    PauseScreen& pause = *root->Pause();
    FreezeFrameFxController& freeze = *FreezeFrameFxController::Instance();

    // The half second that follows gets past the part of this freeze that holds time at 0, so the
    // pause opens over a clock that is already moving but not yet back at 1.
    freeze.Freeze(1, true, true, false);
    Seconds(0.5f);
    ASSERT_GT(GameTime().TimeScale(), 0);
    pause.Open();
    ASSERT_TRUE(pause.IsOpen()) << "a ramp is under way: time runs, slowly";
    Seconds(1);
    EXPECT_EQ(GameTime().TimeScale(), 0) << "the ramp no longer writes the time scale";
    root->BackKey();
    EXPECT_FALSE(pause.IsOpen());
    EXPECT_EQ(GameTime().TimeScale(), 1) << "not the half-speed found at opening";

    // Unlike the freeze above, this one still has the clock at 0 when Open is called on the next
    // line, and that is the state in which the pause refuses. The 0.3 s wait then outlasts it, so
    // the later refusals cannot be put down to the hit-stop.
    freeze.Freeze(0.2f, false, true, false);
    pause.Open();
    EXPECT_FALSE(pause.IsOpen()) << "a hit-stop holds time";
    Seconds(0.3f);

    // A price of 0 makes this the offer that waits without a countdown, so it is still pending
    // when the application is paused and Revive can resolve it with true.
    Promise<bool> offer = root->ShowRevival(0);
    root->ApplicationPaused(true);
    EXPECT_FALSE(pause.IsOpen()) << "the revive offer would run out unseen";
    rootObject->Find("Revive")->GetComponent<RevivalScreen>()->Revive();
    EXPECT_TRUE(offer.IsResolved() && offer.Get());

    root->OnMissionEnded(false, false, {});
    root->BackKey();
    EXPECT_FALSE(pause.IsOpen()) << "Home would end the mission again";
}

TEST_F(MissionScreensTest, PauseListsEachPickedAbilityOnceWithItsCount) {
    PauseScreen& pause = *root->Pause();
    // Rows follow the first pick of each ability: a, a, b, a gives row 0 for a with a count of 3
    // and row 1 for b. A single pick keeps its Count object but hides it.
    pause.SetAbilities({&a, &a, &b, &a});
    ASSERT_EQ(pause.RowCount(), 2u);
    EXPECT_TRUE(pause.Row(0)->GetSceneObject().Find("Count")->ActiveSelf());
    EXPECT_EQ(pause.Row(0)->GetSceneObject().Find("Count")->GetComponent<Label>()->Text(), "3");
    EXPECT_FALSE(pause.Row(1)->GetSceneObject().Find("Count")->ActiveSelf());
}

TEST_F(MissionScreensTest, PauseShowsItsNoteOnlyWhileNoAbilityIsPicked) {
    PauseScreen& pause = *root->Pause();
    const SceneObject& note = *pause.GetSceneObject().Find("None");
    pause.Open();
    ASSERT_TRUE(pause.IsOpen());
    EXPECT_EQ(pause.RowCount(), 0u);
    EXPECT_TRUE(note.ActiveSelf()) << "before the first pick the list is empty";
    pause.SetAbilities({&a});
    EXPECT_FALSE(note.ActiveSelf());
    pause.Close();
    EXPECT_TRUE(note.ActiveSelf()) << "closing forgets the rows";
}

TEST_F(MissionScreensTest, APaidReviveCountsDownAndDeclinesOnceAFreeOneWaits) {
    RevivalScreen& revival = *root->Revival();
    int answers = 0;
    // Adding the difference brings the balance to exactly 1234 whatever the record starts with,
    // which the grouped text below relies on.
    PlayerStateController::GetState().AddGems(1234 - PlayerStateController::GetState().Gems(), "test");
    Promise<bool> paid = root->ShowRevival(25);
    paid.Then([&](bool) { ++answers; });
    EXPECT_EQ(revival.CounterText(), "5");
    EXPECT_TRUE(root->IsGemDisplayShown());
    EXPECT_EQ(rootObject->Find("Gems")->GetComponent<Label>()->Text(), "1,234") << "the gems, grouped";
    GameTime().SetTimeScale(0);
    // After 2.05 s there are 2.95 s left of the 5, and the counter shows 3, so it rounds up. The
    // extra 0.05 s keeps the reading clear of the moment the number changes.
    Seconds(2.05f);
    EXPECT_EQ(revival.CounterText(), "3") << "the countdown runs in real time";
    // This brings the total to 5.05 s, just past the end of the countdown, which answers false by
    // itself. The Decline that follows must not answer a second time.
    Seconds(3);
    ASSERT_TRUE(paid.IsResolved());
    EXPECT_FALSE(paid.Get());
    revival.Decline();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(root->IsGemDisplayShown());

    Promise<bool> free = root->ShowRevival(0);
    EXPECT_FALSE(rootObject->Find("Revive/Close")->ActiveSelf());
    // Six seconds is longer than the whole paid countdown, so an offer that is still pending has
    // none. Its Close button is hidden as well, which leaves Revive as the way out.
    Seconds(6);
    EXPECT_TRUE(free.IsPending());
}

TEST_F(MissionScreensTest, MissionOverFillsToTheRatioThenLootThenClaimsOnce) {
    GameOverScreen& over = *root->MissionOverScreen();
    MissionOutcome outcome;
    outcome.totalProgress = 0.4f;
    outcome.loot.emplace_back(LootType::Resource, ResourceType::Coins, 120);
    outcome.loot.emplace_back(LootType::Chest, RarityType::Rare, 1);
    // An amount of 0 checks that empty loot is dropped: three entries go in and two tiles come
    // out.
    outcome.loot.emplace_back(LootType::Resource, ResourceType::Gems, 0);
    int claims = 0;
    root->BackToBaseRequested.Add([&] { ++claims; });
    root->OnMissionEnded(false, false, [&] { return outcome; });
    // The screen is still hidden 1.4 s after the mission ends and up at 1.6 s, so the two waits
    // bracket the delay without fixing its exact length.
    Seconds(1.4f);
    EXPECT_FALSE(over.GetSceneObject().ActiveSelf());
    Seconds(0.2f);
    ASSERT_TRUE(over.GetSceneObject().ActiveSelf());
    ASSERT_EQ(over.LootTileCount(), 2u) << "no tile for the gems the mission brought none of";
    // The tiles are drawn like a chest's summary: the rarity behind it, the chest of that rarity or the
    // coin on it, and the amount.
    const SceneObject& loot = *over.GetSceneObject().Find("Loot");
    std::vector<std::tuple<std::string, std::string, std::string>> tiles;
    for (const std::unique_ptr<SceneObject>& tile : loot.Children()) {
        tiles.emplace_back(tile->GetComponent<Image>()->SpritePath(),
                           tile->Find("Icon")->GetComponent<Image>()->SpritePath(),
                           tile->Find("Amount")->GetComponent<Label>()->Text());
    }
    // Both lists are sorted before they are compared, so the test does not depend on the order in
    // which the screen lays out its tiles.
    std::ranges::sort(tiles);
    std::vector<std::tuple<std::string, std::string, std::string>> expected{
        {SummaryItem::BackgroundByRarity(RarityType::Rare), "Interface/Icons/ChestRare.svg", "x1"},
        {SummaryItem::BackgroundByRarity(RarityType::Common), "Interface/Icons/Coin.svg", "x120"}};
    std::ranges::sort(expected);
    EXPECT_EQ(tiles, expected);
    over.Claim();
    EXPECT_EQ(claims, 0) << "the claim waits for the sequence";
    // The sum is 1.05 s, by which time the bar has reached 0.4 while the claim is still closed. It
    // opens within the next 0.7 s.
    Seconds(0.4f + 0.4f * 1.5f + 0.05f);
    EXPECT_NEAR(over.ProgressFill(), 0.4f, 1e-4f);
    EXPECT_FALSE(over.IsClaimReady());
    Seconds(0.7f);
    ASSERT_TRUE(over.IsClaimReady());
    // The first handler is removed before the second is added. With both attached, one accepted
    // claim would count as 2 and look like a double claim.
    root->BackToBaseRequested.Clear();
    root->BackToBaseRequested.Add([&] { ++claims; });
    over.Claim();
    over.Claim();
    EXPECT_EQ(claims, 1);
}

/// What reaches the mission's clock, in the order of one row of the table below.
enum class Arrival { Pause, Picker, Chest, Banner, HitStop, Death };

/// The modal screens over one clock: in any order of arrival, time stands still while one is up, and
/// runs at 1 once the last one has gone, whether the others were refused, deferred or stacked.
class ModalOrderTest : public MissionScreensTest {
protected:
    void SetUp() override {
        MissionScreensTest::SetUp();
        chest = rootObject->Find("Chest")->GetComponent<ChestFoundDisplay>();
        banner = rootObject->Find("Banner")->GetComponent<StarRoomUi>();
        ASSERT_NE(banner, nullptr);
    }

    // Counts the pause, picker, chest and banner. The revival screen is not part of this answer,
    // so CloseAll asks for it separately.
    bool AnyModalUp() const {
        return root->Pause()->IsOpen() || picker->IsShowing() || chest->IsOpen() ||
               banner->GetSceneObject().ActiveSelf();
    }

    /// Plays frames, checking the rule at each of them.
    void Play(float seconds) {
        // One frame per step, so 0.3 s is about 18 checks. A failed ASSERT leaves only this
        // function, and the caller carries on with its next step.
        for (float played = 0; played < seconds; played += 1.0f / 60.0f) {
            Frames(1);
            if (AnyModalUp()) {
                ASSERT_EQ(GameTime().TimeScale(), 0) << "a modal screen is up";
            }
        }
    }

    void Arrive(Arrival arrival) {
        switch (arrival) {
            case Arrival::Pause:
                root->BackKey();
                break;
            case Arrival::Picker:
                // The promise of the first request is kept until the test resets it, because
                // CloseAll and the final check both read it to learn whether the picker was
                // answered.
                if (!opening) {
                    opening = picker->Display({&a, &b, &c}, "Room cleared!");
                }
                break;
            case Arrival::Chest:
                chest->Display(RarityType::Rare);
                break;
            case Arrival::Banner:
                banner->Display(false);
                break;
            case Arrival::HitStop:
                FreezeFrameFxController::Instance()->Freeze(1, true, true, false);
                break;
            case Arrival::Death:
                // A death brings the same freeze as a hit-stop and the revive offer in the same
                // step, so the offer arrives while that freeze is just beginning.
                FreezeFrameFxController::Instance()->Freeze(1, true, true, false);
                offer = root->ShowRevival(30);
                break;
        }
    }

    // Press and release are pushed a frame apart, so the press is seen before the release. No
    // frame runs after the release here; the Play that follows in CloseAll supplies them.
    void TapScreen() {
        Input::Current().PushPointer(PointerPhase::Down, {10, 10});
        Frames(1);
        Input::Current().PushPointer(PointerPhase::Up, {10, 10});
    }

    /// Closes what is up, topmost first, as a player would, until nothing is up or waiting.
    void CloseAll() {
        // Each step closes at most one thing and then plays 0.5 s, which lets a deferred screen
        // come up before the next look. Forty steps give 20 s before the test fails.
        for (int step = 0; step < 40; ++step) {
            if (root->Revival()->IsOpen()) {
                root->Revival()->Decline();
            } else if (root->Pause()->IsOpen()) {
                root->BackKey();
            } else if (chest->IsOpen() || banner->GetSceneObject().ActiveSelf()) {
                TapScreen();
            } else if (picker->IsShowing()) {
                // While a reel spins nothing is picked, and the step only lets time pass.
                if (!picker->AnyReelSpinning()) {
                    picker->Pick(&a);
                }
            } else if (!opening || opening->IsResolved()) {
                // Reached when no screen is up and the picker was either never asked for or has
                // been answered. A picker still waiting its turn is not up but leaves its promise
                // pending, so the loop goes on.
                return;
            }
            Play(0.5f);
        }
        FAIL() << "the screens never all closed";
    }

    ChestFoundDisplay* chest = nullptr;
    StarRoomUi* banner = nullptr;
    std::optional<Promise<>> opening;
    std::optional<Promise<bool>> offer;
};

TEST_F(ModalOrderTest, TimeStandsStillUnderAnyModalAndRunsAtOneAfterTheLast) {
    using enum Arrival;
    std::vector<std::vector<Arrival>> orders = {
        {HitStop, Chest, Picker, Pause, Banner, Death}, {Picker, HitStop, Banner, Chest, Death, Pause},
        {Death, Pause, Chest, HitStop, Banner, Picker}, {Banner, Picker, Death, HitStop, Pause, Chest},
        {Pause, Death, Picker, Chest, HitStop, Banner},
    };
    // Every turn of one order and of its reverse: each arrival comes first once and last once, and each
    // follows each of its neighbours in both directions.
    for (const std::vector<Arrival>& base : {std::vector{Pause, HitStop, Picker, Death, Chest, Banner},
                                             std::vector{Banner, Chest, Death, Picker, HitStop, Pause}}) {
        for (std::size_t turn = 0; turn < base.size(); ++turn) {
            // A copy is turned, because base has to stay as it is for the next turn.
            std::vector<Arrival> order = base;
            std::ranges::rotate(order, order.begin() + static_cast<std::ptrdiff_t>(turn));
            orders.push_back(order);
        }
    }
    for (std::size_t row = 0; row < orders.size(); ++row) {
        // The trace names the row: 0 to 4 are the written orders, 5 to 10 the turns of the first
        // base and 11 to 16 those of the second. Order 7 is the first base turned by two: Picker,
        // Death, Chest, Banner, Pause, HitStop.
        SCOPED_TRACE(fmt::format("order {}", row));
        // The rows share one set of screens, so each must leave them closed for the next. Without
        // this reset, Arrive would skip the picker from the second row on.
        opening.reset();
        for (const Arrival arrival : orders[row]) {
            Arrive(arrival);
            Play(0.3f);
        }
        CloseAll();
        EXPECT_FALSE(AnyModalUp());
        EXPECT_TRUE(opening && opening->IsResolved()) << "the picker came up and was answered";
        // The wait is longer than the 1 s freezes used above, so one that is still ramping has
        // time to finish before the scale is compared with exactly 1.
        Play(1.5f);
        EXPECT_EQ(GameTime().TimeScale(), 1) << "time runs again after the last screen";
    }
}

}  // namespace
}  // namespace rotfang
