/*
 * Tests the recharge of a survivor, the price of healing it early and its level up. The recharge
 * tests write the medic's energy and last tick time into the record, and the controller component
 * compares that time with the manual clock, both when a tick listener is added and while frames
 * run. The heal price follows the same stored time. After a restart the tests read through State()
 * or add a new component.
 */
#include "data/catalogues/metadata_controller.hpp"
#include "data/economy/survivor_meta_controller.hpp"
#include "data/formulas/progression_formula.hpp"
#include "tests/data/economy/economy_fixture.hpp"

#include <vector>

namespace rotfang::test {
namespace {

class SurvivorMetaTest : public EconomyTest {
protected:
    // Created on first use, so a test can set the record before the component exists. The pointer
    // belongs to a scene of the running application and must not be used after Restart.
    SurvivorMetaController& Controller() {
        if (_controller == nullptr) {
            _controller = &TestScene().CreateObject("Survivors").AddComponent<SurvivorMetaController>();
        }
        return *_controller;
    }
    PlayerSurvivorState& Medic() { return State().GetSurvivorState(MedicId); }
    void SpendSecondsAgo(double seconds) {
        Medic().Energy = 0;
        Medic().LastEnergyTickTime = SecondsAgo(seconds);
    }

private:
    SurvivorMetaController* _controller = nullptr;
};

TEST_F(SurvivorMetaTest, ListenersHearTheCountdownAndTheHealPriceFollowsIt) {
    SpendSecondsAgo(30.5);
    std::vector<int> heard;
    Controller().AddSurvivorTickEventListener(
        MedicId, [&heard](const SurvivorMetadata&, int seconds) { heard.push_back(seconds); });
    // A rest lasts 120 seconds. With 89.5 left the listener hears 90 at once, before a frame runs,
    // and the price is that share of 15 gems rounded up: about 11.2 becomes 12.
    EXPECT_EQ(heard, std::vector<int>{90});
    EXPECT_EQ(Controller().GetHealPriceForSurvivor(MedicId), 12);

    SpendSecondsAgo(0);
    EXPECT_EQ(Controller().GetHealPriceForSurvivor(MedicId), 15);
    SpendSecondsAgo(119);
    EXPECT_EQ(Controller().GetHealPriceForSurvivor(MedicId), 1);
}

TEST_F(SurvivorMetaTest, AnOverdueRechargeIsCreditedByTheNextTick) {
    std::vector<int> heard;
    int modified = 0;
    Controller().AddSurvivorModifiedEventListener(MedicId, [&modified](const SurvivorMetadata&) { ++modified; });
    SpendSecondsAgo(150.5);
    const DateTime spent = Medic().LastEnergyTickTime;
    Controller().AddSurvivorTickEventListener(
        MedicId, [&heard](const SurvivorMetadata&, int seconds) { heard.push_back(seconds); });
    EXPECT_EQ(Medic().Energy, 1);
    // 150.5 seconds credit one period, and the stored clock moves by 120 rather than to now, so
    // the other 30.5 are kept.
    EXPECT_DOUBLE_EQ(Medic().LastEnergyTickTime.SecondsSince(spent), 120);
    EXPECT_EQ(heard, std::vector<int>{90}) << "the count toward a further period";
    EXPECT_EQ(modified, 1);

    // A charged survivor is not ticked: its listeners hear nothing more.
    heard.clear();
    // Twelve frames are three seconds, long enough for a further tick to be heard if one came.
    Frames(12);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SurvivorMetaTest, TheRoutineRechargesOnItsOwn) {
    SpendSecondsAgo(0);
    Controller();
    // 125 seconds of frames, five more than the rest takes, with no listener added.
    Frames(4 * 125);
    EXPECT_EQ(Medic().Energy, 1);
}

TEST_F(SurvivorMetaTest, TheRechargeFollowsTheDeviceClockSetBackOrOn) {
    // Set back an hour mid-rest: the rest starts again rather than lasting past the hour, and says so
    // without a warning a second.
    SpendSecondsAgo(30);
    std::vector<int> heard;
    Controller().AddSurvivorTickEventListener(
        MedicId, [&heard](const SurvivorMetadata&, int seconds) { heard.push_back(seconds); });
    clock.SetNow(clock.Now().AddSeconds(-3600));
    Frames(4);
    ASSERT_FALSE(heard.empty());
    EXPECT_GE(heard.back(), 119);
    EXPECT_LE(heard.back(), 121) << "a period, not the hour and more";
    EXPECT_EQ(Controller().GetHealPriceForSurvivor(MedicId), 15);
    EXPECT_TRUE(log.TakeWarnings().empty());
    Frames(4 * 121);
    EXPECT_EQ(Medic().Energy, 1) << "back one period after the clock was set";

    // Stopped game time (a show that holds the menus) does not hold the recharge.
    SpendSecondsAgo(0);
    GameTime().SetTimeScale(0);
    // Frames still moves the device clock while the time scale is 0, and the recharge goes by that
    // clock.
    Frames(4 * 121);
    GameTime().SetTimeScale(1);
    EXPECT_EQ(Medic().Energy, 1);

    // Set on past the rest, and rested while the game was closed: back at once.
    SpendSecondsAgo(0);
    clock.SetNow(clock.Now().AddSeconds(200));
    Frames(4);
    EXPECT_EQ(Medic().Energy, 1);
    SpendSecondsAgo(0);
    // The spend was written straight into the record, so it is saved here before Restart drops
    // what is not flushed.
    PlayerStateController::Save(true);
    Restart();
    clock.Advance(121);
    // The new component credits the finished rest as it is added, without a frame.
    TestScene().CreateObject("Survivors").AddComponent<SurvivorMetaController>();
    EXPECT_EQ(State().GetSurvivorState(MedicId).Energy, 1);
}

TEST_F(SurvivorMetaTest, AHealIsPaidOnlyWhenNeededAndAfforded) {
    int healed = 0;
    SurvivorMetaController::SurvivorHealed().Add([&healed](PlayerSurvivorState&, int) { ++healed; });
    const int gems = State().Gems();
    // A charged survivor counts as healed: the call returns true, takes no gems and raises no
    // event.
    EXPECT_TRUE(Controller().TryHealSurvivor(MedicId)) << "charged already";
    EXPECT_EQ(State().Gems(), gems);

    SpendSecondsAgo(0);
    // This leaves 14 gems, one short of the full price of 15, which stays the price as no frame
    // moves the clock.
    State().RemoveGems(gems - 14, "Test");
    EXPECT_FALSE(Controller().TryHealSurvivor(MedicId));
    EXPECT_EQ(Medic().Energy, 0);
    EXPECT_EQ(State().Gems(), 14);
    EXPECT_EQ(healed, 0);

    State().AddGems(1, "Test");
    EXPECT_TRUE(Controller().TryHealSurvivor(MedicId));
    EXPECT_EQ(healed, 1);

    Restart();
    EXPECT_EQ(State().GetSurvivorState(MedicId).Energy, 1);
    EXPECT_EQ(State().Gems(), 0);
}

TEST_F(SurvivorMetaTest, ALevelUpChecksCardsThenCoinsAndKeepsTheSurplus) {
    const int need =
        MetadataController::GetSurvivorMetadata(MedicId)->XpProgressionFormulaMetadata().GetXpRequirementForLevel(1);
    Medic().Xp().Level = 1;
    Medic().Xp().Xp = need - 1;
    State().SetCoins(1000000);
    // One card short is refused whatever the coins; a million of them do not help.
    EXPECT_EQ(Controller().TryLevelUp(MedicId), MetaActionResultType::NotEnoughXp);

    Medic().Xp().Xp = need + 2;
    const int price = Controller().GetCoinsPriceForSurvivor(MedicId);
    State().SetCoins(price - 1);
    EXPECT_EQ(Controller().TryLevelUp(MedicId), MetaActionResultType::NotEnoughResources);
    EXPECT_EQ(Medic().Xp().Level, 1);
    EXPECT_EQ(Medic().Xp().Xp, need + 2);
    EXPECT_EQ(State().Coins(), price - 1);

    State().SetCoins(price);
    EXPECT_EQ(Controller().TryLevelUp(MedicId), MetaActionResultType::Ok);
    // No explicit save is made: level 2, the two surplus cards and the spent coins must already be
    // stored by the level up.
    Restart();
    EXPECT_EQ(State().GetSurvivorState(MedicId).Xp().Level, 2);
    EXPECT_EQ(State().GetSurvivorState(MedicId).Xp().Xp, 2);
    EXPECT_EQ(State().Coins(), 0);
}

}  // namespace
}  // namespace rotfang::test
