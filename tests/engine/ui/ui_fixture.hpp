#pragma once

#include "engine/platform/input.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rotfang::test {

/// An engine with input and the interface, one screen canvas, and helpers to make elements and press them.
class UiTest : public EngineTest {
protected:
    void SetUp() override;

    /// A child element anchored at `anchorMin`..`anchorMax` of its parent.
    SceneObject& Element(SceneObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                         Vec2 position = Vec2(0), Vec2 sizeDelta = Vec2(0));
    /// A fixed-size element centred on a point of the canvas's lower left, with a plain image to hit.
    SceneObject& Box(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size);

    // Pointer steps in screen points, each followed by one frame.
    void Down(Vec2 points, int touch = 0);
    void MoveTo(Vec2 points, int touch = 0);
    void Up(Vec2 points, int touch = 0);
    /// Down at `from`, moves in `steps` frames to `to`, and stays held.
    void Drag(Vec2 from, Vec2 to, int steps);

    Input* input = nullptr;
    UiSystem* ui = nullptr;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace rotfang::test
