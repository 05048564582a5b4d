/*
 * Checks the text of log lines and when they are made, using a clock that the tests set by hand.
 * The static logger is read through its event and the engine log, while separate loggers keep
 * their lines in a vector. Frames are run on purpose, because the frame number is part of each
 * line and decides when the time is read again.
 */
#include "toolkit/logging/quill_log.hpp"
#include "tests/support/engine_fixture.hpp"

#include <memory>
#include <string>
#include <vector>

namespace rotfang {
namespace {

/// A logger that keeps its lines, with a clock that moves on between two lines of one frame.
class KeepingLogger final : public BasicLogger {
public:
    using BasicLogger::BasicLogger;
    std::vector<std::string> lines;

protected:
    void OnLogged(LogLevelType, const std::string& line) override { lines.push_back(line); }
};

class QuillLogTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Hour 14 must print as 02, and the 900 milliseconds are dropped, not rounded up to second
        // 10.
        clock.SetNow(DateTime::FromFields(2026, 1, 5, 14, 5, 9, 900));
    }
};

TEST_F(QuillLogTest, ALineCarriesLevelTwelveHourTimeFrameAndTheFilledMessage) {
    std::vector<std::string> received;
    QuillLog::ReceivedLog().Add([&received](LogLevelType, const std::string& line) { received.push_back(line); });
    Frames(3);

    QuillLog::Log("Unable to fetch advertising ID {0}", LogLevelType::Error, "no services");

    log.ExpectError("[ERROR (02:05:09) - 3] Unable to fetch advertising ID no services");
    EXPECT_EQ(received, std::vector<std::string>{"[ERROR (02:05:09) - 3] Unable to fetch advertising ID no services"});
}

TEST_F(QuillLogTest, TheTimeIsReadOnceAFrameForEveryLogger) {
    KeepingLogger first;
    KeepingLogger prefixed("Net");
    Frames(1);
    first.Log("one", LogLevelType::Log, {});
    // The clock moves within frame 1, so the second logger must still print 02:05:09. Frame 2
    // picks up the new time, with midnight as 12:00:10.
    clock.SetNow(DateTime::FromFields(2026, 1, 5, 0, 0, 10));
    prefixed.Log("two {braces}", LogLevelType::Warn, {});
    Frames(1);
    first.Log("three", LogLevelType::Trace, {});

    EXPECT_EQ(first.lines, (std::vector<std::string>{"[LOG (02:05:09) - 1] one", "[TRACE (12:00:10) - 2] three"}));
    EXPECT_EQ(prefixed.lines, std::vector<std::string>{"[Net] [WARN (02:05:09) - 1] two {braces}"});
}

TEST_F(QuillLogTest, LinesBelowTheMinimumOrOfADisabledLoggerAreNotMade) {
    KeepingLogger logger;
    int events = 0;
    logger.ReceivedLog.Add([&events](LogLevelType, const std::string&) { ++events; });
    logger.SetMinLogLevel(LogLevelType::Warn);
    logger.Log("quiet", LogLevelType::Log, {});
    logger.SetIsEnabled(false);
    logger.Log("off", LogLevelType::Exception, {});

    EXPECT_TRUE(logger.lines.empty());
    EXPECT_EQ(events, 0);
    // With no logger the call must simply return.
    LoggerUtils::SafeLog(nullptr, "nobody", LogLevelType::Error);
}

}  // namespace
}  // namespace rotfang
