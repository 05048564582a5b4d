#pragma once

#include "engine/platform/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/support/content_fixture.hpp"
#include "toolkit/interface/interface_types.hpp"

namespace rotfang::test {

/// Content, the interface with one screen canvas of 540 x 960 units on a screen of as many pixels, and an
/// orthographic main camera at the origin looking along +Z that sees 2.8125 units either side and 5 up and
/// down: world (x, y) lands on pixel (270 + 96 x, 480 + 96 y).
class InterfaceTest : public ContentTest {
protected:
    static constexpr float PixelsPerUnit = 96;

    void SetUp() override {
        ContentTest::SetUp();
        WriteAssets();
        Content();
        input = &App().AddSystem<Input>();
        ui = &App().AddSystem<UiSystem>();
        SceneObject& cameraObject = TestScene().CreateObject("Main Camera");
        camera = &cameraObject.AddComponent<Camera>();
        camera->SetProjection(Projection::Orthographic);
        camera->SetOrthographicSize(5);
        canvasObject = &TestScene().CreateObject("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = &canvasObject->AddComponent<Canvas>();
    }

    void RegisterTypes(TypeRegistry& registry) override { RegisterInterfaceTypes(registry); }
    /// Writes the test's assets, before the content reads its folder.
    virtual void WriteAssets() {}

    /// A centred element of the canvas.
    SceneObject& Element(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& object =
            (parent != nullptr ? *parent : *canvasObject).AdoptChild(std::make_unique<SceneObject>(name));
        object.AddComponent<RectTransform>().SetSizeDelta({40, 20});
        return object;
    }

    static Vec2 PixelOf(Vec3 world) { return Vec2(270, 480) + Vec2(world.x, world.y) * PixelsPerUnit; }

    Input* input = nullptr;
    UiSystem* ui = nullptr;
    Camera* camera = nullptr;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace rotfang::test
