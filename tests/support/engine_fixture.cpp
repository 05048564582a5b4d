/*
 * Runs an application on a hand-moved clock and collects its log while a test lasts. SetUp()
 * builds the application and a scene, Frames() steps them, and TearDown() destroys them before
 * judging the log. Errors that a test has not taken by then fail it.
 */
#include "tests/support/engine_fixture.hpp"

#include <cmath>

namespace rotfang::test {

LogWatch::LogWatch() {
    Log::SetEcho(false);
    _sink = Log::AddSink([this](const LogEntry& entry) { _entries.push_back(entry); });
}

LogWatch::~LogWatch() {
    Log::RemoveSink(_sink);
}

void LogWatch::ExpectError(const std::string& text) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (it->level == LogLevel::Error && it->text.find(text) != std::string::npos) {
            // Takes one entry for each call, so an error logged twice has to be expected twice.
            // Erasing invalidates the iterator, hence the immediate return.
            _entries.erase(it);
            return;
        }
    }
    ADD_FAILURE() << "Expected an error containing \"" << text << "\"";
}

int LogWatch::CountErrors(const std::string& text) const {
    int count = 0;
    for (const LogEntry& entry : _entries) {
        count += entry.level == LogLevel::Error && entry.text.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

std::vector<std::string> LogWatch::Take(LogLevel level) {
    std::vector<std::string> taken;
    std::erase_if(_entries, [&](const LogEntry& entry) {
        if (entry.level != level) {
            return false;
        }
        taken.push_back(entry.text);
        return true;
    });
    return taken;
}

void LogWatch::FailOnUnexpectedErrors() {
    for (const LogEntry& entry : _entries) {
        if (entry.level == LogLevel::Error) {
            ADD_FAILURE() << "Unexpected error: " << entry.text;
        }
    }
    _entries.clear();
}

void EngineTest::SetUp() {
    _app = std::make_unique<Application>(ApplicationOptions{.seed = 1, .clock = &clock});
    _scene = &_app->Scenes().CreateScene("Test");
}

void EngineTest::TearDown() {
    // The application goes first, so that errors logged while it shuts down are judged too.
    _app.reset();
    log.FailOnUnexpectedErrors();
}

void EngineTest::Frames(int count, float frameLength) {
    for (int i = 0; i < count; ++i) {
        // The clock moves before the step, so the frame already sees its new time.
        clock.Advance(frameLength);
        _app->Step(frameLength);
    }
}

void EngineTest::Seconds(float seconds, float frameLength) {
    // Rounds up to whole frames. The small allowance absorbs float error: a quotient of 60.000004
    // gives 60 frames, not 61, while 3.6 still gives 4.
    Frames(static_cast<int>(std::ceil(seconds / frameLength - 1e-4f)), frameLength);
}

}  // namespace rotfang::test
