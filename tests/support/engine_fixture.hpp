#pragma once

#include "engine/content/contexts.hpp"
#include "engine/content/fields.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/content/yaml_reader.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/application.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rotfang::test {

/// Watches the log for the length of a test. Errors a test expects are taken with `Expect`; any other
/// error fails the test when it ends.
class LogWatch {
public:
    LogWatch();
    ~LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    /// Takes one logged error containing the text; fails when there is none.
    void ExpectError(const std::string& text);
    /// How many errors containing the text were logged and not yet taken.
    int CountErrors(const std::string& text) const;
    /// The texts of the errors (or warnings) logged and not yet taken, taking them.
    std::vector<std::string> TakeErrors() { return Take(LogLevel::Error); }
    std::vector<std::string> TakeWarnings() { return Take(LogLevel::Warning); }
    const std::vector<LogEntry>& Entries() const { return _entries; }
    void FailOnUnexpectedErrors();

private:
    std::vector<std::string> Take(LogLevel level);

    std::vector<LogEntry> _entries;
    int _sink;
};

/// A running engine without a window: a hand-moved clock, one empty scene and a log watch.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs frames of the given length, moving the clock on with them.
    void Frames(int count, float frameLength = 1.0f / 60.0f);
    /// Runs frames until this much game-independent time has passed.
    void Seconds(float seconds, float frameLength = 1.0f / 60.0f);

    /// Adds a component whose fields are read from authored text, as a scene file would give them: it
    /// awakens only once its fields are filled.
    template <typename T>
    T& AddAuthored(SceneObject& object, const std::string& yaml) {
        ComponentScheduler& scheduler = _app->Components();
        scheduler.BeginBuild();
        T& component = object.AddComponent<T>();
        ReadContext context(types);
        DescriptionOf<T>().Read(&component, ParseYaml(yaml, "test.yaml"), context);
        context.ResolvePending();
        scheduler.EndBuild();
        return component;
    }

    Application& App() { return *_app; }
    Scene& TestScene() { return *_scene; }

    ManualClock clock;
    LogWatch log;
    TypeRegistry types;

private:
    std::unique_ptr<Application> _app;
    Scene* _scene = nullptr;
};

}  // namespace rotfang::test
