#include "tools/playtest/mission_timings.hpp"

#include "tests/support/engine_fixture.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace rotfang::test {
namespace {

using playtest::MissionTimings;
using ::testing::HasSubstr;

class MissionTimingsTest : public EngineTest {};

TEST_F(MissionTimingsTest, ARoomsPlayEndsAtTheExitDoorAndTheWaitAfterItIsToldApart) {
    struct Case {
        int framesAfterDoor;
        const char* printed;
    };
    for (const Case c : {Case{0, "room  3: 2.0 s of play; changed"},
                         Case{61, "room  3: 2.0 s of play, then 1.0 s to the mission's end; changed"}}) {
        SCOPED_TRACE(fmt::format("{} frames after the door", c.framesAfterDoor));
        // Everything the timings print goes to the capture, the cover's lifting too.
        ::testing::internal::CaptureStderr();
        MissionTimings timings;
        const int room = 0;
        const auto frame = [&](bool covered, bool playOver) {
            timings.BeginFrame();
            timings.EndFrame(&room, 3, covered, playOver, App().LastSplit(), "", nullptr);
        };
        // The frame that builds the room and those under the cover are no play.
        for (int i = 0; i < 10; ++i) {
            frame(true, false);
        }
        for (int i = 0; i < 120; ++i) {
            frame(false, false);
        }
        for (int i = 0; i < c.framesAfterDoor; ++i) {
            frame(false, true);
        }
        timings.Finish(10);
        EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr(c.printed));
    }
}

}  // namespace
}  // namespace rotfang::test
