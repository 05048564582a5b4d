#include "app/startup_echo.hpp"

#include <gtest/gtest.h>

namespace rotfang {
namespace {

// What the terminal shows of a start on a machine without a sound device, by how the start ends.
TEST(StartupEchoTest, AFailedStartShowsItsOneLineAndASureOneEveryHeldLineInOrder) {
    struct Case {
        const char* name;
        bool fails;
        std::vector<std::string> printed;
    };
    const std::vector<Case> cases = {
        {"the assets folder is damaged", true, {"rotfang: the assets folder is damaged: Rooms/Cut.yaml:3:1: ...\n"}},
        {"every file read",
         false,
         {"warning: Sound is off: no sound device\n", "error: Scene 'Scenes/Gone' is not in the build\n",
          "warning: after the start\n"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::string> printed;
        {
            StartupEcho echo(LogLevel::Warning, [&](const std::string& line) { printed.push_back(line); });
            Log::Warning("Sound is off: no sound device");
            Log::Info("Seed 7");
            Log::Error("Scene 'Scenes/Gone' is not in the build");
            EXPECT_TRUE(printed.empty()) << "nothing is shown before the start is sure";
            if (test.fails) {
                echo.Failed("the assets folder is damaged: Rooms/Cut.yaml:3:1: ...");
            } else {
                echo.Started();
            }
            Log::Warning("after the start");
        }
        Log::SetEcho(false);
        EXPECT_EQ(printed, test.printed);
    }
}

TEST(StartupEchoTest, AStartLeftBeforeTheScanEndedStillShowsWhatItHeld) {
    // A stop signal in the first frames quits a start that never learnt whether its folder was whole.
    std::vector<std::string> printed;
    {
        StartupEcho echo(LogLevel::Info, [&](const std::string& line) { printed.push_back(line); });
        Log::Info("Window 540x960");
    }
    Log::SetEcho(false);
    EXPECT_EQ(printed, std::vector<std::string>{"info: Window 540x960\n"});
}

}  // namespace
}  // namespace rotfang
