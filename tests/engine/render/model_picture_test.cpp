/*
 * Checks that ModelPictures::Ensure draws a model into a named picture that images can then load,
 * alone on a clear background and under its own light. The fixture keeps one inactive red box as
 * the subject. Each test calls Ensure and reads bytes of the result back from the interface's
 * texture cache. A name already made counts as done, so each fresh portrait needs a name of its
 * own.
 */
#include "engine/render/model_picture.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/engine_types.hpp"
#include "engine/scene/scene.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace rotfang {
namespace {

/// An interface and a renderer offscreen, and one red box to draw for a card.
class ModelPictureTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterEngineTypes(types);
        RegisterRenderTypes(types);
        App().AddSystem<Renderer>(RendererOptions{.resolution = {540, 960}});
        _material.SetName("Red");
        _material.SetColorName("#F5403F");
        model = &TestScene().CreateObject("Model");
        // Inactive, so the box stays out of ordinary frames and serves only as the thing to
        // portray.
        model->SetActive(false);
        MeshRenderer& box = model->AddComponent<MeshRenderer>();
        box.SetShape({.primitive = Primitive::Box, .size = Vec3{1}});
        // The reference carries the address of the fixture's material, which must therefore live
        // as long as the box is drawn.
        box.SetSharedMaterial(AssetRef<Material>(_material.Name(), &_material));
    }

    SceneObject* model = nullptr;
    Material _material;
};

TEST_F(ModelPictureTest, AModelIsDrawnAloneOnAClearPictureThatImagesFindByName) {
    // Something of the scene around must not show in the portrait.
    SceneObject& other = TestScene().CreateObject("Other");
    MeshRenderer& wall = other.AddComponent<MeshRenderer>();
    // Large enough to reach the picture's corners if it were drawn, which the clear corner below
    // rules out.
    wall.SetShape({.primitive = Primitive::Box, .size = Vec3{40, 40, 0.1f}});
    wall.SetSharedMaterial(AssetRef<Material>(_material.Name(), &_material));

    ASSERT_TRUE(ModelPictures::Ensure({.name = "Cards/Box", .pixels = {64, 64}}, *model, types));
    ASSERT_TRUE(ui->Textures().HasNamed("Cards/Box"));
    const Sprite sprite = ui->Textures().Load("Cards/Box", 3);
    EXPECT_EQ(sprite.size, Vec2(32, 32)) << "the same picture at any density, at half its pixels in units";
    const CpuImage& picture = ui->Textures().Image(sprite.texture);
    ASSERT_EQ(picture.width, 64);
    EXPECT_EQ(picture.At(1, 1)[3], 0) << "the background is clear";
    const std::uint8_t* centre = picture.At(32, 32);
    EXPECT_EQ(centre[3], 255);
    EXPECT_GT(centre[0], centre[2]) << "the red box fills the middle";

    Frames(1);
    EXPECT_EQ(TestScene().Find("Portrait Stand"), nullptr) << "the stage is taken down";
    EXPECT_TRUE(ModelPictures::Ensure({.name = "Cards/Box"}, *model, types)) << "a second ask finds it made";
}

TEST_F(ModelPictureTest, APortraitIsLitByItsOwnSunWhateverTheSceneAroundHas) {
    ASSERT_TRUE(ModelPictures::Ensure({.name = "Cards/Alone", .pixels = {64, 64}}, *model, types));
    // The scene's own sun shines up from below, on nothing the portrait's camera sees.
    SceneObject& below = TestScene().CreateObject("Scene Sun");
    below.GetTransform().SetForward(Vec3{0, 1, 0});
    Light& sun = below.AddComponent<Light>();
    sun.SetIntensity(1);
    // A new name is needed, as asking for Cards/Alone again would only find the first picture.
    ASSERT_TRUE(ModelPictures::Ensure({.name = "Cards/WithSceneSun", .pixels = {64, 64}}, *model, types));

    const auto red = [&](const char* name) {
        const Sprite sprite = ui->Textures().Load(name, 3);
        return static_cast<int>(ui->Textures().Image(sprite.texture).At(32, 32)[0]);
    };
    // Were the scene's sun used instead, the faces in view would lose its light and the red would
    // drop.
    EXPECT_NEAR(red("Cards/WithSceneSun"), red("Cards/Alone"), 2);
    EXPECT_TRUE(sun.Enabled()) << "the scene's sun is given back";
}

}  // namespace
}  // namespace rotfang
