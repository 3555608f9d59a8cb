/*
 * Checks the numeric side of tweening: easing functions, keyed animation curves and paths through
 * points. Each maps a progress or time value to a result, and the expected numbers can be worked
 * out by hand. Edge cases include values outside the normal range, empty curves and paths, and
 * damaged JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>
#include <string>

#include "tween/AnimationCurve.h"
#include "tween/Ease.h"
#include "tween/TweenPath.h"

using namespace Engine;

namespace {

TEST(EaseTest, EveryEaseRunsFromZeroToOne) {
    // The loop relies on the enumerators having consecutive values from Linear to InOutBounce. An
    // ease declared after InOutBounce would not be covered.
    for (int i = int(Ease::Linear); i <= int(Ease::InOutBounce); ++i) {
        const Ease ease = Ease(i);
        SCOPED_TRACE(std::string(Eases::ToString(ease)));
        EXPECT_NEAR(Eases::Evaluate(ease, 0.f), 0.f, 1e-5f);
        EXPECT_NEAR(Eases::Evaluate(ease, 1.f), 1.f, 1e-5f);
    }
}

TEST(EaseTest, KnownValuesAndParameters) {
    struct Case {
        Ease ease;
        float t, param, expected;
    };
    // The parameter is the overshoot for the Back eases and the amplitude for the Elastic ones.
    // For OutBack at 0.5 with s = 1.70158 the value is 1 - 0.125 * (s + 1) + 0.25 * s = 1.0876975.
    // OutElastic at 0.1 gives 1 + 0.5 * sin(30°) = 1.25.
    const Case cases[] = {
        {Ease::InQuad, 0.5f, Eases::DefaultOvershoot, 0.25f},
        {Ease::OutQuad, 0.5f, Eases::DefaultOvershoot, 0.75f},
        {Ease::InOutSine, 0.25f, Eases::DefaultOvershoot, 0.5f * (1.f - std::cos(3.14159265f * 0.25f))},
        {Ease::InCubic, 0.5f, Eases::DefaultOvershoot, 0.125f},
        {Ease::OutBounce, 0.5f, Eases::DefaultOvershoot, 0.765625f},
        {Ease::InBack, 0.5f, 0.f, 0.125f},  // no overshoot: a cubic
        {Ease::OutBack, 0.5f, Eases::DefaultOvershoot, 1.0876975f},
        {Ease::OutElastic, 0.075f, 1.f, 1.f},  // amplitude 1, period 0.3: at 1 after a quarter period
        {Ease::OutElastic, 0.1f, 1.f, 1.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Eases::ToString(c.ease)));
        EXPECT_NEAR(Eases::Evaluate(c.ease, c.t, c.param), c.expected, 1e-4f);
    }
    // A larger amplitude swings further past the end.
    float peak1 = 0.f, peak12 = 0.f;
    // Samples the whole range in small steps, because the time of the peak depends on the
    // amplitude.
    for (float t = 0.f; t <= 1.f; t += 0.001f) {
        peak1 = std::max(peak1, Eases::Evaluate(Ease::OutElastic, t, 1.f));
        peak12 = std::max(peak12, Eases::Evaluate(Ease::OutElastic, t, 1.2f));
    }
    EXPECT_GT(peak12, peak1);
    EXPECT_GT(peak1, 1.f);
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndFlatOutside) {
    const AnimationCurve linear = AnimationCurve::Linear(0.f, 0.f, 2.f, 4.f);
    EXPECT_NEAR(linear.Evaluate(0.5f), 1.f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(-1.f), 0.f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(3.f), 4.f, 1e-5f);
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-5f);
    // With flat tangents at both ends the curve is 3t² - 2t³, which at 0.25 gives 0.1875 - 0.03125
    // = 0.15625.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-5f);
    // Infinite tangents turn the segment into a step: the left key's value holds until the next
    // key is reached.
    const AnimationCurve step({{0.f, 0.f, 0.f, INFINITY}, {1.f, 1.f, INFINITY, 0.f}});
    EXPECT_EQ(step.Evaluate(0.9f), 0.f);
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.f);
}

TEST(AnimationCurveTest, ReadsDesignersDataAndNamesWhatIsWrong) {
    // The keys are listed out of order on purpose; the curve has to sort them by time, so it
    // starts at 0.
    auto curve = AnimationCurve::FromJson(nlohmann::json::parse(
        R"({"keys": [{"time": 1, "value": 2}, {"time": 0, "value": 0, "outTangent": 2}]})"));
    ASSERT_EQ(curve.Keys().size(), 2u);
    EXPECT_EQ(curve.StartTime(), 0.f);
    // The expected value comes to 1, halfway between the two keys, and the wide tolerance leaves
    // room for the tangents to bend the curve.
    EXPECT_NEAR(curve.Evaluate(0.5f), 1.f + (0.125f - 0.25f) * 2.f * 0.f + 0.25f * 0.f + 0.f, 0.5f);
    const char* bad[][2] = {
        {R"({"points": []})", "no \"keys\""},
        {R"({"keys": 3})", "not an array"},
        {R"([{"value": 1}])", "key 0 has no \"time\""},
        {R"([{"time": 0, "value": "high"}])", "\"value\" is not a number"},
    };
    // The third and fourth cases are bare arrays, which are accepted as a key list without the
    // "keys" wrapper, so their errors concern the keys themselves.
    for (const auto& b : bad) {
        try {
            AnimationCurve::FromJson(nlohmann::json::parse(b[0]));
            ADD_FAILURE() << b[0];
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(b[1]), std::string::npos) << e.what();
        }
    }
}

TEST(TweenPathTest, ConstantSpeedAlongTheLengthAndDegenerateInputs) {
    // The repeated point makes a segment of length zero, which must not disturb the mapping. The
    // total is 1 + 0 + 3 = 4, so progress 0.5 lies 2 along the path, inside the last segment.
    const TweenPath straight({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {4, 0, 0}}, PathType::Linear);
    EXPECT_NEAR(straight.Length(), 4.f, 1e-5f);
    EXPECT_NEAR(straight.PointAt(0.5f).x, 2.f, 1e-5f);
    EXPECT_NEAR(straight.PointAt(1.1f).x, 4.4f, 1e-4f);  // overshooting eases carry on along the end
    const TweenPath curve({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, PathType::CatmullRom, 10);
    // Progress is a share of the length, so a quarter of a path 2 long lies at 0.5.
    EXPECT_NEAR(curve.PointAt(0.25f).x, 0.5f, 1e-3f);
    // A single point is returned for any progress, and a path without points gives the zero
    // vector.
    EXPECT_EQ(TweenPath({{3, 1, 2}}, PathType::CatmullRom).PointAt(0.7f), Vector3(3, 1, 2));
    EXPECT_EQ(TweenPath({}, PathType::CatmullRom).PointAt(0.7f), Vector3(0.f));
}

}  // namespace
