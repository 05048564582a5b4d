/*
 * Steps tweens by fixed frame times and checks the values they write at points that can be worked
 * out by hand. ValueTween writes into the fixture's `value`, while the transform tweens are read
 * back from their objects. Tweens are started through calls that return a Tween to configure by
 * chaining, and are later addressed by target or by id. Where a tween should be gone, the count of
 * live tweens shows it.
 */
#include "engine/animation/tween.hpp"

#include "engine/scene/lifecycle.hpp"
#include "tests/engine/animation/animation_fixture.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

class TweenTest : public test::AnimationTest {
protected:
    /// A float tween of `value` on a fresh object.
    Tween& ValueTween(float from, float to, float duration) {
        // A new owner for each call keeps these tweens apart by target, though they all write the
        // same `value`.
        SceneObject& owner = Spawn("Owner");
        return tweens::Value(owner, from, to, duration, [this](float v) { value = v; });
    }

    // Lies outside the ranges tweened here, so a test can see that nothing has been written yet.
    float value = -1;
};

TEST_F(TweenTest, EasesShapeTheWayAndAllLandOnTheirEnds) {
    struct Case {
        Ease ease;
        float half;
    };
    // At half time the quadratic ease in gives 0.5 * 0.5 = 0.25 and its mirror image 1 - 0.25 =
    // 0.75; the cubic gives 0.125. The in-out eases pass through the middle by symmetry.
    for (const Case& c : {Case{Ease::Linear, 0.5f}, Case{Ease::InQuad, 0.25f}, Case{Ease::OutQuad, 0.75f},
                          Case{Ease::InCubic, 0.125f}, Case{Ease::InOutSine, 0.5f}, Case{Ease::InOutQuad, 0.5f}}) {
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f) << EnumName(c.ease);
    }
    // Walks the enum by number, so InOutBounce has to stay the last ease and the values have to
    // run on without gaps for every ease to be checked.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-4f) << EnumName(ease);
        EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-4f) << EnumName(ease);
    }
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f) << "back overshoots";

    // Half of the second is eased to 0.25, so the value is 10 + 0.25 * 10 = 12.5.
    ValueTween(10, 20, 1).SetEase(Ease::InQuad);
    Frames(2, 0.25f);
    EXPECT_NEAR(value, 12.5f, 1e-4f);
}

TEST_F(TweenTest, LoopsRestartOrComeBackAndCompleteOnce) {
    struct Case {
        LoopType type;
        int loops;
        float atOneAndAHalf, atEnd;
    };
    // An even number of yoyo runs ends back at the start and an odd number at the far end.
    for (const Case& c :
         {Case{LoopType::Restart, 2, 0.5f, 1}, Case{LoopType::Yoyo, 2, 0.5f, 0}, Case{LoopType::Yoyo, 3, 0.5f, 1}}) {
        SCOPED_TRACE(fmt::format("{} x{}", EnumName(c.type), c.loops));
        int completed = 0;
        ValueTween(0, 1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { completed++; });
        Frames(3, 0.25f);
        EXPECT_NEAR(value, 0.75f, 1e-5f);
        Frames(3, 0.25f);
        EXPECT_NEAR(value, c.atOneAndAHalf, 1e-5f);
        // At 1.5 both loop types stand at 0.5, so one more frame is needed to tell them apart:
        // going back gives 0.25, where a restart would give 0.75.
        if (c.type == LoopType::Yoyo) {
            Frames(1, 0.25f);
            EXPECT_NEAR(value, 0.25f, 1e-5f) << "the second run goes back";
        }
        Seconds(static_cast<float>(c.loops) + 1, 0.25f);
        EXPECT_NEAR(value, c.atEnd, 1e-5f);
        EXPECT_EQ(completed, 1);
        // An empty list also means that no callback still refers to this round's `completed` when
        // it goes out of scope.
        EXPECT_EQ(Tweens().Count(), 0);
    }
}

TEST_F(TweenTest, DelayWaitsAndUnscaledTweensRunThroughAStoppedClock) {
    ValueTween(0, 1, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(1, 0.25f);
    EXPECT_EQ(value, -1) << "nothing is written during the delay";
    // Three frames make 0.75 s, of which the delay takes 0.5, leaving 0.25 of the tween.
    Frames(2, 0.25f);
    EXPECT_NEAR(value, 0.25f, 1e-5f);

    App().GetTime().SetTimeScale(0);
    float scaled = -1;
    SceneObject& owner = Spawn("Modal");
    tweens::Value(owner, 0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    tweens::Value(owner, 0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear).SetUnscaled();
    Frames(2, 0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    // The scaled tween has written its start value over the -1 but has not moved on from it.
    EXPECT_NEAR(scaled, 0, 1e-5f);
}

TEST_F(TweenTest, TweensDieWithTheirTargetAndAreKilledByIt) {
    SceneObject& label = Spawn("Label");
    SceneObject& other = Spawn("Other");
    bool completed = false;
    tweens::Scale(label.GetTransform(), Vec3(2), 1).OnComplete([&] { completed = true; });
    tweens::LocalMove(label.GetTransform(), Vec3(5, 0, 0), 1);
    tweens::LocalMove(other.GetTransform(), Vec3(5, 0, 0), 1).SetEase(Ease::Linear);
    Frames(1, 0.25f);
    EXPECT_EQ(Tweens().CountFor(label), 2);

    EXPECT_EQ(tweens::Kill(label), 2);
    EXPECT_FALSE(completed) << "a killed tween does not complete unless asked";
    // Taken after the kill, which leaves the scale wherever the tween had brought it.
    const Vec3 scaleWhenKilled = label.GetTransform().LocalScale();
    Frames(2, 0.25f);
    EXPECT_EQ(label.GetTransform().LocalScale(), scaleWhenKilled);
    // The other object's tween runs on through the kill: three frames of 0.25 s make 0.75 * 5 =
    // 3.75.
    EXPECT_NEAR(other.GetTransform().LocalPosition().x, 3.75f, 1e-4f);

    tweens::Scale(label.GetTransform(), Vec3(3), 1).OnComplete([&] { completed = true; });
    // Passing true finishes the tween on the spot, with its end value written and its callback
    // called, without a frame in between.
    tweens::Kill(label, true);
    EXPECT_TRUE(completed);
    EXPECT_EQ(label.GetTransform().LocalScale(), Vec3(3));

    Destroy(other);
    Frames(2, 0.25f);
    EXPECT_EQ(Tweens().Count(), 0) << "the target's tween ended with it, quietly";
}

TEST_F(TweenTest, PunchSettlesWherePathPassesAndSeekJumps) {
    SceneObject& icon = Spawn("Icon");
    Transform& transform = icon.GetTransform();
    tweens::PunchScale(transform, Vec3(0.2f), 1, 3, 0);
    // Both bounds start beyond any scale the punch can give, so the first frame replaces them.
    float smallest = 10;
    float largest = 0;
    for (int i = 0; i < 20; ++i) {
        Frames(1, 0.05f);
        smallest = std::min(smallest, transform.LocalScale().x);
        largest = std::max(largest, transform.LocalScale().x);
    }
    EXPECT_EQ(transform.LocalScale(), Vec3(1));
    EXPECT_GT(largest, 1.1f);
    EXPECT_GE(smallest, 1.0f - 1e-6f) << "elasticity 0 never swings back past the start";

    const std::vector<Vec3> points{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // Keeps the id and not the Tween, because it is still asked about after the tween has
    // completed.
    const TweenId path = tweens::LocalPath(transform, points, 3).Id();
    for (int i = 0; i < 3; ++i) {
        // From the origin the path has three legs of length 1 in 3 seconds, so second i + 1 falls
        // on point i.
        ASSERT_TRUE(tweens::Seek(path, static_cast<float>(i + 1)));
        const Vec3 at = transform.LocalPosition();
        EXPECT_NEAR(glm::length(at - points[static_cast<size_t>(i)]), 0, 1e-5f) << i;
    }
    EXPECT_FALSE(tweens::IsPlaying(path)) << "seeking to the end completes it";

    const TweenId fade = ValueTween(0, 4, 2).SetEase(Ease::Linear).Id();
    // A quarter of the 2 seconds gives 1. The tween then runs on from there, and another 0.5 s
    // brings it to 2.
    tweens::Seek(fade, 0.5f);
    EXPECT_NEAR(value, 1, 1e-5f);
    Frames(2, 0.25f);
    EXPECT_NEAR(value, 2, 1e-5f);
}

TEST_F(TweenTest, AFailingSetterIsLoggedAndEndsOnlyItsTween) {
    SceneObject& owner = Spawn("Owner");
    tweens::Value(owner, 0, 1, 1, [](float) { throw MissingReference("Image"); });
    ValueTween(0, 1, 1).SetEase(Ease::Linear);
    Frames(1, 0.25f);
    log.ExpectError("Image");
    EXPECT_EQ(Tweens().Count(), 1);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
}

}  // namespace
}  // namespace rotfang
