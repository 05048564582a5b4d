/*
 * Checks the easing curves as plain functions of start, end and elapsed share, without a clock or
 * scene. Curves are looked up by number through Curve(), so one loop can cover them all and
 * numbers without a curve can be tried too. The ends, two inner points, the overshoot and the
 * behaviour past the end are checked in turn. The angle blend and the punch, which are called
 * directly, follow.
 */
#include "toolkit/tweens/tween_eases.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace rotfang {
namespace {

// Neither end is 0 and the distance is 3, not 1, so a curve that forgets to add the start or to
// scale by the distance gives a wrong result.
constexpr float Start = 2;
constexpr float End = 5;

TweenEases::EasingFunction Curve(int member) {
    return TweenEases::GetEasingFunction(static_cast<EaseType>(member));
}

TEST(TweenEasesTest, EveryMemberButPunchHasACurve) {
    for (int member = 0; member <= 31; ++member) {
        EXPECT_NE(Curve(member), nullptr) << member;
    }
    // Numbers outside 0 to 31 give a null pointer, negative ones included, so a caller has to
    // check before calling the result.
    EXPECT_EQ(Curve(32), nullptr);
    EXPECT_EQ(Curve(33), nullptr);
    EXPECT_EQ(Curve(-1), nullptr);
    EXPECT_EQ(Curve(21), &TweenEases::linear);
}

TEST(TweenEasesTest, CurvesStartAndEndOnTheirValuesButTheExponentialOnesMissByAFraction) {
    constexpr float c = End - Start;
    for (int member = 0; member <= 31; ++member) {
        SCOPED_TRACE(fmt::format("member {}", member));
        float atStart = Start;
        float atEnd = End;
        if (member == static_cast<int>(EaseType::easeInExpo)) {
            // An exponential ease-in follows 2^(10 * (t - 1)), which at t = 0 is 1/1024 and not 0.
            // With a distance of 3 the curve starts at about 2.0029. The in-out form misses by
            // half as much at both ends. The tolerance of 1e-5 is far smaller than these gaps, so
            // a curve that hit its ends exactly would fail here.
            atStart = Start + c / 1024;
        } else if (member == static_cast<int>(EaseType::easeOutExpo)) {
            atEnd = End - c / 1024;
        } else if (member == static_cast<int>(EaseType::easeInOutExpo)) {
            atStart = Start + c / 2048;
            atEnd = End - c / 2048;
        }
        EXPECT_NEAR(Curve(member)(Start, End, 0), atStart, 1e-5f);
        EXPECT_NEAR(Curve(member)(Start, End, 1), atEnd, 1e-5f);
    }
}

TEST(TweenEasesTest, CurvesFollowTheirShapesBetweenTheEnds) {
    struct Case {
        int member;
        float at03;
        float at07;
    };
    // From 2 to 5, computed apart from this code.
    for (const Case& c : {
             // Row 0 is the quadratic ease-in: 2 + 3 * 0.09 = 2.27 and 2 + 3 * 0.49 = 3.47. The
             // two points lie on either side of the middle, so both halves of an in-out curve are
             // reached. They also mirror each other: row 1, the matching ease-out, gives 7 minus
             // row 0's value at the other point.
             Case{0, 2.270000f, 3.470000f},  Case{1, 3.530000f, 4.730000f},  Case{2, 2.540000f, 4.460000f},
             Case{3, 2.081000f, 3.029000f},  Case{4, 3.971000f, 4.919000f},  Case{5, 2.324000f, 4.676000f},
             Case{6, 2.024300f, 2.720300f},  Case{7, 4.279700f, 4.975700f},  Case{8, 2.194400f, 4.805600f},
             Case{9, 2.007290f, 2.504210f},  Case{10, 4.495790f, 4.992710f}, Case{11, 2.116640f, 4.883360f},
             Case{12, 2.326980f, 3.638029f}, Case{13, 3.361971f, 4.673020f}, Case{14, 2.618322f, 4.381678f},
             Case{15, 2.023438f, 2.375000f}, Case{16, 4.625000f, 4.976562f}, Case{17, 2.093750f, 4.906250f},
             Case{18, 2.138182f, 2.857571f}, Case{19, 4.142429f, 4.861818f}, Case{20, 2.300000f, 4.700000f},
             Case{21, 2.900000f, 4.100000f}, Case{22, 4.284260f, 5.066240f}, Case{23, 2.208125f, 2.958125f},
             Case{24, 4.041875f, 4.791875f}, Case{25, 2.135000f, 4.865000f}, Case{26, 1.759401f, 2.278603f},
             Case{27, 4.721397f, 5.240599f}, Case{28, 1.763500f, 5.236500f}, Case{29, 1.988281f, 2.375000f},
             Case{30, 4.625000f, 5.011719f}, Case{31, 1.953125f, 5.046875f},
         }) {
        SCOPED_TRACE(fmt::format("member {}", c.member));
        EXPECT_NEAR(Curve(c.member)(Start, End, 0.3f), c.at03, 1e-4f);
        EXPECT_NEAR(Curve(c.member)(Start, End, 0.7f), c.at07, 1e-4f);
    }
}

TEST(TweenEasesTest, BackCurvesOvershootAndOnlyLinearAndSpringClamp) {
    float highest = 0;
    float lowest = 1;
    for (int step = 0; step <= 100; ++step) {
        const float t = static_cast<float>(step) / 100;
        highest = std::max(highest, TweenEases::easeOutBack(0, 1, t));
        lowest = std::min(lowest, TweenEases::easeInBack(0, 1, t));
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_LT(lowest, -0.05f);

    // Past the end, linear and spring stay at 5, while the quadratic curve runs on to 2 + 2.25 * 3
    // = 8.75. Code that uses the other curves has to limit the share itself.
    EXPECT_FLOAT_EQ(TweenEases::linear(Start, End, 1.5f), End);
    EXPECT_FLOAT_EQ(TweenEases::spring(Start, End, 1.5f), End);
    EXPECT_FLOAT_EQ(TweenEases::easeInQuad(Start, End, 1.5f), Start + 2.25f * (End - Start));
}

TEST(TweenEasesTest, ClerpCrossesTheSeamTheShortWay) {
    // From 350 to 10 the short way is 20 degrees forward, so halfway is 360. The result is not
    // wrapped back to 0. In the other direction a quarter of -20 takes 10 to 5.
    EXPECT_FLOAT_EQ(TweenEases::clerp(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(TweenEases::clerp(350, 10, 0.25f), 355);
    EXPECT_FLOAT_EQ(TweenEases::clerp(10, 350, 0.25f), 5);
    EXPECT_FLOAT_EQ(TweenEases::clerp(10, 90, 0.5f), 50);
}

TEST(TweenEasesTest, PunchIsStillAtItsEnds) {
    EXPECT_EQ(TweenEases::punch(2, 0), 0);
    // The damped wave itself would still be about 0.0017 at 1, so the exact 0 can't come from the
    // formula alone.
    EXPECT_EQ(TweenEases::punch(2, 1), 0);
    // At 0.1 the damping is 2^-1, which cancels the amplitude of 2 and leaves the sine of a third
    // of a turn, about 0.866.
    EXPECT_NEAR(TweenEases::punch(2, 0.1f), std::exp2(-1.0f) * 2 * std::sin(0.1f * 2 * 3.14159265f / 0.3f), 1e-5f);
}

}  // namespace
}  // namespace rotfang
