/*
 * Draws small scenes offscreen and checks single pixels for clear colours, depth, blending,
 * lights, shadows, outlines, layers and camera order, along with draw call and mesh counts. The
 * fixture sets up one renderer and one camera; a test adds boxes, steps a frame and reads the
 * picture back, often through CentrePixel. Unlit materials are compared with exact colours, while
 * lit ones are mostly compared with another pixel or an earlier picture of the same scene. Boxes
 * refer to their materials by pointer, so Flat and Authored keep what they make in the fixture.
 * The last tests check mesh corners and PNG files without drawing a scene.
 */
#include "engine/render/renderer.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_types.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

#include <fmt/format.h>

namespace rotfang {
namespace {

// The centre pixel is (27, 48). The camera looks straight at the origin, so a box placed there
// covers it.
constexpr glm::ivec2 Resolution{54, 96};
// Leaves room for rounding to 8 bits, about one hundredth of the full range, and is far smaller
// than the brightness steps of 0.1 and more that the light tests ask for.
constexpr float ColorTolerance = 2.5f / 255;

/// A small picture drawn offscreen, with a camera ten units behind the origin looking forward.
class RendererTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterRenderTypes(types);
        renderer = &App().AddSystem<Renderer>(RendererOptions{.resolution = Resolution});
        SceneObject& eye = TestScene().CreateObject("Camera");
        eye.GetTransform().SetPosition({0, 0, -10});
        camera = &eye.AddComponent<Camera>();
        // At ten units, 15 degrees to either side reach about 2.7 units, so a box 2 wide at the
        // origin covers the centre and leaves background around it.
        camera->SetFieldOfView(30);
    }

    // The reference is built from a plain pointer, so the material has to stay where it is for as
    // long as the box is drawn.
    MeshRenderer& AddBox(const std::string& name, Vec3 position, Material& material, int layer = 0) {
        SceneObject& object = TestScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        MeshRenderer& box = object.AddComponent<MeshRenderer>();
        box.SetShape({.primitive = Primitive::Box, .size = Vec3{2}});
        box.SetSharedMaterial(AssetRef<Material>(material.Name(), &material));
        return box;
    }

    /// A lamp of twice the usual strength that reaches 6 around it.
    Light& AddLamp(const std::string& name, Vec3 position, const std::string& color) {
        SceneObject& lamp = TestScene().CreateObject(name);
        lamp.GetTransform().SetPosition(position);
        Light& light = lamp.AddComponent<Light>();
        light.SetKind(LightKind::Point);
        light.SetColor(Color::FromHex(color).value());
        light.SetIntensity(2);
        // A box at the origin has its front face at z -1, so a lamp at z -3 is 2 away from it and
        // well within this reach.
        light.SetRange(6);
        return light;
    }

    /// An unlit material of one colour, so that a pixel shows it exactly.
    Material& Flat(const std::string& name, const std::string& color) {
        // Each material is held by pointer, so references handed out earlier stay good when the
        // vector grows.
        auto& material = _materials.emplace_back(std::make_unique<Material>());
        material->SetName(name);
        material->SetColorName(color);
        // Doubled braces come out as single ones, giving {color: "#FF0000", unlit: true}. The
        // inner quotes are needed because a bare # after a space begins a comment in YAML.
        const std::string yaml = fmt::format("{{color: \"{}\", unlit: true}}", color);
        ReadContext context(types);
        DescriptionOf<Material>().Read(material.get(), ParseYaml(yaml, "flat.yaml"), context);
        return *material;
    }

    // Takes the whole material text, for tests that need more than a flat colour. Unless the text
    // says unlit, the result takes light and shadow.
    Material& Authored(const std::string& yaml) {
        auto& material = _materials.emplace_back(std::make_unique<Material>());
        material->SetName("Authored");
        ReadContext context(types);
        DescriptionOf<Material>().Read(material.get(), ParseYaml(yaml, "material.yaml"), context);
        return *material;
    }

    // Steps a frame on every call, so it shows what has changed since the last one, and two calls
    // in a row look at two different frames.
    Color CentrePixel() {
        App().Step(1.0f / 60);
        return renderer->MainTarget().Read().At(Resolution.x / 2, Resolution.y / 2);
    }

    // Compares red, green and blue one by one and leaves alpha out. The message gives both colours
    // in hex, since a single channel says little about what was drawn.
    static void ExpectColor(Color actual, const std::string& hex) {
        const Color expected = Color::FromHex(hex).value();
        EXPECT_NEAR(actual.r, expected.r, ColorTolerance) << actual.ToHex() << " for " << hex;
        EXPECT_NEAR(actual.g, expected.g, ColorTolerance) << actual.ToHex() << " for " << hex;
        EXPECT_NEAR(actual.b, expected.b, ColorTolerance) << actual.ToHex() << " for " << hex;
    }

    Renderer* renderer = nullptr;
    Camera* camera = nullptr;

private:
    // Lives until the fixture is destroyed, after the test body has ended, so no box loses its
    // material during a test.
    std::vector<std::unique_ptr<Material>> _materials;
};

TEST_F(RendererTest, AnEmptyViewShowsTheCameraClearColour) {
    camera->SetClearColor(Color::FromHex("#2FB2FF").value());
    // The comma operator finishes the step before the read begins, so the picture can be a
    // constant made in one expression.
    const Picture picture = (App().Step(1.0f / 60), renderer->MainTarget().Read());
    ASSERT_EQ(picture.size, Resolution);
    // Opposite corners together show that the whole picture is cleared, not just a part of it.
    ExpectColor(picture.At(0, 0), "#2FB2FF");
    ExpectColor(picture.At(Resolution.x - 1, Resolution.y - 1), "#2FB2FF");
}

TEST_F(RendererTest, ARedBoxInFrontOfTheCameraFillsTheMiddleAndNotTheCorners) {
    camera->SetClearColor(Color::Black);
    AddBox("Red", {0, 0, 0}, Flat("Red", "#FF0000"));
    App().Step(1.0f / 60);
    const Picture picture = renderer->MainTarget().Read();
    ExpectColor(picture.At(Resolution.x / 2, Resolution.y / 2), "#FF0000");
    ExpectColor(picture.At(1, 1), "#000000");
    // A box behind the camera draws nothing.
    camera->GetTransform().SetEulerAngles({0, 180, 0});
    ExpectColor(CentrePixel(), "#000000");
}

TEST_F(RendererTest, TheNearerBoxHidesTheFartherWhicheverIsDrawnFirst) {
    Material& red = Flat("Red", "#FF0000");
    Material& green = Flat("Green", "#00FF00");
    // The front faces lie at z 2 and z -1, twelve and nine units from the camera, and both cover
    // the centre pixel.
    AddBox("Far", {0, 0, 3}, green);
    AddBox("Near", {0, 0, 0}, red);
    ExpectColor(CentrePixel(), "#FF0000");
}

TEST_F(RendererTest, APropertyBlockOrAnOwnMaterialTintsOneRendererAndLeavesTheSharedMaterial) {
    Material& shared = Flat("Shared", "#FF0000");
    MeshRenderer& box = AddBox("Box", {0, 0, 0}, shared);
    // Hidden behind the first box, this one never shows at the centre. It is there to share the
    // material and to be asked for its colour at the end.
    MeshRenderer& other = AddBox("Other", {0, 0, 30}, shared);

    MaterialPropertyBlock block;
    // The block uses the name _BaseColor and the material below uses _MainColor; both have to
    // reach the colour that is drawn.
    block.SetColor("_BaseColor", Color::FromHex("#5FD636").value());
    box.SetPropertyBlock(block);
    ExpectColor(CentrePixel(), "#5FD636");

    // An empty block takes the override away first, so the blue that follows can only come from
    // the material.
    box.SetPropertyBlock({});
    // GetMaterial gives this box a material of its own. Written to the shared one instead, the
    // blue would reach the other box too, which the last two checks rule out.
    box.GetMaterial().SetColor("_MainColor", Color::FromHex("#2FB2FF").value());
    ExpectColor(CentrePixel(), "#2FB2FF");
    EXPECT_EQ(other.MainColor(), Color::FromHex("#FF0000").value());
    EXPECT_EQ(shared.MainColor(), Color::FromHex("#FF0000").value());
}

TEST_F(RendererTest, EmissionShowsOnlyWhileItsKeywordIsOn) {
    Material& black = Flat("Black", "#000000");
    MeshRenderer& box = AddBox("Box", {0, 0, 0}, black);
    Material& own = box.GetMaterial();
    // The box's colour is black, so anything seen at the centre is emission. Setting the colour
    // alone must not show it.
    own.SetColor("_EmissionColor", Color::FromHex("#FFC629").value());
    ExpectColor(CentrePixel(), "#000000");
    // Switched on everywhere at once, by name, it shows too; the renderer forgets it when it ends.
    GlobalProperties::Values().EnableKeyword("_EMISSION");
    ExpectColor(CentrePixel(), "#FFC629");
    // With its own values cleared, the box falls back to the emission colour set for everything.
    own.Properties().Clear();
    GlobalProperties::Values().SetColor("_EmissionColor", Color::FromHex("#2EF0C8").value());
    ExpectColor(CentrePixel(), "#2EF0C8");
    // The box has an emission colour again, but with the global keyword off it stays dark until
    // its own material switches the keyword on.
    own.SetColor("_EmissionColor", Color::FromHex("#FFC629").value());
    GlobalProperties::Values().DisableKeyword("_EMISSION");
    ExpectColor(CentrePixel(), "#000000");
    own.EnableKeyword("_EMISSION");
    ExpectColor(CentrePixel(), "#FFC629");
}

TEST_F(RendererTest, APointLightBrightensWhatIsWithinItsRange) {
    Material lit;
    lit.SetName("Lit");
    // A mid grey leaves room for a lamp to brighten it before a channel is full.
    lit.SetColorName("#808080");
    AddBox("Box", {0, 0, 0}, lit);
    // What the box shows with no lamp at all, the mark for both the lit and the out-of-range
    // checks.
    const Color dark = CentrePixel();

    Light& light = AddLamp("Lamp", {0, 0, -3}, "#FFA840");
    const Color lamplit = CentrePixel();
    EXPECT_GT(lamplit.r, dark.r + 0.15f);
    // The lamp has far more red than blue, so red must gain more: its colour has to count, not
    // only its strength.
    EXPECT_GT(lamplit.r - dark.r, lamplit.b - dark.b);

    // The lamp is 2 away from the box's front face, so a range of 1.5 falls short and the first
    // colour must come back.
    light.SetRange(1.5f);
    ExpectColor(CentrePixel(), dark.ToHex());
}

TEST_F(RendererTest, ALampThatReachesABoxLightsItWhateverLampsOutOfReachComeBeforeIt) {
    Material lit;
    lit.SetName("Lit");
    lit.SetColorName("#808080");
    AddBox("Box", {0, 0, 0}, lit);
    const Color dark = CentrePixel();
    // Thirty units to the side with a reach of 6, this lamp cannot touch the box, but it is added
    // first and so could take the place of the one that does.
    SceneObject& far = AddLamp("Far lamp", {30, 0, 0}, "#FF2020").GetSceneObject();
    AddLamp("Near lamp", {0, 0, -3}, "#40A0FF");
    const Color both = CentrePixel();
    EXPECT_GT(both.b, dark.b + 0.15f);

    // Switching it off must change nothing, which shows that the lamp gave the box no light
    // before.
    far.SetActive(false);
    ExpectColor(CentrePixel(), both.ToHex());
}

TEST_F(RendererTest, WithMoreLampsThanAFrameLightsThoseThatReachTheViewFarthestAreLit) {
    Material lit;
    lit.SetName("Lit");
    lit.SetColorName("#808080");
    AddBox("Box", {0, 0, 0}, lit);
    struct Case {
        std::string what;
        Vec3 firstFour;
        float firstFoursRange;
    };
    // Found first each time: four lamps out of the view, then four short ones beside the box (a volley of
    // guns' flashes). The lamp found last reaches farther and lights the box blue.
    for (const Case& c : {Case{"out of the view", {0, 40, -3}, 6}, Case{"shorter", {0, 0, -3}, 4}}) {
        SCOPED_TRACE(c.what);
        std::vector<SceneObject*> added;
        // With the blue lamp added after these there are five, so a choice made simply in the
        // order they were added could leave the blue one out.
        for (int i = 0; i < 4; ++i) {
            Light& first = AddLamp(fmt::format("Lamp {}", i), c.firstFour, "#FF2020");
            // Replaces the reach of 6 set by AddLamp. The second case's 4 still reaches the box
            // from 2 away, so there the blue lamp has to win against lamps that really do light
            // it.
            first.SetRange(c.firstFoursRange);
            added.push_back(&first.GetSceneObject());
        }
        const Color withoutIt = CentrePixel();
        Light& blue = AddLamp("Blue lamp", {0, 0, -3}, "#2040FF");
        // Farther than the 6 and the 4 of the first four, so in both cases this lamp has the
        // longest reach.
        blue.SetRange(8);
        added.push_back(&blue.GetSceneObject());
        // Only blue is compared, because the first four are nearly pure red and add little to it.
        EXPECT_GT(CentrePixel().b, withoutIt.b + 0.15f);
        // The objects stay in the scene, so the lamps are switched off to let the next case begin
        // with an unlit box.
        for (SceneObject* object : added) {
            object->SetActive(false);
        }
    }
}

TEST_F(RendererTest, BlendedMaterialsDrawOverOthersInQueueOrderAndMix) {
    camera->SetClearColor(Color::Black);
    // Filled in at run time, so each use goes through fmt::runtime; fmt otherwise wants a format
    // string it can check while compiling.
    const std::string yaml = "{{color: \"{}\", unlit: true, transparent: true, queue: {}}}";
    struct Case {
        int redQueue, greenQueue;
        std::string shown;
    };
    // Both boxes have the same place and size, so depth cannot tell them apart, and at full alpha
    // the one drawn last covers the other. Red is added first in both cases, so only the queue can
    // explain two different results: the higher number is drawn later.
    for (const Case& c : {Case{3001, 3000, "#FF0000"}, Case{3000, 3001, "#00FF00"}}) {
        SCOPED_TRACE(fmt::format("red in queue {}, green in {}", c.redQueue, c.greenQueue));
        Material& red = Authored(fmt::format(fmt::runtime(yaml), "#FF0000", c.redQueue));
        Material& green = Authored(fmt::format(fmt::runtime(yaml), "#00FF00", c.greenQueue));
        MeshRenderer& a = AddBox("Red", {0, 0, 0}, red);
        MeshRenderer& b = AddBox("Green", {0, 0, 0}, green);
        ExpectColor(CentrePixel(), c.shown);
        // Left on, these boxes would show through in the next case and behind the glass below.
        a.GetSceneObject().SetActive(false);
        b.GetSceneObject().SetActive(false);
    }
    // Half see-through red over black shows half red.
    AddBox("Glass", {0, 0, 0}, Authored(fmt::format(fmt::runtime(yaml), "#FF000080", 3000)));
    // Alpha 80 in hex is 128 of 255, so full red over black comes out as 255 * 128 / 255 = 128,
    // which is 80 in hex again.
    ExpectColor(CentrePixel(), "#800000");
}

TEST_F(RendererTest, TheCullingMaskLeavesOutOtherLayers) {
    camera->SetClearColor(Color::Black);
    AddBox("Hidden", {0, 0, 0}, Flat("Red", "#FF0000"), 5);
    // Each bit of the mask stands for one layer. This one has every bit set but the box's layer 5;
    // the next has that bit alone.
    camera->SetCullingMask(~(1u << 5));
    ExpectColor(CentrePixel(), "#000000");
    camera->SetCullingMask(1u << 5);
    ExpectColor(CentrePixel(), "#FF0000");
}

TEST_F(RendererTest, CamerasDrawInDepthOrderIntoTheirOwnTargets) {
    Material& red = Flat("Red", "#FF0000");
    AddBox("Box", {0, 0, 0}, red);
    // A second, later camera clears to gold and sees nothing but its clear colour.
    SceneObject& above = TestScene().CreateObject("Above");
    above.GetTransform().SetPosition({0, 50, 0});
    Camera& late = above.AddComponent<Camera>();
    // The higher depth draws later. While both cameras share the main picture, this one's clear
    // covers what the first has drawn.
    late.SetDepth(1);
    late.SetClearColor(Color::FromHex("#FFC629").value());
    // With no layer let through, the camera draws its clear colour and no boxes.
    late.SetCullingMask(0);
    ExpectColor(CentrePixel(), "#FFC629");

    auto target = std::make_shared<RenderTarget>(glm::ivec2{8, 8});
    // Once the later camera has a target of its own, its clear no longer touches the main picture
    // and the red box is back. The test keeps its own share of the target so that it can read it.
    late.SetTargetTexture(target);
    ExpectColor(CentrePixel(), "#FF0000");
    ExpectColor(target->Read().At(4, 4), "#FFC629");
}

TEST_F(RendererTest, AnOrthographicCameraSeesAsFarAsItsSize) {
    camera->SetProjection(Projection::Orthographic);
    // The size is half the view's height, so heights 4 to -4 fill the 96 rows. Row 6 is at 4 - 6 *
    // 8 / 96 = 3.5, the box's middle, and row 48 is at height 0, below its lower edge at 2.5.
    camera->SetOrthographicSize(4);
    camera->SetClearColor(Color::Black);
    AddBox("Box", {0, 3.5f, 0}, Flat("Red", "#FF0000"));
    App().Step(1.0f / 60);
    const Picture picture = renderer->MainTarget().Read();
    // Rows from the top: the box spans world heights 2.5 to 4.5, the top eighth of a 8-unit-high view.
    ExpectColor(picture.At(Resolution.x / 2, Resolution.y / 16), "#FF0000");
    ExpectColor(picture.At(Resolution.x / 2, Resolution.y / 2), "#000000");
}

TEST_F(RendererTest, TheSunLightsTheFacesTurnedToItAndTheOutlineIsInk) {
    Material lit;
    lit.SetName("Lit");
    lit.SetColorName("#FFFFFF");
    lit.SetOutline(0.3f);
    MeshRenderer& box = AddBox("Box", {0, 0, 0}, lit);
    box.SetShape({.primitive = Primitive::Box, .size = Vec3{2}});
    // Taken before there is a sun, to compare the sunlit face with.
    const Color shaded = CentrePixel();

    SceneObject& sun = TestScene().CreateObject("Sun");
    // The light travels along +z, away from the camera, and so falls straight on the face the
    // camera sees.
    sun.GetTransform().SetForward({0, 0, 1});
    sun.AddComponent<Light>().SetIntensity(0.78f);
    const Color sunlit = CentrePixel();
    EXPECT_GT(sunlit.r, shaded.r + 0.1f);

    // Just outside the box's edge, the hull shows ink.
    const Picture picture = renderer->MainTarget().Read();
    const Mat4 viewProjection = camera->ViewProjection(static_cast<float>(Resolution.x) / Resolution.y);
    // The box ends at x 1, so this point lies 0.12 outside it in the plane of the front face, well
    // inside an outline 0.3 wide.
    const Vec4 edge = viewProjection * Vec4(1.12f, 0, -1, 1);
    // Dividing by w gives -1 to 1 across the picture, which is then moved to 0 to 1 and scaled to
    // columns; 0 becomes column 27.
    const int column = static_cast<int>((edge.x / edge.w * 0.5f + 0.5f) * Resolution.x);
    ExpectColor(picture.At(column, Resolution.y / 2), "#1A1433");
}

TEST_F(RendererTest, ABoxOnTheFloorShadesTheFloorOnTheSideAwayFromTheSun) {
    camera->GetTransform().SetPosition({0, 12, -6});
    camera->GetTransform().LookAt(Vec3{0});
    Material& lit = Authored("{color: \"#FFFFFF\"}");
    AddBox("Floor", {0, -0.05f, 0}, lit).SetShape({.primitive = Primitive::Box, .size = {12, 0.1f, 12}});
    AddBox("Block", {0, 1, 0}, lit);
    SceneObject& sun = TestScene().CreateObject("Sun");
    // The light falls at 45 degrees towards +x. The block is 2 high and ends at x 1, so its shadow
    // covers the floor from x 1 to 3; x 2 is in the middle of it and x -2 is in the sun.
    sun.GetTransform().SetForward(glm::normalize(Vec3{1, -1, 0}));
    sun.AddComponent<Light>().SetIntensity(0.78f);
    App().Step(1.0f / 60);

    // The floor lies out of the shadow map, yet takes the shadow of what stands on it.
    const Picture picture = renderer->MainTarget().Read();
    const Mat4 viewProjection = camera->ViewProjection(static_cast<float>(Resolution.x) / Resolution.y);
    // Projects a point on the floor's top to the pixel that shows it. Height is turned round
    // because rows count from the top: 1 becomes row 0 and 0 becomes row 48.
    const auto floorAt = [&](float x) {
        const Vec4 place = viewProjection * Vec4(x, 0, 0, 1);
        const Vec2 ndc = Vec2(place) / place.w;
        return picture.At(static_cast<int>((ndc.x * 0.5f + 0.5f) * Resolution.x),
                          static_cast<int>((0.5f - ndc.y * 0.5f) * Resolution.y));
    };
    const Color shaded = floorAt(2);
    const Color sunlit = floorAt(-2);
    EXPECT_GT(sunlit.r, shaded.r + 0.1f) << sunlit.ToHex() << " beside " << shaded.ToHex();

    // A block far off screen throws no shadow into view: the shadow map leaves it out, as the picture does.
    const int calls = renderer->LastStats().drawCalls;
    AddBox("Far", {60, 1, 0}, lit);
    App().Step(1.0f / 60);
    // The count covers the whole frame, so the far block may add a draw neither to the picture nor
    // to the shadow map.
    EXPECT_EQ(renderer->LastStats().drawCalls, calls);
    EXPECT_EQ(renderer->MainTarget().Read().At(Resolution.x / 2, Resolution.y / 2),
              picture.At(Resolution.x / 2, Resolution.y / 2));
}

TEST_F(RendererTest, AShadowCatcherShowsTheShadowOnItAndNothingElse) {
    camera->GetTransform().SetPosition({0, 12, -6});
    camera->GetTransform().LookAt(Vec3{0});
    camera->SetClearColor(Color::White);
    // Black on a white background tells the cases apart: drawn as an ordinary box, this floor
    // would be dark everywhere instead of only in the shadow.
    Material& catcher = Authored("{color: \"#000000\", shadowCatcher: true}");
    AddBox("Floor", {0, -0.05f, 0}, catcher).SetShape({.primitive = Primitive::Box, .size = {12, 0.1f, 12}});
    AddBox("Block", {0, 1, 0}, Authored("{color: \"#FFFFFF\"}"));
    SceneObject& sun = TestScene().CreateObject("Sun");
    sun.GetTransform().SetForward(glm::normalize(Vec3{1, -1, 0}));
    sun.AddComponent<Light>().SetIntensity(0.78f);
    const Mat4 viewProjection = camera->ViewProjection(static_cast<float>(Resolution.x) / Resolution.y);
    // Steps a frame on each call, unlike a lookup in a picture already taken, so it also shows the
    // quality change further down. The matrix above can be reused because the camera does not
    // move.
    const auto floorAt = [&](float x) {
        App().Step(1.0f / 60);
        const Vec4 place = viewProjection * Vec4(x, 0, 0, 1);
        const Vec2 ndc = Vec2(place) / place.w;
        return renderer->MainTarget().Read().At(static_cast<int>((ndc.x * 0.5f + 0.5f) * Resolution.x),
                                                static_cast<int>((0.5f - ndc.y * 0.5f) * Resolution.y));
    };

    EXPECT_LT(floorAt(2).r, 0.6f) << floorAt(2).ToHex();
    ExpectColor(floorAt(-2), "#FFFFFF");
    // Without a shadow map there is no shadow to show.
    renderer->SetQuality(RenderQuality::Low);
    // The same place that was dark above must now show the clear colour.
    ExpectColor(floorAt(2), "#FFFFFF");
}

TEST_F(RendererTest, AMultisampledPictureReadsBackLikeAPlainOne) {
    RenderTarget target(glm::ivec2{16, 16}, 4);
    // The target lives on the stack, so the shared pointer gets a deleter that does nothing; the
    // usual one would try to free it.
    camera->SetTargetTexture(std::shared_ptr<RenderTarget>(&target, [](RenderTarget*) {}));
    camera->SetClearColor(Color::FromHex("#40389A").value());
    App().Step(1.0f / 60);
    ExpectColor(target.Read().At(8, 8), "#40389A");
    // Takes the target away from the camera before it goes out of scope, or the camera would be
    // left pointing at an object that is gone.
    camera->SetTargetTexture(nullptr);
}

TEST_F(RendererTest, AMeshIsFreedOnTheGraphicsCardOnceNoRendererHoldsIt) {
    Material& red = Flat("Red", "#FF0000");
    App().Step(1.0f / 60);
    // Counted after one frame, so that whatever the renderer uploads without these boxes is
    // already included.
    const std::size_t held = renderer->UploadedMeshes();
    // Each room brings a merged mesh of its own and a shape no other renderer has; neither may outlive it.
    for (int room = 0; room < 3; ++room) {
        MeshRenderer& merged = AddBox("Merged", {-1, 0, 0}, red);
        merged.SetMesh(BuildPrimitive({.primitive = Primitive::Box, .size = Vec3{1}}));
        MeshRenderer& shape = AddBox("Shape", {1, 0, 0}, red);
        // Sizes 1.0, 1.1 and 1.2 give every room a shape that has not been uploaded before.
        shape.SetShape({.primitive = Primitive::Box, .size = Vec3{1.0f + 0.1f * static_cast<float>(room)}});
        App().Step(1.0f / 60);
        // This also checks the room before: had its two meshes stayed, the second room would count
        // four above the start instead of two.
        EXPECT_EQ(renderer->UploadedMeshes(), held + 2) << "room " << room;
        Destroy(merged.GetSceneObject());
        Destroy(shape.GetSceneObject());
        // The frame after the two are destroyed gives the renderer the chance to let go of their
        // meshes.
        App().Step(1.0f / 60);
    }
    App().Step(1.0f / 60);
    EXPECT_EQ(renderer->UploadedMeshes(), held);
}

TEST_F(RendererTest, TheShadowAndInkPassesShareCornersOnlyWhereAllTheyReadAgrees) {
    const MeshData box = BuildPrimitive({.primitive = Primitive::Box});
    const GpuMesh single(box);
    // A box has 6 faces of 4 vertices, 24 in all, since each face needs its own normals. Where
    // only the shape counts, they come down to its 8 corners.
    EXPECT_EQ(single.VertexCount(), 24u);
    EXPECT_EQ(single.ShapeVertexCount(), 8u);
    // Two boxes in one place stay apart where their joints, their shadow or their ink differ.
    struct Case {
        glm::vec2 secondJoint;
        float secondInk;
        std::size_t corners;
    };
    // The first case repeats the first box's joint (0, 1) and ink 0.07, so the two boxes share 8
    // corners. Each of the others changes just one of those three numbers, and that alone must
    // keep all 16 apart.
    for (const Case& c :
         {Case{{0, 1}, 0.07f, 8}, Case{{1, 1}, 0.07f, 16}, Case{{0, 0}, 0.07f, 16}, Case{{0, 1}, 0.0f, 16}}) {
        SkinMeshData skin;
        skin.Append(box, {0, 1}, Vec3{1, 0, 0}, Vec4{0, 0, 0, 0.07f});
        // The third argument and the first three numbers of the fourth differ from the first box
        // in every case. The first case still expects 8, so these must not keep corners apart.
        skin.Append(box, c.secondJoint, Vec3{0, 1, 0}, Vec4{1, 1, 1, c.secondInk});
        const GpuMesh skinned(skin);
        EXPECT_EQ(skinned.VertexCount(), 48u);
        EXPECT_EQ(skinned.ShapeVertexCount(), c.corners) << "joint " << c.secondJoint.x << " ink " << c.secondInk;
        // Twice 6 faces of 2 triangles: sharing corners must not drop triangles, even where the
        // boxes coincide.
        EXPECT_EQ(skinned.TriangleCount(), 24u);
    }
}

TEST(PictureTest, APngKeepsEveryPixel) {
    Picture picture;
    picture.size = {3, 2};
    // Six pixels of four bytes. The last two have partial and zero alpha with colours of their
    // own, which would be lost if colour were multiplied by alpha on the way to the file.
    picture.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 26, 20, 51, 255, 1, 2, 3, 128, 255, 255, 255, 0};
    TempFolder folder;
    const auto path = folder.Path() / "picture.png";
    ASSERT_TRUE(picture.SavePng(path));
    const Picture loaded = Picture::LoadPng(path);
    EXPECT_EQ(loaded.size, picture.size);
    EXPECT_EQ(loaded.rgba, picture.rgba);
    // A file that is not there gives an empty picture, so a caller can tell by looking at its
    // pixels.
    EXPECT_TRUE(Picture::LoadPng(folder.Path() / "missing.png").rgba.empty());
}

}  // namespace
}  // namespace rotfang
