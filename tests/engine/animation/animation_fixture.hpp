/*
 * Gives animation tests a running engine with an AnimationSystem, a temporary folder for YAML
 * assets and helpers to fill and read it. Write puts text on disk, and the first call of Content,
 * often through Load, builds the library over that folder and registers the types. Assets
 * therefore have to be written before anything is loaded.
 */
#pragma once

#include "engine/animation/animation_system.hpp"
#include "engine/animation/animation_types.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

#include <filesystem>
#include <fstream>
#include <string>

namespace rotfang::test {

/// A running engine with the animation system and a folder of assets written by the test.
class AnimationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        App().AddSystem<AnimationSystem>();
    }

    void TearDown() override {
        // The library belongs to the application, so the pointer is dropped before the base class
        // takes the engine down.
        _content = nullptr;
        EngineTest::TearDown();
    }

    /// The assets written so far; made on first use, as the library lists the folder once.
    ContentSystem& Content() {
        if (_content == nullptr) {
            _content = &App().AddSystem<ContentSystem>(folder.Path());
            RegisterAnimationTypes(_content->Types());
            RegisterTestTypes(_content->Types());
        }
        return *_content;
    }

    // Called once, when the library is first made and after the animation types are registered, so
    // a test can add its own types before anything loads.
    virtual void RegisterTestTypes(TypeRegistry&) {}

    void Write(const std::string& path, const std::string& text) {
        const auto file = folder.Path() / (path + ".yaml");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a later load reads it. It would not create missing folders itself, hence the
        // line above.
        std::ofstream(file) << text;
    }

    template <typename T>
    T& Load(const std::string& path) {
        return Content().Load<T>(path);
    }

    SceneObject& Spawn(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& object = TestScene().CreateObject(name);
        if (parent != nullptr) {
            object.SetParent(parent, false);
        }
        return object;
    }

    TweenRunner& Tweens() { return AnimationSystem::Instance().Tweens(); }

    TempFolder folder;

private:
    ContentSystem* _content = nullptr;
};

}  // namespace rotfang::test
