/*
 * Checks reward items that fly along a curve from point A to point B, carrying a body chosen by
 * name. The fixture writes the templates and a motion preset, then places a controller in the test
 * scene whose release hook records each landing position. Starting a flight creates the items,
 * passing time moves them, and callbacks note when each item and then the whole group has arrived.
 * The last tests leave the controller and check how interface points and screen points are turned
 * into world points.
 */
#include "toolkit/rewards/a_to_b_fx_controller.hpp"

#include "engine/scene/application.hpp"
#include "engine/scene/template.hpp"
#include "tests/toolkit/interface/interface_fixture.hpp"
#include "toolkit/interface/screen_projection.hpp"
#include "toolkit/rewards/a_to_b_utiles.hpp"
#include "toolkit/rewards/example.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

/// Notes where each item was when it landed.
class RecordingController : public AtoBFxController {
public:
    // The position is read before the base class releases the item, so the record does not depend
    // on what releasing does to it.
    void ReleaseItem(AtoBItem& item) override {
        landed.push_back(item.GetTransform().Position());
        AtoBFxController::ReleaseItem(item);
    }

    std::vector<Vec3> landed;
};

class AtoBFxControllerTest : public test::InterfaceTest {
protected:
    // SetUp loads these templates right after the base SetUp, so they have to be on disk by then.
    void WriteAssets() override {
        Write("Fx/RewardItem", R"(
components:
  AtoBItem: {rotationOffset: Spin, bodyHolder: Spin/Holder}
children:
  Spin:
    children:
      Holder:
        children:
          Socket: {}
          Leftover: {}
)");
        Write("Fx/Coin", "{}\n");
        // The offset curve is 0 at both ends and 1 in the middle, so it bends the flight sideways
        // without moving its start or landing point.
        Write("Fx/Burst", R"(
type: MotionPresetAsset
data: {duration: 0.5, scaleStart: 2, curveXOffset: [[0, 0], [0.5, 1], [1, 0]]}
)");
        Write("Fx/Starter", R"(
components:
  Example: {type: Coins, count: 2, motionPreset: Fx/Burst, inputPointA: {point: From}, inputPointB: {point: To}}
children:
  From: {}
  To: {position: [2, 0, 0]}
)");
    }

    void SetUp() override {
        InterfaceTest::SetUp();
        controller = &TestScene().CreateObject("Rewards").AddComponent<RecordingController>();
        controller->SetItemTemplate({"Fx/RewardItem", &Content().Load<rotfang::Template>("Fx/RewardItem")});
        controller->Bodies().Bodies.push_back({"Coins", {"Fx/Coin", &Content().Load<rotfang::Template>("Fx/Coin")}});
    }

    // Both callbacks store the game time at which they are called, so tests can compare landings
    // with the moment of the start.
    void Start(int count, const MotionData& motion, bool reverse = false, BezierSegment segment = Straight()) {
        controller->StartAtoB(
            count, "Coins", segment, motion, reverse, [this] { itemTimes.push_back(Now()); },
            [this] { allTimes.push_back(Now()); });
    }

    // A is the origin and B lies 4 along x. Both tangents sit one unit above their points, so the
    // path leaves A upwards and is not a straight line in spite of the name.
    static BezierSegment Straight() { return {{0, 0, 0}, {0, 1, 0}, {4, 0, 0}, {4, 1, 0}}; }
    static float Now() { return static_cast<float>(GameTime().GameTime()); }

    // Use this only while items are in flight: the list is emptied after the last landing, and
    // at() then throws.
    AtoBItem& Item(size_t index) const { return *controller->AllItems().at(index).Get(); }
    static Transform& Holder(const AtoBItem& item) { return item.BodyHolder->GetTransform(); }

    RecordingController* controller = nullptr;
    std::vector<float> itemTimes;
    std::vector<float> allTimes;
};

TEST_F(AtoBFxControllerTest, ItemsStartApartShrinkSpinAndLandWithTheirCallbacks) {
    MotionData motion;
    motion.StartDelay = 0.2f;
    const float started = Now();
    Start(3, motion);
    ASSERT_EQ(controller->AllItems().size(), 3u);

    AtoBItem& first = Item(0);
    AtoBItem& second = Item(1);
    EXPECT_TRUE(first.GetSceneObject().ActiveSelf());
    // Later items are created at once but stay inactive until their turn: with a delay of 0.2 s
    // the second wakes at 0.2 s and the third at 0.4 s.
    EXPECT_FALSE(second.GetSceneObject().ActiveSelf());
    EXPECT_EQ(Holder(first).LocalScale(), Vec3(3));
    EXPECT_EQ(first.GetTransform().Position(), Vec3(0));
    // It faces along the path from its first frame, looking back to where the path comes from.
    const BezierSegment path = Straight();
    const Vec3 back = Normalized(path.EvaluatePosition(0) - path.EvaluatePosition(BezierSegment::PROGRESS_OFFSET));
    EXPECT_NEAR(glm::distance(first.GetTransform().Forward(), back), 0, 1e-4f);
    EXPECT_LT(back.y, 0);
    const float spin = first.RotationOffset->GetTransform().LocalEulerAngles().z;

    Seconds(0.1f);
    EXPECT_FALSE(second.GetSceneObject().ActiveSelf());
    Seconds(0.15f);
    EXPECT_TRUE(second.GetSceneObject().ActiveSelf());
    Seconds(1.25f);
    // 1.5 s have passed, half of the default 3 s, so the scale is midway from 3 to 1. The spin
    // angle is back at its starting value at this point.
    EXPECT_NEAR(Holder(first).LocalScale().x, 2, 0.05f);
    EXPECT_NEAR(first.RotationOffset->GetTransform().LocalEulerAngles().z, spin, 1e-3f);

    // This brings the time to 3.5 s, just past the last landing at 3 + 2 * 0.2 = 3.4 s.
    Seconds(2);
    ASSERT_EQ(itemTimes.size(), 3u);
    ASSERT_EQ(allTimes.size(), 1u);
    for (size_t i = 0; i < 3; i++) {
        EXPECT_NEAR(itemTimes[i] - started, 3 + 0.2f * static_cast<float>(i), 0.04f);
        EXPECT_NEAR(controller->landed[i].x, 4, 1e-4f);
    }
    // The group callback must not come before the last item's own. The list is looked at one frame
    // later, when the landed items are gone.
    EXPECT_GE(allTimes[0], itemTimes[2]);
    Frames(1);
    EXPECT_TRUE(controller->AllItems().empty());
}

TEST_F(AtoBFxControllerTest, AReverseFlightRunsFromBBackToA) {
    MotionData motion;
    motion.Duration = 1;
    Start(1, motion, true);
    EXPECT_NEAR(Item(0).GetTransform().Position().x, 4, 1e-4f);
    // The scale is reversed along with the path: a forward flight begins at 3, this one at the end
    // value of 1.
    EXPECT_EQ(Holder(Item(0)).LocalScale(), Vec3(1));
    Seconds(1.1f);
    ASSERT_EQ(controller->landed.size(), 1u);
    EXPECT_NEAR(controller->landed[0].x, 0, 1e-4f);
}

TEST_F(AtoBFxControllerTest, ARandomisedDurationTakesUpToItsFractionOff) {
    MotionData motion;
    motion.Duration = 2;
    // The fraction is taken off the duration and never added: 2 s with 0.5 gives flights between 2
    // * (1 - 0.5) = 1 s and 2 s.
    motion.RandomizeDuration = 0.5f;
    const float started = Now();
    Start(8, motion);
    Seconds(2.1f);
    ASSERT_EQ(itemTimes.size(), 8u);
    for (const float landed : itemTimes) {
        EXPECT_GE(landed - started, 1.0f - 0.02f);
        EXPECT_LE(landed - started, 2.0f + 0.02f);
    }
    // Times are stored in landing order, so last minus first is the whole spread. Equal durations
    // would make it almost 0.
    EXPECT_GT(itemTimes.back() - itemTimes.front(), 0.05f);
}

TEST_F(AtoBFxControllerTest, AMovingTargetIsReachedWhereItIsAtTheEnd) {
    SceneObject& from = TestScene().CreateObject("From");
    SceneObject& to = TestScene().CreateObject("To");
    to.GetTransform().SetPosition({4, 0, 0});
    const BesierPointInput a{.Point = from, .Tangent = {}, .Canvas = {}};
    const BesierPointInput b{.Point = to, .Tangent = {}, .Canvas = {}};
    MotionData motion;
    motion.Duration = 1;
    // The points refer to scene objects and not to fixed positions, which lets the segment follow
    // B after the flight has begun. Neither point has a canvas, and no camera is passed.
    Start(1, motion, false, AtoBUtiles::CalculateSegment(a, b, nullptr, 5));

    Seconds(0.5f);
    to.GetTransform().SetPosition({-3, 2, 1});
    Seconds(0.6f);
    ASSERT_EQ(controller->landed.size(), 1u);
    EXPECT_NEAR(glm::distance(controller->landed[0], Vec3(-3, 2, 1)), 0, 1e-4f);
}

TEST_F(AtoBFxControllerTest, StoppingMidFlightDestroysTheItemsWithoutCallbacks) {
    Start(3, MotionData{});
    Seconds(1);
    // The list is copied because stopping clears the controller's own. Each copied reference turns
    // false once its item has been destroyed, which is checked a frame later.
    const std::vector<Ref<AtoBItem>> items = controller->AllItems();
    controller->StopAtoB();
    Frames(1);
    for (const Ref<AtoBItem>& item : items) {
        EXPECT_FALSE(item);
    }
    // Five seconds in all is well past the 3 s flight, so a callback that had survived the stop
    // would have come by now.
    Seconds(4);
    EXPECT_TRUE(itemTimes.empty());
    EXPECT_TRUE(allTimes.empty());
}

TEST_F(AtoBFxControllerTest, ABodyTakesThePlaceOfAllButTheHoldersFirstChild) {
    Start(1, MotionData{});
    const Ref<SceneObject> holder = Item(0).BodyHolder;
    // The frame lets the removal of Leftover take effect. The two children left are Socket, kept
    // because it is first, and the new body.
    Frames(1);
    ASSERT_EQ(holder->ChildCount(), 2u);
    EXPECT_EQ(holder->Child(0)->Name(), "Socket");
    EXPECT_EQ(holder->Child(1)->Name(), "Coin");
}

TEST_F(AtoBFxControllerTest, AnUnknownBodyIsAnErrorAndTheFlightStillCompletes) {
    controller->StartAtoB(
        3, "Rubies", Straight(), MotionData{}, false, [this] { itemTimes.push_back(Now()); },
        [this] { allTimes.push_back(Now()); });
    log.ExpectError("no body named 'Rubies'");
    // ExpectError has used up the one message, so a count of 0 shows that three items asked for
    // gave a single error and not three.
    EXPECT_EQ(log.CountErrors("Rubies"), 0);
    EXPECT_TRUE(controller->AllItems().empty());
    // No item was made, yet each of the three item callbacks and the group callback still come, so
    // a caller that waits for them is not left hanging.
    Frames(2);
    EXPECT_EQ(itemTimes.size(), 3u);
    EXPECT_EQ(allTimes.size(), 1u);
}

TEST_F(AtoBFxControllerTest, AnAuthoredStarterFliesItsPresetToTheControllerOfItsScene) {
    Example& starter = *Content().Instantiate("Fx/Starter").GetComponent<Example>();
    Frames(1);
    starter.StartFx();
    ASSERT_EQ(controller->AllItems().size(), 2u);
    // The scale of 2 comes from the preset; the default would be 3.
    EXPECT_EQ(Holder(Item(0)).LocalScale(), Vec3(2));
    EXPECT_EQ(starter.Segment().PointB().Point, Vec3(2, 0, 0));
    Seconds(0.6f);
    ASSERT_EQ(controller->landed.size(), 2u);
    EXPECT_NEAR(controller->landed[1].x, 2, 1e-4f);
}

TEST_F(AtoBFxControllerTest, AnInterfacePointLiesUnderItsElementInFrontOfTheCamera) {
    SceneObject& counter = Element("Counter");
    counter.GetComponent<RectTransform>()->SetAnchoredPosition({96, 192});
    Frames(1);
    const BesierPointInput input{.Point = counter, .Tangent = {}, .Canvas = canvas};
    const BesierPoint point = AtoBUtiles::PreparePoint(input, camera, 5);
    // 96 canvas units make one world unit at this distance: 96 / 96 = 1 and 192 / 96 = 2. The
    // depth is the 5 passed in, and the tangent lies one unit further, at 6.
    EXPECT_NEAR(glm::distance(point.Point, Vec3(1, 2, 5)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(point.Tangent, Vec3(1, 2, 6)), 0, 1e-4f);

    // Without a camera the result is the zero vector and an error is logged; a canvas in world
    // mode gives the zero vector too.
    EXPECT_EQ(AtoBUtiles::UiSpaceToMainCameraSpace(nullptr, {1, 2, 0}, *canvas, 5), Vec3(0));
    log.ExpectError("Main Camera Not Assigned");
    canvas->SetMode(CanvasMode::World);
    EXPECT_EQ(AtoBUtiles::UiSpaceToMainCameraSpace(camera, {1, 2, 0}, *canvas, 5), Vec3(0));
}

TEST_F(AtoBFxControllerTest, ScreenPointsGoToTheWorldAndBackForBothProjections) {
    // The camera is moved and turned so that a mistake in either transform cannot cancel out, as
    // it might at the origin.
    camera->GetTransform().SetPosition({1, 8, -3});
    camera->GetTransform().SetEulerAngles({50, 20, 0});
    for (const Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        camera->SetProjection(projection);
        // The third component is the depth in front of the camera, and it has to survive the round
        // trip as well as the pixel position.
        for (const Vec3 screen : {Vec3(270, 480, 5), Vec3(10, 900, 12), Vec3(530, 3, 0.5f)}) {
            const Vec3 world = screen_projection::ScreenToWorldPoint(*camera, screen);
            const Vec3 back = screen_projection::WorldToScreenPoint(*camera, world);
            EXPECT_NEAR(glm::distance(back, screen), 0, 1e-2f);
        }
    }
    camera->SetProjection(Projection::Perspective);
    const Vec3 ahead = camera->GetTransform().Position() + camera->GetTransform().Forward() * 7.0f;
    // A point 7 units straight ahead must land in the middle of the screen, at (270, 480), with 7
    // as its depth.
    const Vec3 centre = screen_projection::WorldToScreenPoint(*camera, ahead);
    EXPECT_NEAR(glm::distance(centre, Vec3(270, 480, 7)), 0, 1e-2f);
}

}  // namespace
}  // namespace rotfang
