/*
 * Runs the main menus headless for tests, stepping the application by hand so that a test decides
 * how much time passes. Setup builds the application, points the settings at an in-memory store,
 * adds the systems and the content, then loads the main scene and runs two frames. Tests reach
 * components by path in that scene and change the player's record directly. The clock, the log
 * watch and the store belong to the fixture and serve the application until teardown destroys it.
 */
#pragma once

#include "app/game_content.hpp"
#include "data/catalogues/scene_indices.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/audio/audio.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/engine_fixture.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace rotfang::test {

/// The main menus as the game loads them, with the game's own assets, input and animation, on a hand-moved
/// clock and an empty settings store.
class MenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        _app = std::make_unique<Application>(ApplicationOptions{.seed = 5, .clock = &clock});
        PlayerPrefs::Use(store);
        _app->AddSystem<Input>();
        _app->AddSystem<AnimationSystem>();
        _app->AddSystem<Audio>(AudioOptions{.output = AudioOutput::Silent});
        // A derived fixture's systems join here, ahead of the content and the scene, so the menus
        // find them when they load.
        AddSystems(*_app);
        AddGameContent(*_app, FindAssetsFolder("").path);
        main = &_app->Scenes().LoadSceneNow(SceneIndices::Main);
        Frames(2);
    }

    /// Adds what a test needs beyond the menus' own systems, before the menus load.
    virtual void AddSystems(Application& /*app*/) {}

    void TearDown() override {
        // The application goes first, so errors logged during its shutdown still count in the
        // check below.
        _app.reset();
        log.FailOnUnexpectedErrors();
    }

    void Frames(int count, float frameLength = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            // Clock and step advance by the same length: 60 default frames make one second on
            // both.
            clock.Advance(frameLength);
            _app->Step(frameLength);
        }
    }
    void Tap() {
        // Press and release fall in separate frames, so the menus see a press before it ends.
        Input::Current().PushPointer(PointerPhase::Down, {270, 480});
        Frames(1);
        Input::Current().PushPointer(PointerPhase::Up, {270, 480});
        Frames(1);
    }

    template <typename T>
    T& At(std::string_view path) {
        SceneObject* object = main->Find(path);
        EXPECT_NE(object, nullptr) << path;
        T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
    bool Shown(std::string_view path) const { return main->Find(path)->ActiveInHierarchy(); }
    PlayerState& State() { return PlayerStateController::GetState(); }
    Application& App() { return *_app; }

    ManualClock clock;
    LogWatch log;
    MemorySettingsStore store;
    Scene* main = nullptr;

private:
    std::unique_ptr<Application> _app;
};

}  // namespace rotfang::test
