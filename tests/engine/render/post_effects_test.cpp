/*
 * Draws small scenes offscreen and judges the pixels or the draw calls, to check the vignette, the
 * colour split, the world bend, multisampling, culling and changes of picture size. A test calls
 * Start first, adds boxes and volumes, and then calls Draw, which steps one frame and reads it
 * back. Effects are mostly judged against a picture of the same scene without them, so a change
 * shows as a difference. The shadow frustum test at the end draws nothing and works on matrices
 * alone.
 */
#include "engine/render/post_effects.hpp"
#include "engine/platform/viewport.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shadow_frustum.hpp"
#include "engine/render/world_bend.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/engine_fixture.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace rotfang {
namespace {

// Two and a half steps of an 8-bit channel: a value two steps off from rounding passes, one three
// steps off does not.
constexpr float ColorTolerance = 2.5f / 255;

// Each channel has to be close by itself, so an error in one cannot be evened out by the others.
// Alpha is not compared.
bool Near(Color a, Color b, float tolerance = ColorTolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

/// A renderer of a given picture size, a camera ten units behind the origin looking forward, and
/// unlit boxes whose pixels show their colour exactly.
class PostEffectsTest : public test::EngineTest {
protected:
    // Stands in for a SetUp because tests choose their own size, quality and sample count. It has
    // to run before Draw, BuildScene or any use of the renderer or the camera.
    void Start(glm::ivec2 resolution, RenderQuality quality = RenderQuality::High, int samples = 1) {
        RegisterRenderTypes(types);
        renderer = &App().AddSystem<Renderer>(
            RendererOptions{.resolution = resolution, .samples = samples, .quality = quality});
        SceneObject& eye = TestScene().CreateObject("Camera");
        eye.GetTransform().SetPosition({0, 0, -10});
        camera = &eye.AddComponent<Camera>();
        camera->SetFieldOfView(30);
        camera->SetClearColor(Color::Black);
    }

    MeshRenderer& AddBox(Vec3 position, Vec3 size, const std::string& color, bool unlit = true) {
        SceneObject& object = TestScene().CreateObject("Box");
        object.GetTransform().SetPosition(position);
        MeshRenderer& box = object.AddComponent<MeshRenderer>();
        box.SetShape({.primitive = Primitive::Box, .size = size});
        box.SetColorName(color);
        if (unlit) {
            ReadContext context(types);
            // The text names only the unlit flag and is read into the box's own material after the
            // colour is set. Without it, light and shade would change the colour the pixels are
            // compared with.
            Material& material = box.GetMaterial();
            DescriptionOf<Material>().Read(&material, ParseYaml("{unlit: true}", "unlit.yaml"), context);
        }
        return box;
    }

    PostProcessVolume& AddVolume(const std::string& yaml) {
        return AddAuthored<PostProcessVolume>(TestScene().CreateObject("Volume"), yaml);
    }

    // Every call steps a new frame, so a change made since the last one shows in the picture
    // returned.
    Picture Draw() {
        App().Step(1.0f / 60);
        return renderer->MainTarget().Read();
    }

    // Null until Start has run.
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
};

TEST_F(PostEffectsTest, TheVignetteDarkensTheCornersTowardsItsColourAndLeavesTheMiddle) {
    Start({54, 96});
    camera->SetClearColor(Color::White);
    // White corners before the volume exists show that the later darkening comes from the volume.
    EXPECT_TRUE(Near(Draw().At(0, 0), Color::White));

    PostProcessVolume& volume = AddVolume("{vignette: {intensity: 1, smoothness: 0.5}}");
    // An effect the volume's text does not name is null, not an effect of strength zero.
    EXPECT_EQ(volume.ChromaticAberration(), nullptr);
    const Picture picture = Draw();
    // The volume names no colour, so this is the ink the vignette has to use by itself.
    const Color ink = Color::FromHex("#1C1050").value();
    EXPECT_TRUE(Near(picture.At(0, 0), ink, 0.04f)) << picture.At(0, 0).ToHex();
    EXPECT_TRUE(Near(picture.At(53, 95), ink, 0.04f)) << picture.At(53, 95).ToHex();
    EXPECT_TRUE(Near(picture.At(27, 48), Color::White));
    // Half the strength goes half the way; a switched-off volume shows nothing.
    volume.Vignette()->intensity = 0.5f;
    const Color half = Draw().At(0, 0);
    // The ink's green is 16 of 255, about 0.06, so halfway from white is (1 + 0.06) / 2, about
    // 0.53.
    EXPECT_NEAR(half.g, (1 + ink.g) / 2, 0.04f);
    volume.SetEnabled(false);
    EXPECT_TRUE(Near(Draw().At(0, 0), Color::White));
}

TEST_F(PostEffectsTest, ChromaticAberrationSplitsTheColoursAtAWhiteLinesEdges) {
    Start({270, 480});
    // A thin upright white line near the right of the picture (the camera's right is world -x).
    AddBox({-1.2f, 0, 0}, {0.1f, 4, 0.1f}, "#FFFFFF");
    PostProcessVolume& volume = AddVolume("{chromaticAberration: {intensity: 0}}");
    // Scans the middle row, which the line crosses, for the largest gap between red and blue.
    // White on black keeps the two equal at every pixel unless the channels are drawn apart.
    const auto widestSplit = [&] {
        const Picture picture = Draw();
        float split = 0;
        float brightest = 0;
        for (int x = 0; x < picture.size.x; ++x) {
            const Color pixel = picture.At(x, picture.size.y / 2);
            split = std::max(split, std::abs(pixel.r - pixel.b));
            brightest = std::max(brightest, pixel.g);
        }
        // A row that missed the line would be black with no split at all and would pass the first
        // check below, so the line must be seen at full brightness.
        EXPECT_GT(brightest, 0.99f);
        return split;
    };
    EXPECT_LT(widestSplit(), ColorTolerance);
    volume.ChromaticAberration()->intensity = 1;
    EXPECT_GT(widestSplit(), 0.9f);
}

TEST_F(PostEffectsTest, TheWorldBendMovesFarPlacesDownAndLeavesThoseBeforeItsOrigin) {
    Start({54, 96});
    AddBox({0, 0, 20}, Vec3{1}, "#FF0000");
    // Finds the first red row from the top in the middle column, or -1 if there is none. A larger
    // result means the box sits lower in the picture.
    const auto topRow = [&] {
        const Picture picture = Draw();
        for (int y = 0; y < picture.size.y; ++y) {
            if (picture.At(picture.size.x / 2, y).r > 0.5f) {
                return y;
            }
        }
        return -1;
    };
    const int flat = topRow();
    // Without this, a box that was not found would make -1 the mark the bent picture is measured
    // against.
    ASSERT_GE(flat, 0);
    // The box at depth 20 lies 15 beyond this origin. Moved to 40, the origin lies behind the box,
    // which must return to exactly its flat row though the strength is unchanged.
    WorldBend::SetOrigin({0, 0, 5});
    WorldBend::SetStrength(0.005f);
    const int bent = topRow();
    EXPECT_GT(bent, flat + 3);
    WorldBend::SetOrigin({0, 0, 40});
    EXPECT_EQ(topRow(), flat);
}

TEST_F(PostEffectsTest, MultisamplingSoftensEdgesAtHighQualityOnly) {
    // Counts pixels whose red is neither nearly 0 nor nearly 255. For a pure red box on black
    // those can only be mixed edge pixels.
    const auto softPixels = [this] {
        const Picture picture = Draw();
        int soft = 0;
        for (int i = 0; i < picture.size.x * picture.size.y; ++i) {
            const int red = picture.rgba[static_cast<std::size_t>(i) * 4];
            soft += red > 8 && red < 247 ? 1 : 0;
        }
        return soft;
    };
    Start({54, 96}, RenderQuality::High, 4);
    MeshRenderer& box = AddBox({0, 0, 0}, Vec3{2}, "#FF0000");
    // Tilted, the edges cut across pixels; upright ones could run along pixel borders and leave
    // nothing to soften.
    box.GetTransform().SetEulerAngles({0, 0, 20});
    EXPECT_GT(softPixels(), 10);
    // The renderer was started with 4 samples, so the quality change alone has to turn them off.
    renderer->SetQuality(RenderQuality::Low);
    EXPECT_EQ(softPixels(), 0);
}

TEST_F(PostEffectsTest, WhatLiesOffScreenIsNotDrawnUnlessTheBendCouldBringItIn) {
    Start({54, 96});
    AddBox({0, 0, 0}, Vec3{1}, "#FF0000");
    Draw();
    // Draw calls are compared by difference, so the test does not depend on how many passes one
    // box takes.
    const int onScreen = renderer->LastStats().drawCalls;
    AddBox({40, 0, 0}, Vec3{1}, "#FF0000");
    // Half in view, it draws.
    AddBox({1.6f, 0, 0}, Vec3{1}, "#FF0000");
    Draw();
    EXPECT_EQ(renderer->LastStats().drawCalls, onScreen + 1);
    // A box the bend pulls down into view is drawn too.
    camera->GetTransform().SetPosition({0, -20, -10});
    // Looking level from 20 below, the camera has the boxes far above its view until the bend,
    // which begins at the camera's own depth, pulls them down.
    camera->GetTransform().LookAt({0, -20, 0});
    Draw();
    const int below = renderer->LastStats().drawCalls;
    WorldBend::SetOrigin({0, 0, -10});
    WorldBend::SetStrength(2);
    Draw();
    EXPECT_GT(renderer->LastStats().drawCalls, below);
}

/// A lit room corner with outlined, shadowed blocks and a vignette.
class PictureSizeTest : public PostEffectsTest {
protected:
    // Needs the camera from Start. The floor is 0.1 thick around -0.05, so its top lies at height
    // 0, and the blocks, 2 high around height 1, stand on it at x -3, 0 and 3.
    void BuildScene() {
        camera->GetTransform().SetPosition({0, 14, -10});
        camera->GetTransform().LookAt(Vec3{0});
        SceneObject& sun = TestScene().CreateObject("Sun");
        sun.GetTransform().SetForward(-glm::normalize(Vec3{-0.5f, 0.8f, -0.33f}));
        sun.AddComponent<Light>().SetIntensity(0.78f);
        AddBox({0, -0.05f, 0}, {20, 0.1f, 30}, "#4F5A82", false);
        for (int i = 0; i < 3; ++i) {
            MeshRenderer& block =
                AddBox({-3.0f + 3.0f * static_cast<float>(i), 1, 0}, Vec3{1.5f, 2, 1.5f}, "#D18F4B", false);
            block.SetOutlineWidth(0.07f);
        }
        AddVolume("{vignette: {intensity: 0.4}}");
    }
};

TEST_F(PictureSizeTest, TwiceThePixelsShowTheSamePictureSharper) {
    Start({540, 960});
    BuildScene();
    const Picture small = Draw();
    renderer->SetResolution({1080, 1920});
    const Picture large = Draw();
    // The reads below index the large picture by its size, so a wrong size has to end the test
    // here.
    ASSERT_EQ(large.size, (glm::ivec2{1080, 1920}));
    // Each 2x2 block of the large picture, averaged, against the small one's pixel.
    double total = 0;
    int far = 0;
    for (int y = 0; y < small.size.y; ++y) {
        for (int x = 0; x < small.size.x; ++x) {
            for (int channel = 0; channel < 3; ++channel) {
                // Four bytes a pixel, rows one after another. The last small pixel (539, 959)
                // reads columns 1078 and 1079 and rows 1918 and 1919, the large picture's last.
                const auto at = [&](int px, int py) {
                    return large.rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(large.size.x) +
                                       static_cast<std::size_t>(px)) *
                                          4 +
                                      static_cast<std::size_t>(channel)];
                };
                const double mean =
                    (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1)) / 4.0;
                const double difference =
                    std::abs(mean - small.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(small.size.x) +
                                                static_cast<std::size_t>(x)) *
                                                   4 +
                                               static_cast<std::size_t>(channel)]);
                total += difference;
                far += difference > 40 ? 1 : 0;
            }
        }
    }
    // Counts channel values, not pixels: 540 * 960 * 3 = 1555200. The limits below allow a mean
    // error of two steps of 255, and fewer than 15552 values more than 40 steps off.
    const double pixels = small.size.x * small.size.y * 3.0;
    EXPECT_LT(total / pixels, 2.0);
    // Only along edges, where the small picture must choose one side.
    EXPECT_LT(far / pixels, 0.01);
}

TEST_F(PictureSizeTest, AWideWindowShowsThePictureBetweenInkBars) {
    const glm::ivec2 window{1600, 900};
    const Viewport fit = Viewport::Fit(window);
    // Drawn at the very size it is shown at, the picture is not scaled, so its pixels can be
    // compared one to one.
    Start(fit.size);
    BuildScene();
    const Picture picture = Draw();
    RenderTarget surface(window);
    renderer->ShowOn(surface.ReadFramebuffer(), window);
    const Picture shown = surface.Read();
    const Color ink = Color::FromHex("#1A1433").value();
    EXPECT_TRUE(Near(shown.At(10, 450), ink));
    EXPECT_TRUE(Near(shown.At(window.x - 10, 450), ink));
    // Window columns are picture columns moved right by the width of the left bar; rows are the
    // same in both. The second point, 3 columns in, would show a picture shifted or stretched from
    // its edge.
    EXPECT_TRUE(Near(shown.At(fit.origin.x + fit.size.x / 2, 450), picture.At(fit.size.x / 2, 450)));
    EXPECT_TRUE(Near(shown.At(fit.origin.x + 3, 100), picture.At(3, 100)));
}

TEST(ShadowFrustumTest, HoldsEveryCasterInViewAndLeavesOutWhatTheCameraCannotSee) {
    const Vec3 sun = glm::normalize(Vec3{0.5f, -0.8f, 0.33f});
    // This projection maps depth to -1 to 1 like the other two axes, for a left-handed view.
    const Mat4 camera = glm::perspectiveLH_NO(glm::radians(30.0f), 0.5625f, 1.0f, 100.0f) *
                        glm::lookAtLH(Vec3{0, 30, -15}, Vec3{0}, axis::Up);
    std::vector<Bounds> casters{{{0, 1, 0}, {1, 1, 1}}, {{3, 1, 2}, {0.5f, 1, 0.5f}}};
    // Bits 0, 1 and 2 of the corner number pick the side along x, y and z: corner 5 is binary 101,
    // so +x, -y, +z. The point is not divided by w, which suits the parallel projection of a sun,
    // and the 0.0001 lets a corner touch the border despite rounding.
    const auto inside = [](const Mat4& shadow, const Bounds& box) {
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
            const Vec4 point = shadow * Vec4(box.center + box.extents * sign, 1);
            if (glm::any(glm::greaterThan(glm::abs(Vec3(point)), Vec3{1.0001f}))) {
                return false;
            }
        }
        return true;
    };
    const Mat4 tight = FitShadowFrustum(casters, sun, camera);
    EXPECT_TRUE(inside(tight, casters[0]));
    EXPECT_TRUE(inside(tight, casters[1]));
    // A caster far off screen widens the map no further than the camera sees.
    casters.push_back({{200, 1, 0}, {1, 1, 1}});
    const Mat4 withFar = FitShadowFrustum(casters, sun, camera);
    EXPECT_TRUE(inside(withFar, casters[0]));
    EXPECT_FALSE(inside(withFar, casters[2]));
    // With a scale s, the range -1 to 1 covers 2 / s units. The light's turn can only make this
    // entry smaller than s, so the figure is never less than the real width, and a limit of 50
    // rules out a map stretched to the caster at 200.
    EXPECT_LT(2 / std::abs(withFar[0][0]), 50.0f);
}

}  // namespace
}  // namespace rotfang
