/*
 * Checks, pixel by pixel, that lines, trails, particles and floor sprites show in the right place,
 * size and colour. Each test builds its objects from authored text, calls Draw to run one frame
 * and read back the main target, then compares single pixels found through PixelOf. PixelOf holds
 * only for the distance and view angle chosen in SetUp, so a moved camera must stay ten units from
 * what is probed. Draw also advances time by a sixtieth of a second, which ages trails and
 * particles.
 */
#include "engine/render/effects_pass.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/floor_sprite.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "tests/support/engine_fixture.hpp"

#include <fmt/format.h>

namespace rotfang {
namespace {

constexpr glm::ivec2 Resolution{54, 96};
constexpr float ColorTolerance = 3.0f / 255;
/// With a 30 degree view from ten units away, one unit at the origin's depth is this many pixels.
const float PixelsPerUnit = static_cast<float>(Resolution.y) / (2 * 10 * std::tan(glm::radians(15.0f)));

/// Effects drawn offscreen over black, seen by a camera ten units behind the origin looking forward.
class EffectsPassTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterRenderTypes(types);
        renderer = &App().AddSystem<Renderer>(RendererOptions{.resolution = Resolution});
        SceneObject& eye = TestScene().CreateObject("Camera");
        eye.GetTransform().SetPosition({0, 0, -10});
        camera = &eye.AddComponent<Camera>();
        camera->SetFieldOfView(30);
        camera->SetClearColor(Color::Black);
    }

    /// The pixel (columns from the left, rows from the top) where a point at the origin's depth shows.
    static glm::ivec2 PixelOf(float x, float y) {
        // With 96 rows a unit is about 17.9 pixels, so (1, 1) gives 27 + 17.9 and 48 - 17.9, cut
        // to column 44, row 30. Y is subtracted because rows count downward.
        return {static_cast<int>(static_cast<float>(Resolution.x) / 2 + x * PixelsPerUnit),
                static_cast<int>(static_cast<float>(Resolution.y) / 2 - y * PixelsPerUnit)};
    }

    Picture Draw() {
        App().Step(1.0f / 60);
        return renderer->MainTarget().Read();
    }

    static void ExpectColor(const Picture& picture, glm::ivec2 pixel, const std::string& hex) {
        const Color actual = picture.At(pixel.x, pixel.y);
        // A malformed hex text makes value() throw, so a mistyped expectation fails the test
        // instead of comparing with a default. Alpha is not compared.
        const Color expected = Color::FromHex(hex).value();
        SCOPED_TRACE(fmt::format("pixel {}, {} is {}, not {}", pixel.x, pixel.y, actual.ToHex(), hex));
        EXPECT_NEAR(actual.r, expected.r, ColorTolerance);
        EXPECT_NEAR(actual.g, expected.g, ColorTolerance);
        EXPECT_NEAR(actual.b, expected.b, ColorTolerance);
    }

    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
};

TEST_F(EffectsPassTest, ALineCoversItsPathAtItsWidthInWorldOrLocalSpace) {
    SceneObject& object = TestScene().CreateObject("Laser");
    LineRenderer& line =
        AddAuthored<LineRenderer>(object, "{positions: [[-3, 0, 0], [3, 0, 0]], width: 0.5, color: \"#FF0000\"}");
    Picture picture = Draw();
    ExpectColor(picture, PixelOf(0, 0), "#FF0000");
    ExpectColor(picture, PixelOf(-2, 0), "#FF0000");
    ExpectColor(picture, PixelOf(0, 0.6f), "#000000");
    ExpectColor(picture, PixelOf(0, -0.6f), "#000000");

    // In its object's space, a vertical line follows the object one unit to the right.
    line.SetPositions(std::vector<Vec3>{{0, -3, 0}, {0, 3, 0}});
    // The points now count from the object, so the line stands at x = 1 and the centre, red
    // before, must go black.
    line.SetWorldSpace(false);
    object.GetTransform().SetPosition({1, 0, 0});
    picture = Draw();
    ExpectColor(picture, PixelOf(1, 1), "#FF0000");
    ExpectColor(picture, PixelOf(0, 0), "#000000");

    line.SetPositionCount(1);
    ExpectColor(Draw(), PixelOf(1, 1), "#000000");
}

TEST_F(EffectsPassTest, ATrailFollowsItsObjectFadesOutAndClears) {
    SceneObject& object = TestScene().CreateObject("Bullet");
    object.GetTransform().SetPosition({-2, 0, 0});
    TrailRenderer& trail =
        AddAuthored<TrailRenderer>(object, "{time: 1, width: 0.6, color: \"#00FF00\", minVertexDistance: 0.2}");
    // Nine stops half a unit apart, each beyond the 0.2 minimum, take 0.45 seconds in all, so no
    // point has outlived the trail's one second.
    for (int step = 0; step <= 8; ++step) {
        object.GetTransform().SetPosition({-2 + 0.5f * static_cast<float>(step), 0, 0});
        Frames(1, 0.05f);
    }
    Picture picture = Draw();
    // Its colour at the head, and nothing where it never went.
    ExpectColor(picture, PixelOf(1.9f, 0), "#00FF00");
    // The origin was passed at the fifth stop, about 0.2 seconds earlier, so it may have faded a
    // little but keeps over half its green.
    EXPECT_GT(picture.At(PixelOf(0, 0).x, PixelOf(0, 0).y).g, 0.5f);
    ExpectColor(picture, PixelOf(0, 1), "#000000");
    EXPECT_GE(trail.Points().size(), 8u);

    trail.Clear();
    trail.SetEmitting(false);
    ExpectColor(Draw(), PixelOf(0, 0), "#000000");

    // Points laid while emitting fade out after the trail's time.
    trail.SetEmitting(true);
    object.GetTransform().SetPosition({-2, 0, 0});
    Frames(1, 0.05f);
    // One jump from -2 to 2 leaves the origin covered by the span between two points, not by a
    // point.
    object.GetTransform().SetPosition({2, 0, 0});
    Frames(1, 0.05f);
    trail.SetEmitting(false);
    EXPECT_GT(Draw().At(PixelOf(0, 0).x, PixelOf(0, 0).y).g, 0.5f);
    // 25 frames of 0.05 seconds make 1.25, past the one second each point lasts.
    Frames(25, 0.05f);
    EXPECT_TRUE(trail.Points().empty());
    ExpectColor(Draw(), PixelOf(0, 0), "#000000");
}

TEST_F(EffectsPassTest, ParticlesDrawAsSpritesFacingTheCameraBlendedOrAdded) {
    camera->SetClearColor(Color::FromHex("#404040").value());
    SceneObject& object = TestScene().CreateObject("Glow");
    ParticleSystem& system = AddAuthored<ParticleSystem>(
        object,
        "{startLifetime: 10, startSpeed: 0, startSize: 2, sprite: Dot, blend: Alpha, startColor: \"#2FB2FF\", shape: "
        "{kind: Point}, playOnAwake: false}");
    // Zero speed and a point shape keep the one particle at the origin, and its ten seconds
    // outlast the test. Size 2 reaches one unit out: (0.5, 0.5) is 0.71 away and inside, 1.3 is
    // outside.
    system.Emit(1);
    Picture picture = Draw();
    ExpectColor(picture, PixelOf(0, 0), "#2FB2FF");
    ExpectColor(picture, PixelOf(0.5f, 0.5f), "#2FB2FF");
    ExpectColor(picture, PixelOf(0, 1.3f), "#404040");
    system.SetBlend(ParticleBlend::Additive);
    // Added channel by channel: 2F + 40 = 6F, B2 + 40 = F2, and FF + 40 stops at FF.
    ExpectColor(Draw(), PixelOf(0, 0), "#6FF2FF");
    // Half see-through over an opaque picture, it leaves the picture opaque.
    system.Clear();
    system.SetStartColor(Color::FromHex("#2FB2FF80").value());
    system.SetBlend(ParticleBlend::Alpha);
    system.Emit(1);
    // Were alpha mixed like the colours, half over opaque would give about 0.5 * 0.5 + 1 * 0.5 =
    // 0.75.
    EXPECT_FLOAT_EQ(Draw().At(PixelOf(0, 0).x, PixelOf(0, 0).y).a, 1);
}

TEST_F(EffectsPassTest, FloorSpritesLieFlatAndDrawTheirShapes) {
    camera->GetTransform().SetPosition({0, 10, 0});
    // Looking straight down from ten units up, the camera sees the floor at y = 0 at the scale
    // PixelOf expects.
    camera->GetTransform().SetEulerAngles({90, 0, 0});
    SceneObject& disc = TestScene().CreateObject("Disc");
    disc.GetTransform().SetPosition({-1, 0, 0});
    AddAuthored<FloorSprite>(disc, "{shape: Circle, color: \"#FFC629\", size: [1.5, 1.5]}");
    SceneObject& ring = TestScene().CreateObject("Ring");
    ring.GetTransform().SetPosition({0.3f, 0, 1.5f});
    AddAuthored<FloorSprite>(ring, "{shape: Ring, color: \"#F5403F\", size: [2, 2], ringWidth: 0.2}");

    // Seen from above, +X is to the right and +Z is up the picture.
    const Picture picture = Draw();
    ExpectColor(picture, PixelOf(-1, 0), "#FFC629");
    ExpectColor(picture, PixelOf(-1, 1), "#000000");
    // The ring is hollow at its centre; the next probe, 0.9 to the right, is just within the outer
    // radius of 1.
    ExpectColor(picture, PixelOf(0.3f, 1.5f), "#000000");
    ExpectColor(picture, PixelOf(1.2f, 1.5f), "#F5403F");
}

}  // namespace
}  // namespace rotfang
