/*
 * Runs tweens on a clock that the tests step by hand and checks the values they give out. A test
 * starts a routine on the fixture's Runner, moves time on with Frames(count, seconds), then
 * compares what Record() gathered in `reports` and what Complete() counted in `completions`. An
 * ordinary tween reports its start value while it is being started, so a list holds one entry more
 * than the frames stepped. Tweens recorded side by side share one list, in the order they were
 * started. Waits, fades and pulsations are checked in the same way.
 */
#include "toolkit/tweens/fast_tween.hpp"

#include "tests/support/engine_fixture.hpp"
#include "toolkit/tweens/fast_tween_util.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace rotfang {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

/// A component with a colour, as an interface image or a text label has.
class Swatch : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

private:
    Color _color = Color::White;
};

class FastTweenTest : public test::EngineTest {
protected:
    /// Starts a routine on a component of the test scene, as a caller of the factories does.
    RoutineId Run(Routine routine) { return Runner().StartRoutine(std::move(routine)); }
    bool Running(RoutineId id) { return App().Routines().IsRunning(id); }

    // Creates the component on first use and keeps it, so routines started through Run belong to
    // one owner and StopRoutine can be called on that same owner later.
    Swatch& Runner() {
        if (_runner == nullptr) {
            _runner = &TestScene().CreateObject("Runner").AddComponent<Swatch>();
        }
        return *_runner;
    }

    std::vector<float> reports;
    int completions = 0;
    // The callback holds `this`, so it writes into the running test's list. A test that starts a
    // second tween for a separate check clears `reports` first.
    FastTween::FloatCallback Record() {
        return [this](float value) { reports.push_back(value); };
    }
    FastTween::CompleteCallback Complete() {
        return [this] { completions++; };
    }

private:
    Swatch* _runner = nullptr;
};

TEST_F(FastTweenTest, AFloatTweenReportsOncePerFrameAndEndsOnTheExactEndValue) {
    // The distance from 2 to 10. A quadratic ease-in covers the square of the elapsed share: at
    // 0.25 s that is 8 / 16, giving 2.5, at 0.5 s it is 4, and at 0.75 s 6.5.
    const float c = 10 - 2;
    Run(FastTween::Tween(2.0f, 10.0f, 1, Record(), EaseType::easeInQuad, Complete()));
    EXPECT_THAT(reports, ElementsAre(FloatEq(2)));

    Frames(3, 0.25f);
    EXPECT_THAT(reports, ElementsAre(FloatEq(2), FloatEq(2 + c / 16), FloatEq(2 + c / 4), FloatEq(2 + c * 9 / 16)));
    EXPECT_EQ(completions, 0);

    Frames(1, 0.25f);
    ASSERT_EQ(reports.size(), 5u);
    // Compared exactly, not within float tolerance: the last report has to be the end value
    // itself, not a curve result close to it.
    EXPECT_EQ(reports.back(), 10);
    EXPECT_EQ(completions, 1);

    // Two frames past the end show that a finished tween neither reports nor completes again.
    Frames(2, 0.25f);
    EXPECT_EQ(reports.size(), 5u);
    EXPECT_EQ(completions, 1);
}

TEST_F(FastTweenTest, AFrameLongerThanWhatIsLeftFinishesAtOnce) {
    Run(FastTween::Tween(0.0f, 1.0f, 0.2f, Record(), EaseType::linear, Complete()));
    Frames(1, 0.25f);
    // The 0.25 s frame passes the 0.2 s duration, yet the value stops at 1 and is not carried on
    // to 1.25.
    EXPECT_THAT(reports, ElementsAre(FloatEq(0), FloatEq(1)));
    EXPECT_EQ(completions, 1);
}

TEST_F(FastTweenTest, NoCallbacksOrNoDurationEndAtOnceSilently) {
    // With zero or negative time the routine is over before StartRoutine returns. It reports
    // nothing, not even the end value, and the completion stays uncalled, so callers can't count
    // on it for such durations.
    for (const float time : {0.0f, -1.0f}) {
        const RoutineId id = Run(FastTween::Tween(0.0f, 1.0f, time, Record(), EaseType::linear, Complete()));
        EXPECT_FALSE(Running(id)) << time;
    }
    // Here the duration is valid, but with neither a value callback nor a completion there is
    // nothing to wait for.
    EXPECT_FALSE(Running(Run(FastTween::Tween(0.0f, 1.0f, 1.0f, nullptr))));
    Frames(2);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(completions, 0);
}

TEST_F(FastTweenTest, AnEndlessDurationWarnsAndOneThatIsNoNumberFinishesInItsFirstStep) {
    // Infinity is refused with a warning, and neither callback runs.
    Run(FastTween::Tween(0.0f, 1.0f, std::numeric_limits<float>::infinity(), Record(), EaseType::linear, Complete()));
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(std::ranges::any_of(log.Entries(), [](const LogEntry& entry) {
        return entry.level == LogLevel::Warning && entry.text == "Attempted to tween with positive infinity time!";
    }));

    // NaN is not caught like infinity: the tween goes straight to its end value. The list holds 7
    // alone, without the start value 0, and the completion does run.
    Run(FastTween::Tween(0.0f, 7.0f, std::nanf(""), Record(), EaseType::linear, Complete()));
    EXPECT_THAT(reports, ElementsAre(FloatEq(7)));
    EXPECT_EQ(completions, 1);
}

TEST_F(FastTweenTest, OnlyACompletionWaitsOutTheDuration) {
    // A null value callback is allowed when a completion is given. The routine then serves as a
    // timer, here of two 0.25 s frames.
    Run(FastTween::Tween(0.0f, 1.0f, 0.5f, nullptr, EaseType::linear, Complete()));
    Frames(1, 0.25f);
    EXPECT_EQ(completions, 0);
    Frames(1, 0.25f);
    EXPECT_EQ(completions, 1);
}

TEST_F(FastTweenTest, AnEaseWithoutACurveIsLinear) {
    Run(FastTween::Tween(0.0f, 4.0f, 1, Record(), EaseType::punch));
    // 40 has no easing function, and punch has none either. Both tweens fall back to a straight
    // line, so after a quarter of the time each reports 4 * 0.25 = 1. The list alternates between
    // the two tweens: both starts, then both first steps.
    Run(FastTween::Tween(0.0f, 4.0f, 1, Record(), static_cast<EaseType>(40)));
    Frames(1, 0.25f);
    EXPECT_THAT(reports, ElementsAre(FloatEq(0), FloatEq(0), FloatEq(1), FloatEq(1)));
}

TEST_F(FastTweenTest, AnIntegerTweenReportsEachTruncatedValueOnce) {
    struct Case {
        int from;
        int to;
        std::vector<int> expected;
    };
    // From 0 to 3 in steps of 0.1 s the raw values are 0.3, 0.6, 0.9, 1.2 and so on, and a value
    // is passed on when its whole part changes. From 5 to 5 still gives one report and one
    // completion.
    for (const Case& c : {Case{0, 3, {0, 1, 2, 3}}, Case{-1, 1, {-1, 0, 1}}, Case{5, 5, {5}}}) {
        SCOPED_TRACE(fmt::format("{} to {}", c.from, c.to));
        std::vector<int> values;
        int done = 0;
        Run(FastTween::Tween(
            c.from, c.to, 1, [&values](int value) { values.push_back(value); }, EaseType::linear, [&done] { done++; }));
        // Twelve steps make 1.2 s for a tween of 1 s. It has to end inside the loop body, because
        // its callbacks refer to `values` and `done`, which go away with each case.
        Frames(12, 0.1f);
        EXPECT_EQ(values, c.expected);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(FastTweenTest, BlendsStayBetweenTheEndsWhileFloatsOvershoot) {
    const Vec3 from{0, 0, 0};
    const Vec3 to{2, 4, 0};
    float farthest = 0;
    // Starts away from both ends, so the final comparison can't pass unless the callback has run.
    Vec3 last{-1};
    Run(FastTween::Tween(
        from, to, 1,
        [&](Vec3 value) {
            farthest = std::max(farthest, value.x);
            // The target's y is twice its x, so this holds as long as one blend factor is applied
            // to all components.
            EXPECT_FLOAT_EQ(value.y, value.x * 2);
            last = value;
        },
        EaseType::easeOutBack));
    Run(FastTween::Tween(0.0f, 2.0f, 1, Record(), EaseType::easeOutBack));
    Frames(20, 0.05f);

    // easeOutBack runs past its end before settling. The vector blend is held at the end, so x
    // never exceeds 2, while the float tween from 0 to 2 is let through to above 2.05. Both still
    // finish exactly on the end value.
    EXPECT_LE(farthest, 2);
    EXPECT_EQ(last, to);
    EXPECT_GT(*std::ranges::max_element(reports), 2.05f);
    EXPECT_EQ(reports.back(), 2);
}

TEST_F(FastTweenTest, ColoursAndRotationsBlend) {
    Color colour;
    Run(FastTween::Tween(Color{0, 0, 0, 0}, Color{1, 0.5f, 0, 1}, 1, [&colour](Color value) { colour = value; }));
    Quat rotation = Identity;
    const Quat turned = AngleAxis(90, axis::Up);
    Run(FastTween::Tween(Identity, turned, 1, [&rotation](Quat value) { rotation = value; }));
    // Half of the duration: the colour is midway in all four channels, alpha included, and the
    // quarter turn stands at about 45 degrees.
    Frames(2, 0.25f);

    EXPECT_EQ(colour, (Color{0.5f, 0.25f, 0, 0.5f}));
    EXPECT_NEAR(Angle(rotation, Identity), 45, 0.5f);
    // A blended quaternion has to keep unit length, or it would no longer be a pure rotation.
    EXPECT_NEAR(glm::length(rotation), 1, 1e-5f);
    Frames(2, 0.25f);
    EXPECT_NEAR(Angle(rotation, turned), 0, 0.01f);
}

TEST_F(FastTweenTest, AtTimeScaleZeroScaledTweensStallAndUnscaledOnesRunOn) {
    std::vector<float> unscaled;
    Run(FastTween::Tween(0.0f, 1.0f, 0.5f, Record(), EaseType::linear, Complete()));
    Run(FastTween::Tween(
        0.0f, 1.0f, 0.5f, [&unscaled](float value) { unscaled.push_back(value); }, EaseType::linear, {}, true));
    // Set after both tweens have started, so their first reports are already in. The scaled one
    // then repeats 0 for three frames instead of falling silent, while the unscaled one ends after
    // two frames and adds nothing in the third.
    App().GetTime().SetTimeScale(0);
    Frames(3, 0.25f);

    EXPECT_THAT(reports, ElementsAre(FloatEq(0), FloatEq(0), FloatEq(0), FloatEq(0)));
    EXPECT_EQ(completions, 0);
    EXPECT_THAT(unscaled, ElementsAre(FloatEq(0), FloatEq(0.5f), FloatEq(1)));
}

TEST_F(FastTweenTest, APulseGoesOutAndBackInItsShares) {
    Run(FastTween::Pulsate(0, 1, 1, Record()));
    Frames(4, 0.25f);
    // The top value appears twice because the way back starts in the same frame in which the way
    // out ends, and it reports its own start. Four frames therefore give six reports.
    EXPECT_THAT(reports, ElementsAre(FloatEq(0), FloatEq(0.5f), FloatEq(1), FloatEq(1), FloatEq(0.5f), FloatEq(0)));

    reports.clear();
    // The last argument is the share of the time spent going out. With 0.25 the top is reached in
    // one frame, and the way back takes the other three, falling by a third in each.
    Run(FastTween::Pulsate(0, 1, 1, Record(), EaseType::linear, 0.25f));
    Frames(4, 0.25f);
    EXPECT_THAT(reports,
                ElementsAre(FloatEq(0), FloatEq(1), FloatEq(1), FloatEq(2.0f / 3), FloatEq(1.0f / 3), FloatEq(0)));
}

TEST_F(FastTweenTest, APulseSeriesSharesItsTimeAmongThePulses) {
    // Three pulses in 0.75 s get 0.25 s each, which is two frames of 0.0625 s out and two back, so
    // the series ends on frame 12. The step is a power of two, so the sums carry no rounding error
    // and the exact count of 1.0 below is reliable.
    const RoutineId id = Run(FastTween::Pulsate(0, 1, 0.75f, 3, Record()));
    Frames(11, 0.0625f);
    EXPECT_TRUE(Running(id));
    Frames(1, 0.0625f);
    EXPECT_FALSE(Running(id));
    EXPECT_EQ(std::ranges::count(reports, 1.0f), 6);  // each pulse reaches the top once out and once back
    EXPECT_EQ(reports.back(), 0);

    // A series of no pulses ends at once.
    EXPECT_FALSE(Running(Run(FastTween::Pulsate(0, 1, 1, 0, Record()))));
}

// A coroutine that sets the flag after its wait. It keeps the pointer across frames, so the flag
// must outlive the routine.
Routine WaitThenMark(float seconds, bool* done) {
    co_yield FastTween::WaitForUnscaledSeconds(seconds);
    *done = true;
}

TEST_F(FastTweenTest, AnUnscaledWaitRunsOnWhileTimeStands) {
    bool done = false;
    App().GetTime().SetTimeScale(0);
    Run(WaitThenMark(0.5f, &done));
    Frames(1, 0.25f);
    EXPECT_FALSE(done);
    Frames(1, 0.25f);
    EXPECT_TRUE(done);

    bool atOnce = false;
    // A wait of zero seconds does not cost a frame: the flag is set by the time Run returns.
    Run(WaitThenMark(0, &atOnce));
    EXPECT_TRUE(atOnce);
}

TEST_F(FastTweenTest, AFadeWritesOnlyTheAlphaOfTheColourItFoundAtTheStart) {
    Swatch& image = Runner();
    image.SetColor({0.2f, 0.4f, 0.6f, 1});
    Run(FastTween::FadeUiImage(image, 1, 0, 0.5f, EaseType::linear, Complete()));
    Frames(1, 0.25f);
    // Red, green and blue keep the values set before the fade started, and alpha is halfway from 1
    // to 0.
    EXPECT_EQ(image.GetColor(), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    Frames(1, 0.25f);
    EXPECT_EQ(image.GetColor(), (Color{0.2f, 0.4f, 0.6f, 0}));
    EXPECT_EQ(completions, 1);

    image.SetColor(Color::Red);
    // A fade without duration neither writes the end alpha nor calls the completion, so the count
    // stays at 1 from the fade before.
    Run(FastTween::FadeUiImage(image, 1, 0, 0, EaseType::linear, Complete()));
    EXPECT_EQ(image.GetColor(), Color::Red);
    EXPECT_EQ(completions, 1);
}

TEST_F(FastTweenTest, StoppingATweenLeavesTheLastValueAndNoCompletion) {
    const RoutineId id = Run(FastTween::Tween(0.0f, 1.0f, 1, Record(), EaseType::linear, Complete()));
    Frames(2, 0.25f);
    // Stopping does not jump to the end: the value stays at 0.5 from the second frame.
    Runner().StopRoutine(id);
    Frames(4, 0.25f);
    EXPECT_THAT(reports, ElementsAre(FloatEq(0), FloatEq(0.25f), FloatEq(0.5f)));
    EXPECT_EQ(completions, 0);
}

TEST_F(FastTweenTest, AnObjectPulsationStartsAtUnitScaleAndEndsThere) {
    SceneObject& target = TestScene().CreateObject("Target");
    // A scale other than 1 shows that the pulsation sets unit scale itself as it starts, and that
    // it does not return to the scale it found.
    target.GetTransform().SetLocalScale(Vec3{2});
    std::vector<float> scales;
    Run(FastTweenUtil::PulsateObject(target.GetTransform()));
    EXPECT_EQ(target.GetTransform().LocalScale(), Vec3{1});

    // One pulse takes four frames of 0.05 s, rising from 1 through 1.6 to 2.2 and falling back the
    // same way. Eight frames show two pulses.
    for (int frame = 0; frame < 8; ++frame) {
        Frames(1, 0.05f);
        scales.push_back(target.GetTransform().LocalScale().x);
    }
    EXPECT_THAT(scales, ElementsAre(FloatEq(1.6f), FloatEq(2.2f), FloatEq(1.6f), FloatEq(1), FloatEq(1.6f),
                                    FloatEq(2.2f), FloatEq(1.6f), FloatEq(1)));

    SceneObject& still = TestScene().CreateObject("Still");
    still.GetTransform().SetLocalScale(Vec3{3});
    // With 0 as the second argument the object is left alone: even the reset to unit scale does
    // not happen.
    Run(FastTweenUtil::PulsateObject(still.GetTransform(), 0));
    EXPECT_EQ(still.GetTransform().LocalScale(), Vec3{3});
}

TEST_F(FastTweenTest, ATextPulsationFlashesItsColourAndEndsWhite) {
    Swatch& label = TestScene().CreateObject("Label").AddComponent<Swatch>();
    // Black is neither the flash colour nor the final one, so the white at the end must come from
    // the pulsation and not from the label's earlier colour.
    label.SetColor(Color::Black);
    const RoutineId id = Runner().StartRoutine(FastTweenUtil::PulsateText(label, Color::Red, 1, 0.2f, 2));
    Frames(1, 0.05f);
    // A quarter of the 0.2 s is half of the way out: the colour is midway between white and red,
    // and the scale midway between 1 and 2.
    EXPECT_EQ(label.GetColor(), (Color{1, 0.5f, 0.5f, 1}));
    EXPECT_EQ(label.GetTransform().LocalScale(), Vec3{1.5f});
    Frames(1, 0.05f);
    EXPECT_EQ(label.GetColor(), Color::Red);
    Frames(2, 0.05f);
    EXPECT_FALSE(Running(id));
    EXPECT_EQ(label.GetColor(), Color::White);
    EXPECT_EQ(label.GetTransform().LocalScale(), Vec3{1});
}

TEST_F(FastTweenTest, APulsationStallsWhileTimeStands) {
    SceneObject& target = TestScene().CreateObject("Target");
    App().GetTime().SetTimeScale(0);
    const RoutineId id = Run(FastTweenUtil::PulsateObject(target.GetTransform()));
    // Far more frames than the eight that two pulses take at normal speed, yet the routine still
    // runs and the scale is still 1.
    Frames(20, 0.05f);
    EXPECT_TRUE(Running(id));
    EXPECT_EQ(target.GetTransform().LocalScale(), Vec3{1});
}

}  // namespace
}  // namespace rotfang
