#include "tools/playtest/mission_command.hpp"

#include "app/game_content.hpp"
#include "app/player_storage.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace rotfang::playtest {
namespace {

struct OutcomeCase {
    const char* what;
    MissionRun run;
    const char* outcome;

    friend void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.what; }
};

/// `mission` on the shipped game, from a fresh install each time: its closing line tells a mission given up
/// from the pause screen from one lost in a fight.
class MissionCommandTest : public ::testing::TestWithParam<OutcomeCase> {
protected:
    test::LogWatch log;
};

TEST_P(MissionCommandTest, ReportsHowTheMissionEnded) {
    const TempFolder data;
    PlayerStorage storage(data.Path());
    PlayReport report;
    {
        PlaySession session(3, storage);
        report = PlayMission(session, FindAssetsFolder("").path, GetParam().run);
    }
    EXPECT_EQ(report.outcome, GetParam().outcome);
    log.FailOnUnexpectedErrors();
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, MissionCommandTest,
    ::testing::Values(OutcomeCase{"LeftFromThePauseScreen", {.world = 1, .boss = 1, .abortInRoom = 1}, "left"},
                      // Standing still, the player falls in the hospital's first rooms.
                      OutcomeCase{"FallenStandingStill", {.world = 4, .boss = 3, .idle = true}, "lost"}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace rotfang::playtest
