#pragma once

#include "engine/platform/memory_settings_store.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rotfang {
class BasePickerScreen;
class ContentSystem;
class SceneObject;
}  // namespace rotfang

namespace rotfang::test {

/// The shipped mission scene with the shipped game's assets, on a settings store of its own. The test's
/// hands are the player's: it taps the screen where an element stands.
class ShippedMissionTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Loads the mission of world 1 at this boss and answers its weapon offer with the first card.
    void StartMission(int boss);
    /// Waits for the picker's reels to stop and taps the first card; false when it never showed or stayed.
    bool AnswerPicker(BasePickerScreen* picker);
    /// Taps the middle of an interface element.
    void TapElement(const SceneObject& element);

    MemorySettingsStore store;
    ContentSystem* content = nullptr;
};

}  // namespace rotfang::test
