/*
 * Tests helpers around scene objects: hierarchy walks, destroyed checks, waiting, bounds and
 * visibility, field and type queries, particle effects and canvas order. Many of them accept a
 * null pointer and answer with an empty, false or zero result. Several effects need frames to
 * show, such as deferred destruction, waits and trail fades, so those tests step the engine
 * between the call and the check. The type queries use a registry at run time and static_assert
 * for what the language can answer.
 */
#include "toolkit/extensions/engine_object_extensions.hpp"

#include "engine/content/fields.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/support/engine_fixture.hpp"
#include "toolkit/extensions/reflection_utils.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

using EngineObjectExtensionsTest = test::EngineTest;

// Reduces a walk to names so that its order can be read in the expectation.
std::vector<std::string> Names(const std::vector<Transform*>& transforms) {
    std::vector<std::string> names;
    names.reserve(transforms.size());
    for (const Transform* transform : transforms) {
        names.push_back(transform->GetSceneObject().Name());
    }
    return names;
}

TEST_F(EngineObjectExtensionsTest, ChildrenAreWalkedLastFirstAndDepthFirstAndDestroyedLastFirst) {
    SceneObject& root = TestScene().CreateObject("Root");
    SceneObject& a = TestScene().CreateObject("A");
    a.SetParent(&root);
    TestScene().CreateObject("A1").SetParent(&a);
    TestScene().CreateObject("A2").SetParent(&a);
    TestScene().CreateObject("B").SetParent(&root);

    // Siblings are taken from last to first and each parent comes before its own children: B, then
    // A, then A2 and A1. The root itself is not part of the walk.
    EXPECT_THAT(Names(TransformExtensions::IterateOnAllChildren(&root.GetTransform())),
                testing::ElementsAre("B", "A", "A2", "A1"));
    EXPECT_TRUE(TransformExtensions::IterateOnAllChildren(nullptr).empty());

    SceneObjectExtensions::SetLayerRecursively(&root, 7);
    for (Transform* child : TransformExtensions::IterateOnAllChildren(&root.GetTransform())) {
        EXPECT_EQ(child->GetSceneObject().Layer(), 7);
    }

    // A transform without children is passed too, to show that there is nothing to do for it.
    SceneObject& leaf = TestScene().CreateObject("Leaf");
    TransformExtensions::DestroyAllChildren(leaf.GetTransform());
    TransformExtensions::DestroyAllChildren(root.GetTransform());
    // Destruction takes effect with the frame, so the child count is read only afterwards. The
    // root stays, since just its children are destroyed.
    Frames(1);
    EXPECT_FALSE(root.IsDestroyed());
    EXPECT_EQ(root.ChildCount(), 0u);
    EXPECT_TRUE(TransformExtensions::IterateOnAllChildren(&root.GetTransform()).empty());
}

TEST_F(EngineObjectExtensionsTest, DestroyedTestsTellAMissingPointerFromADestroyedObject) {
    SceneObject& object = TestScene().CreateObject("Gone");
    // A null pointer never referred to an object, so it does not count as destroyed;
    // IsNullOrDestroyed is the check that covers both cases.
    EXPECT_FALSE(SceneObjectExtensions::IsDestroyed(nullptr));
    EXPECT_TRUE(SceneObjectExtensions::IsNullOrDestroyed(nullptr));
    EXPECT_FALSE(SceneObjectExtensions::IsNullOrDestroyed(&object));
    DestroyImmediate(object);
    EXPECT_TRUE(SceneObjectExtensions::IsDestroyed(&object));
    EXPECT_TRUE(SceneObjectExtensions::IsNullOrDestroyed(&object));
}

TEST_F(EngineObjectExtensionsTest, WaitingForAnObjectResolvesWhenItIsActive) {
    SceneObject& object = TestScene().CreateObject("Late");
    object.SetActive(false);
    bool resolved = false;
    SceneObjectExtensions::WaitForObjectActive(object, 5).Then([&] { resolved = true; });
    // Three frames pass with the object inactive to show that the wait does not resolve by time
    // alone within them.
    Frames(3);
    EXPECT_FALSE(resolved);
    object.SetActive(true);
    Frames(2);
    EXPECT_TRUE(resolved);
}

TEST_F(EngineObjectExtensionsTest, AMissingComponentIsAWarningAndNone) {
    SceneObject& object = TestScene().CreateObject("Bare");
    EXPECT_EQ(BehaviourExtensions::GetSafeComponent<Camera>(object), nullptr);
    const std::vector<std::string> warnings = log.TakeWarnings();
    // An ASSERT, because the next lines index the first warning and must not run on an empty list.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], testing::HasSubstr("Expected to find component of type"));
    EXPECT_THAT(warnings[0], testing::HasSubstr("Camera"));
}

TEST_F(EngineObjectExtensionsTest, BoundsCombineAndACameraSeesWhatIsInFrontOfIt) {
    // Each axis takes the smaller minimum and the larger maximum on its own. On x the minimum is
    // -2 from the second box and the maximum 1 from the first, while on y the maximum 3 comes from
    // the second.
    const Bounds combined = BoundsExtensions::CombineBounds(Bounds::FromMinMax({0, 0, 0}, {1, 1, 1}),
                                                            Bounds::FromMinMax({-2, 0.5f, 0}, {0, 3, 0.5f}));
    EXPECT_EQ(combined.Min(), Vec3(-2, 0, 0));
    EXPECT_EQ(combined.Max(), Vec3(1, 3, 1));

    SceneObject& eye = TestScene().CreateObject("Eye");
    Camera& camera = eye.AddComponent<Camera>();
    // Built from the camera's own forward direction, so the test does not depend on which way the
    // axis points. Negating it gives a box the same distance behind.
    const Vec3 ahead = eye.GetTransform().Forward() * 10.0f;
    EXPECT_TRUE(CameraExtensions::AreBoundsVisible(&camera, Bounds{ahead, Vec3(1)}, 1));
    EXPECT_FALSE(CameraExtensions::AreBoundsVisible(&camera, Bounds{-ahead, Vec3(1)}, 1));
    // Without a camera nothing is visible, even a box that the real camera would see.
    EXPECT_FALSE(CameraExtensions::AreBoundsVisible(nullptr, Bounds{ahead, Vec3(1)}, 1));
}

/// A described type that holds a list of its own kind.
struct Branch {
    static void Describe(Fields<Branch>& fields) {
        fields.Add("length", &Branch::length);
        fields.Add("twigs", &Branch::twigs);
        fields.Add("leaf", &Branch::leaf);
    }
    float length = 0;
    std::vector<Branch> twigs;
    int leaf = 0;
};

TEST(ReflectionUtilsTest, TheNestedFieldSearchEndsOnATypeThatHoldsItself) {
    const FieldList& branch = DescriptionOf<Branch>();
    // Leads the search from twigs back to the description it started from. Without a record of the
    // types already visited, it would never end.
    const auto nested = [&](const FieldBase& field) { return field.Name() == "twigs" ? &branch : nullptr; };

    const std::vector<const FieldBase*> all = TypeExtensions::GetAllFields(&branch, nullptr, nested);
    // length, twigs and leaf are each listed once, although twigs leads to the same three fields
    // again.
    EXPECT_EQ(all.size(), 3u);
    const auto named = TypeExtensions::GetAllFields(&branch, nullptr, nested,
                                                    [](const FieldBase& field) { return field.Name() != "leaf"; });
    // The filter removes leaf and keeps the order of description, so twigs is second. The ASSERT
    // guards the index that follows.
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[1]->Name(), "twigs");
    // The second description marks where the search stops; when it equals the starting one, no
    // fields are left.
    EXPECT_TRUE(TypeExtensions::GetAllFields(&branch, &branch).empty());
    EXPECT_TRUE(TypeExtensions::GetAllFields(nullptr).empty());
}

enum class Tint { Red };

TEST(ReflectionUtilsTest, TypeQuestionsAnswerFromTheRegistryAndTheLanguage) {
    TypeRegistry types;
    // Registration names the base type, and the run-time queries below depend on that link.
    types.Register<Camera, Component>("Camera");
    EXPECT_TRUE(ReflectionUtils::IsDeriving(types, typeid(Camera), typeid(Component)));
    // A type counts as deriving from itself, but the relation does not hold from base to derived.
    EXPECT_TRUE(ReflectionUtils::IsDeriving(types, typeid(Camera), typeid(Camera)));
    EXPECT_FALSE(ReflectionUtils::IsDeriving(types, typeid(Component), typeid(Camera)));
    const auto derived = ReflectionUtils::FindDerivedTypes<Component>(types);
    ASSERT_EQ(derived.size(), 1u);
    EXPECT_EQ(derived[0]->name, "Camera");

    static_assert(ReflectionUtils::IsDeriving<Camera, Component>());
    // A pointer is reported as not constructible by default, although the language allows an empty
    // one.
    static_assert(!ReflectionUtils::IsDefaultConstructable<Component*>());
    static_assert(ReflectionUtils::IsDefaultConstructable<Branch>());
    static_assert(TypeExtensions::IsNumericType<double>(false));
    // The flag decides whether enums count as numeric. It has no influence on bool, which is
    // refused even when the flag is true.
    static_assert(!TypeExtensions::IsNumericType<Tint>(false));
    static_assert(TypeExtensions::IsNumericType<Tint>(true));
    static_assert(!TypeExtensions::IsNumericType<bool>(true));
}

TEST_F(EngineObjectExtensionsTest, AnEffectLastsAsLongAsItsLongestPartOrLifetime) {
    RegisterRenderTypes(types);
    SceneObject& effect = TestScene().CreateObject("Effect");
    auto& system = AddAuthored<ParticleSystem>(effect, "{duration: 2, startLifetime: 3, playOnAwake: false}");
    // The larger of duration 2 and lifetime 3 counts; the two are not added.
    EXPECT_FLOAT_EQ(ParticleSystemExtensions::GetMaxDuration(&system), 3);
    SceneObject& child = TestScene().CreateObject("Child");
    child.SetParent(&effect);
    AddAuthored<ParticleSystem>(child, "{duration: 5, startLifetime: 1, playOnAwake: false}");
    SceneObject& off = TestScene().CreateObject("Off");
    off.SetParent(&effect);
    AddAuthored<ParticleSystem>(off, "{duration: 9, playOnAwake: false}");
    // Its duration of 9 would be the longest, but an inactive child is left out. The answer of 5
    // comes from the active child, whose duration exceeds its lifetime.
    off.SetActive(false);
    EXPECT_FLOAT_EQ(ParticleSystemExtensions::GetMaxDuration(&system), 5);
    EXPECT_FLOAT_EQ(ParticleSystemExtensions::GetMaxDuration(nullptr), 0);
}

TEST_F(EngineObjectExtensionsTest, ATrailFadesByItsDecayEachFrameAndThenCutsItsParticles) {
    RegisterRenderTypes(types);
    SceneObject& bullet = TestScene().CreateObject("Bullet");
    // With no emission over time and a lifetime of 100, the particle count changes only through
    // the calls in this test.
    auto& system =
        AddAuthored<ParticleSystem>(bullet, "{playOnAwake: false, startLifetime: 100, startSpeed: 0, rateOverTime: 0}");
    auto& trail = AddAuthored<TrailRenderer>(bullet, "{time: 1}");
    for (int i = 0; i < 3; ++i) {
        // Each call adds one particle, so three calls give the count of 3 below.
        ParticleSystemExtensions::StartTrail(system);
    }
    EXPECT_EQ(system.ParticleCount(), 3);

    // The first step is taken at once, without a frame: the time is already 1 - 0.25 = 0.75 when
    // it is first recorded.
    ParticleSystemExtensions::FadeTrail(&system, 0.25f);
    std::vector<float> lifetimes{trail.Time()};
    for (int i = 0; i < 5; ++i) {
        // Checked before each frame, to show that the particles stay untouched until the fade's
        // last step.
        EXPECT_EQ(system.ParticleCount(), 3);
        Frames(1);
        lifetimes.push_back(trail.Time());
    }
    // Per step, not per second; the sixth step cuts the particles and gives the trail its lifetime back.
    EXPECT_THAT(lifetimes, testing::Pointwise(testing::FloatNear(1e-5f), {0.75f, 0.5f, 0.25f, 0.0f, -0.25f, 1.0f}));
    // Cutting shortens the particles' lifetimes, and they are gone after one more frame.
    Frames(1);
    EXPECT_EQ(system.ParticleCount(), 0);

    // A switched-off trail, or no system, is left alone.
    ParticleSystemExtensions::StartTrail(system);
    // Switched off before the fade is requested, so the trail keeps its time of 1 and the new
    // particle remains.
    trail.SetEnabled(false);
    ParticleSystemExtensions::FadeTrail(&system, 0.25f);
    ParticleSystemExtensions::FadeTrail(nullptr, 0.25f);
    Frames(3);
    EXPECT_FLOAT_EQ(trail.Time(), 1);
    EXPECT_EQ(system.ParticleCount(), 1);
    ParticleSystemExtensions::NullifyAllParticleLifetimes(nullptr);
}

TEST_F(EngineObjectExtensionsTest, AFadeWhoseTrailGoesMidwayEndsQuietly) {
    RegisterRenderTypes(types);
    SceneObject& bullet = TestScene().CreateObject("Bullet");
    auto& system = AddAuthored<ParticleSystem>(bullet, "{playOnAwake: false, startLifetime: 100, rateOverTime: 0}");
    AddAuthored<TrailRenderer>(bullet, "{time: 1}");
    // At 0.1 per step a time of 1 lasts about ten steps, so after two frames the fade is still
    // under way.
    ParticleSystemExtensions::FadeTrail(&system, 0.1f);
    Frames(2);
    Destroy(bullet);
    // Gives the pending fade several chances to step after its trail and system are gone.
    Frames(3);
}

TEST_F(EngineObjectExtensionsTest, AnElementTakesTheSortOrderOfItsNearestCanvas) {
    // Builds a UI element under an optional parent. A negative order means no canvas is added, so
    // a plain element and one with a canvas come from the same helper.
    auto element = [this](const char* name, SceneObject* parent, int canvasOrder = -1) -> RectTransform& {
        SceneObject& object = TestScene().CreateObject(name);
        if (parent != nullptr) {
            object.SetParent(parent);
        }
        RectTransform& rect = object.AddComponent<RectTransform>();
        if (canvasOrder >= 0) {
            object.AddComponent<Canvas>().SetSortOrder(canvasOrder);
        }
        return rect;
    };
    RectTransform& screen = element("Screen", nullptr, 3);
    RectTransform& popup = element("Popup", &screen.GetSceneObject(), 7);
    RectTransform& button = element("Button", &popup.GetSceneObject());

    // The button has no canvas of its own, and the search upwards meets the popup's 7 before the
    // screen's 3.
    EXPECT_EQ(RectTransformExtensions::GetParentCanvasSortingOrder(button, true), 7);
    EXPECT_EQ(RectTransformExtensions::GetParentCanvasSortingOrder(popup, false), 7);
    // With the flag set, the element's own canvas is passed over and the search begins at its
    // parent. That is why the popup answers 7 without the flag and 3 with it.
    EXPECT_EQ(RectTransformExtensions::GetParentCanvasSortingOrder(popup, true), 3);

    // The screen has a canvas, but skipping it leaves no parent to ask, so the answer is 0 with an
    // error.
    EXPECT_EQ(RectTransformExtensions::GetParentCanvasSortingOrder(screen, true), 0);
    log.ExpectError("Parent is null for Screen");
    RectTransform& loose = element("Loose", nullptr);
    // Here the element itself may be searched but no canvas exists, which gives the same 0 with a
    // different message.
    EXPECT_EQ(RectTransformExtensions::GetParentCanvasSortingOrder(loose, false), 0);
    log.ExpectError("Tried to get Canvas for Loose but it doesn't exist");
}

}  // namespace
}  // namespace rotfang
