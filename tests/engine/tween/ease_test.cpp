/*
 * Compares the engine's easing curves with independently written formulas, first by calling ease()
 * directly and then through a running tween. One table pairs each Ease value with its formula, and
 * the three tests loop over it, so a new row is covered by them all. The direct tests pin the
 * ends, points between and out-of-range input; the last test steps real frames and reads the
 * object's position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/tween/ease.hpp"
#include "tween_fixture.hpp"

namespace rf::test {
namespace {

// The textbook closed forms, written out independently of the library behind ease().
double outBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        // Shifts t to the middle of this arc, where the curve is lowest: t = 0.5 becomes about
        // -0.0455, which gives 0.015625 + 0.75 = 0.765625.
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

struct Curve {
    const char* name;
    Ease ease;
    std::function<double(double)> formula;
};

const Curve kCurves[] = {
    {"default is out-quad", Ease::Default, [](double t) { return 1 - (1 - t) * (1 - t); }},
    {"linear", Ease::Linear, [](double t) { return t; }},
    {"in-quad", Ease::InQuad, [](double t) { return t * t; }},
    {"out-quad", Ease::OutQuad, [](double t) { return 1 - (1 - t) * (1 - t); }},
    {"in-out-quad", Ease::InOutQuad,
     [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
    {"in-cubic", Ease::InCubic, [](double t) { return t * t * t; }},
    {"out-cubic", Ease::OutCubic, [](double t) { return 1 - std::pow(1 - t, 3); }},
    {"in-out-cubic", Ease::InOutCubic,
     [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
    {"out-quint", Ease::OutQuint, [](double t) { return 1 - std::pow(1 - t, 5); }},
    {"in-out-sine", Ease::InOutSine, [](double t) { return -(std::cos(std::numbers::pi * t) - 1) / 2; }},
    {"out-bounce", Ease::OutBounce, outBounce},
    {"out-back", Ease::OutBack,
     [](double t) {
         // Sets how far the curve overshoots: at t = 0.5 the formula already gives about 1.088, so
         // results above 1 are expected here.
         constexpr double c1 = 1.70158;
         return 1 + (c1 + 1) * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
     }},
};

TEST(TweenEase, EveryCurveIsExactAtItsEndsAndFollowsItsFormulaBetween) {
    // 0.2 .. 0.95 reach both halves of the in-out curves and all four arcs of out-bounce.
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ease(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(ease(c.ease, 1.0f), 1.0f);
        for (const float t : {0.2f, 0.5f, 0.8f, 0.95f}) {
            EXPECT_NEAR(ease(c.ease, t), c.formula(t), 1e-5) << "at t = " << t;
        }
    }
}

TEST(TweenEase, ProgressOutsideTheTweenIsClamped) {
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ease(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(ease(c.ease, 1.5f), 1.0f);
        // NaN compares false with everything, so a clamp has to send it to the start deliberately.
        EXPECT_EQ(ease(c.ease, std::nanf("")), 0.0f);
    }
}

using TweenEaseInFrames = TweenTest;

TEST_F(TweenEaseInFrames, ATweenFollowsItsCurveFromStartToExactEnd) {
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        SceneObject& o = make(c.name);
        o.transform().setPosition({0, 0, 0});
        tweens.moveAxis(o, Axis::X, 1.0f, 1.0f).ease(c.ease);
        EXPECT_EQ(o.transform().position().x, 0.0f);
        frames(18);  // 0.3 s
        EXPECT_NEAR(o.transform().position().x, c.formula(0.3), 1e-4);
        // Frames 18 + 42 make the full second; the end must be exactly 1, without rounding left
        // over from the summed frame times.
        frames(42);
        EXPECT_EQ(o.transform().position().x, 1.0f);
        EXPECT_FALSE(tweens.isTweening(o));
    }
}

}  // namespace
}  // namespace rf::test
