/*
 * Checks how a canvas element tracks an object of the scene: where it lands on screen, when it
 * shows or hides, and what happens when tracking stops or the target is destroyed. The fixture
 * puts a follower and a canvas group on one element, records each visibility event in order, and
 * runs a frame before a test acts. The tests then move the target, run frames and compare the
 * element's screen point with the pixel worked out from the fixture's camera. The last test takes
 * a follower through an object pool, as part of a bar that is bound, recycled and bound again.
 */
#include "toolkit/interface/canvas_follow_world_object.hpp"

#include "engine/scene/component_types.hpp"
#include "engine/scene/lifecycle.hpp"
#include "tests/toolkit/interface/interface_fixture.hpp"
#include "toolkit/interface/bindable_follow_world_object_ui_item.hpp"
#include "toolkit/interface/ui_util.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

// Has no fields and no behaviour; it only gives the bar a component type to bind to.
class Unit : public Component {
public:
    static void Describe(Fields<Unit>& /*fields*/) {}
};

/// A unit's bar, with the calls of its binding counted.
class TestBar : public BindableFollowWorldObjectUiItem<TestBar, Unit> {
public:
    static void Describe(Fields<TestBar>& /*fields*/) {}

    int binds = 0;
    int resets = 0;

protected:
    void ResetObjectInternal() override { resets++; }
    void BindInternal(Unit& /*toBind*/) override { binds++; }
};

class CanvasFollowWorldObjectTest : public test::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        SceneObject& element = Element("Marker");
        group = &element.AddComponent<CanvasGroup>();
        follower = &element.AddComponent<CanvasFollowWorldObject>();
        // Subscribed before any test calls Follow, so raised also holds the event that Follow
        // itself sends.
        follower->IsInScreen.Add([this](bool visible) { raised.push_back(visible); });
        target = &TestScene().CreateObject("Zombie");
        Frames(1);
    }

    void RegisterTypes(TypeRegistry& registry) override {
        InterfaceTest::RegisterTypes(registry);
        RegisterComponent<Unit>(registry, "Unit");
        RegisterComponent<TestBar>(registry, "TestBar");
    }

    Vec2 Shown() const { return UiUtil::ElementScreenPoint(*follower->GetComponent<RectTransform>()); }

    CanvasGroup* group = nullptr;
    CanvasFollowWorldObject* follower = nullptr;
    SceneObject* target = nullptr;
    std::vector<bool> raised;
};

TEST_F(CanvasFollowWorldObjectTest, TheElementSitsOverTheMovingObjectWithBothOffsets) {
    target->GetTransform().SetPosition({1, -2, 10});
    follower->Follow(target->GetTransform(), {10, 20, 0}, {0, 1, 0});
    // The world offset counts before projection and the pixel offset after it: (1, -2) raised by 1
    // is (1, -1), which lands on (366, 384), and (10, 20) makes that (376, 404). No frame runs
    // before the check, so Follow itself must place the element.
    const Vec2 expected = PixelOf({1, -1, 10}) + Vec2(10, 20);
    EXPECT_NEAR(Shown().x, expected.x, 1e-3f);
    EXPECT_NEAR(Shown().y, expected.y, 1e-3f);

    target->GetTransform().SetPosition({-1, 2, 10});
    Frames(1);
    const Vec2 moved = PixelOf({-1, 3, 10}) + Vec2(10, 20);
    EXPECT_NEAR(Shown().x, moved.x, 1e-3f);
    EXPECT_NEAR(Shown().y, moved.y, 1e-3f);
    // The interface lays the element out where the follower put it.
    ui->Layout();
    const Rect laid = follower->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_NEAR(laid.Center().x, moved.x, 1e-3f);
    EXPECT_NEAR(laid.Center().y, moved.y, 1e-3f);
}

TEST_F(CanvasFollowWorldObjectTest, TheElementShowsOnlyStrictlyInsideTheScreen) {
    struct Case {
        Vec2 pixel;
        bool visible;
    };
    // The edges count as outside: x = 0 and x = 540 hide the element, while (1, 1) still shows it.
    for (const Case& c : {Case{{270, 480}, true}, Case{{0, 480}, false}, Case{{1, 1}, true}, Case{{540, 480}, false},
                          Case{{270, 960}, false}, Case{{270, -5}, false}}) {
        SCOPED_TRACE(testing::Message() << c.pixel.x << ", " << c.pixel.y);
        // The inverse of PixelOf: pixel (0, 480) becomes world (-2.8125, 0).
        const Vec2 world = (c.pixel - Vec2(270, 480)) / PixelsPerUnit;
        target->GetTransform().SetPosition({world.x, world.y, 10});
        follower->Follow(target->GetTransform(), {0, 0, 0}, {0, 0, 0});
        // Follow alone would judge the place left by the previous case; the frame brings the
        // decision for the new one.
        Frames(1);
        EXPECT_EQ(follower->LastOnScreenState(), c.visible);
        EXPECT_EQ(group->Alpha(), c.visible ? 1.0f : 0.0f);
    }
}

TEST_F(CanvasFollowWorldObjectTest, VisibilityIsRaisedOnChangesAndAtEveryFollow) {
    target->GetTransform().SetPosition({0, 0, 10});
    follower->Follow(target->GetTransform(), {0, 0, 0}, {0, 0, 0});
    // The first decision judges the element's old place (the canvas centre): on screen.
    EXPECT_THAT(raised, testing::ElementsAre(true));
    Frames(3);
    EXPECT_THAT(raised, testing::ElementsAre(true));

    // World x = 10 lands on pixel 270 + 960 = 1230, far beyond the width of 540.
    target->GetTransform().SetPosition({10, 0, 10});
    Frames(2);
    EXPECT_THAT(raised, testing::ElementsAre(true, false));
    EXPECT_EQ(group->Alpha(), 0);

    // Following again while hidden raises even though nothing changes.
    follower->Follow(target->GetTransform(), {0, 0, 0}, {0, 0, 0});
    EXPECT_THAT(raised, testing::ElementsAre(true, false, false));
}

TEST_F(CanvasFollowWorldObjectTest, StopFollowAndALostTargetLeaveTheElementAndSwitchItOff) {
    target->GetTransform().SetPosition({1, 1, 10});
    follower->Follow(target->GetTransform(), {0, 0, 0}, {0, 0, 0});
    Frames(1);
    const Vec2 before = Shown();

    follower->StopFollow();
    target->GetTransform().SetPosition({-1, -1, 10});
    Frames(1);
    EXPECT_FALSE(follower->Enabled());
    // Exact equality holds because a stopped follower no longer writes the place, although the
    // target has moved.
    EXPECT_EQ(Shown(), before);

    follower->Follow(target->GetTransform(), {0, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(follower->Enabled());
    Destroy(*target);
    Frames(2);
    EXPECT_FALSE(follower->Enabled());
    // The element stays where the last Follow put it, at x = 270 - 96 = 174, after the target is
    // gone.
    EXPECT_NEAR(Shown().x, PixelOf({-1, -1, 10}).x, 1e-3f);
}

TEST_F(CanvasFollowWorldObjectTest, DestroyedIsRaisedWithTheComponent) {
    CanvasFollowWorldObject* seen = nullptr;
    follower->Destroyed.Add([&seen](CanvasFollowWorldObject& gone) { seen = &gone; });
    Destroy(follower->GetSceneObject());
    Frames(1);
    // Only addresses are compared, so nothing reads the component after its destruction.
    EXPECT_EQ(seen, follower);
}

TEST_F(CanvasFollowWorldObjectTest, ARecycledBarBoundToAnotherUnitMovesOverItAtOnce) {
    SceneObject& barTemplate = Element("Bar");
    barTemplate.AddComponent<CanvasFollowWorldObject>();
    TestBar& templateBar = barTemplate.AddComponent<TestBar>();
    barTemplate.SetActive(false);
    auto pool = ObjectPool<TestBar>::GetOrCreatePool(templateBar, 0, 0, true);
    ASSERT_NE(pool, nullptr);

    Unit& first = TestScene().CreateObject("First").AddComponent<Unit>();
    first.GetTransform().SetPosition({1, 0, 10});
    Unit& second = TestScene().CreateObject("Second").AddComponent<Unit>();
    second.GetTransform().SetPosition({-2, 3, 10});

    TestBar* bar = pool->Get();
    ASSERT_NE(bar, nullptr);
    bar->GetSceneObject().SetParent(canvasObject, false);
    int shown = 0;
    bar->Follower()->IsInScreen.Add([&shown](bool) { shown++; });
    bar->Bind(first, {0, 30}, {0, 0, 0});
    Frames(1);
    EXPECT_EQ(bar->BoundObject(), &first);

    bar->Recycle();
    EXPECT_EQ(bar->BoundObject(), nullptr);
    EXPECT_EQ(bar->resets, 1);
    EXPECT_EQ(bar->Follower()->TargetTransform(), nullptr);

    TestBar* again = pool->Get();
    // The pool must hand back the same bar: the event handler added above and the running count of
    // binds belong to that instance.
    ASSERT_EQ(again, bar);
    again->GetSceneObject().SetParent(canvasObject, false);
    // Cleared so that the 1 expected below counts only what the second Bind raises.
    shown = 0;
    again->Bind(second, {0, 30}, {0, 0, 0});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(again->binds, 2);
    // Read without a frame after Bind, so a bar left at the first unit's place would fail here.
    // World (-2, 3) is pixel (78, 768), and the offset lifts it to (78, 798).
    const Vec2 at = UiUtil::ElementScreenPoint(*again->GetComponent<RectTransform>());
    EXPECT_NEAR(at.x, PixelOf({-2, 3, 10}).x, 1e-3f);
    EXPECT_NEAR(at.y, PixelOf({-2, 3, 10}).y + 30, 1e-3f);
}

}  // namespace
}  // namespace rotfang
