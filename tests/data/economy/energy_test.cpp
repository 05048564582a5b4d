/*
 * Tests how stored energy grows with the clock, how a mission is paid for and how bought energy is
 * added. Each test puts an energy and a last tick time into the record, calls EnergyController and
 * reads the record back. Credit comes from the time between the stored tick and the manual clock,
 * so Frames or SetNow is what lets energy grow. Two listeners collect the countdown seconds and
 * count the gains.
 */
#include "data/economy/energy_controller.hpp"
#include "tests/data/economy/economy_fixture.hpp"

#include <vector>

namespace rotfang::test {
namespace {

class EnergyTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        EnergyController::NextEnergyTimerTicked().Add([this](int seconds) { reports.push_back(seconds); });
        EnergyController::GainedEnergy().Add([this] { ++gains; });
    }

    void Give(int energy, DateTime lastTick) {
        State().SetEnergy(energy);
        State().LastEnergyTickTime = lastTick;
    }

    std::vector<int> reports;
    int gains = 0;
};

TEST_F(EnergyTest, WholePeriodsAreCreditedAndTheRestCountsDown) {
    struct Case {
        int energy;
        double secondsAgo;
        int expectedEnergy;
        double clockMoved;
        int countdown;  ///< 0: none
    };
    // A point takes 300 seconds and the cap is 30. 440.5 seconds credit one point and move the
    // stored clock by 300, not to now, so the other 140.5 still count; of the 159.5 left, 160 is
    // reported. 720 seconds fill the last two points, which ends the countdown.
    for (const Case& c : {Case{28, 720, 30, 600, 0}, Case{10, 440.5, 11, 300, 160}, Case{29, 100, 29, 0, 201}}) {
        SCOPED_TRACE(c.secondsAgo);
        reports.clear();
        gains = 0;
        const DateTime lastTick = SecondsAgo(c.secondsAgo);
        Give(c.energy, lastTick);
        EnergyController::CheckAndAddEnergy();
        EXPECT_EQ(State().Energy(), c.expectedEnergy);
        EXPECT_DOUBLE_EQ(State().LastEnergyTickTime.SecondsSince(lastTick), c.clockMoved);
        EXPECT_EQ(gains, c.expectedEnergy > c.energy ? 1 : 0);
        EXPECT_EQ(EnergyController::CountdownRuns(), c.countdown > 0);
        EXPECT_EQ(reports, c.countdown > 0 ? std::vector<int>{c.countdown} : std::vector<int>{});
    }
}

TEST_F(EnergyTest, UnderASecondToTheNextPointStillCountsDownAndCreditsIt) {
    Give(10, SecondsAgo(299.5));
    EnergyController::CheckAndAddEnergy();
    ASSERT_EQ(reports, std::vector<int>{1});
    EXPECT_TRUE(log.TakeWarnings().empty());

    // Five frames of 0.25 seconds pass the half second that was left, and the next countdown
    // starts from a full period.
    Frames(5);
    EXPECT_EQ(State().Energy(), 11);
    EXPECT_TRUE(EnergyController::CountdownRuns());
    EXPECT_EQ(reports.back(), 300);
}

TEST_F(EnergyTest, TheCountdownCreditsEachPointAsItComes) {
    Give(10, SecondsAgo(0));
    EnergyController::CheckAndAddEnergy();
    // 610 seconds hold two whole periods, credited with no further call to the controller.
    Frames(4 * 610);
    EXPECT_EQ(State().Energy(), 12);
    EXPECT_TRUE(EnergyController::CountdownRuns());
}

TEST_F(EnergyTest, ClockJumpsForwardCreditAndBackwardNeitherTakeNorStall) {
    Give(0, SecondsAgo(0));
    const DateTime start = clock.Now();
    clock.SetNow(start.AddSeconds(3600));
    EnergyController::CheckAndAddEnergy();
    EXPECT_EQ(State().Energy(), 12);

    // Set back behind the stored clock: nothing is taken, and a countdown of one period keeps it alive.
    clock.SetNow(start);
    reports.clear();
    EnergyController::CheckAndAddEnergy();
    EXPECT_EQ(State().Energy(), 12);
    EXPECT_EQ(reports, std::vector<int>{300});
    log.TakeWarnings();

    // The device clock reaches 301 seconds while the stored tick stands at 3600, so no point is
    // due when the countdown ends.
    Frames(4 * 301);
    EXPECT_EQ(State().Energy(), 12);
    EXPECT_TRUE(EnergyController::CountdownRuns()) << "the countdown looked again and started anew";
    log.TakeWarnings();

    // Once the device's clock passes the stored one again, regeneration goes on.
    clock.SetNow(start.AddSeconds(3600 + 300));
    EnergyController::CheckAndAddEnergy();
    EXPECT_EQ(State().Energy(), 13);
}

TEST_F(EnergyTest, PayingForAMission) {
    Give(4, SecondsAgo(10));
    // A mission costs 5, so 4 is refused with energy and clock untouched.
    EXPECT_FALSE(EnergyController::TryRemoveEnergyForPlay());
    EXPECT_EQ(State().Energy(), 4);
    EXPECT_DOUBLE_EQ(clock.Now().SecondsSince(State().LastEnergyTickTime), 10);

    // From full the clock restarts at the spend.
    Give(30, SecondsAgo(5000));
    // Without the restart the 5000 seconds would refill the spent points at once.
    EXPECT_TRUE(EnergyController::TryRemoveEnergyForPlay());
    EXPECT_EQ(State().Energy(), 25);
    EXPECT_EQ(State().LastEnergyTickTime, clock.Now());

    // From above full it stays, so an old clock gives the missing points back at once.
    Give(33, SecondsAgo(5000));
    // 33 less 5 is 28; 5000 seconds hold 16 periods, but only two points fit under the cap.
    EXPECT_TRUE(EnergyController::TryRemoveEnergyForPlay());
    EXPECT_EQ(State().Energy(), 30);
}

TEST_F(EnergyTest, BoughtEnergyPassesTheCapAndRegenerationWaitsBelowIt) {
    Give(25, SecondsAgo(5000));
    // The 5000 seconds waiting are not credited first: 25 and 10 make 35, not 40.
    EnergyController::AddEnergy(10);
    EXPECT_EQ(State().Energy(), 35);
    EXPECT_EQ(gains, 1);
    EnergyController::CheckAndAddEnergy();
    EXPECT_EQ(State().Energy(), 35);
    EXPECT_FALSE(EnergyController::CountdownRuns());
}

}  // namespace
}  // namespace rotfang::test
