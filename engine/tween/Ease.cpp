/*
 * Computes easing curves and gives each its text name. Evaluate picks a formula by ease and works
 * on its own copies of t, a and period; two helpers cover the bounce shape and the elastic phase.
 * Nothing is stored, so calls don't depend on one another. Progress is not clamped up front: the
 * power and sine formulas take values outside 0 to 1 as they are.
 */
#include "tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine::Eases {
namespace {

constexpr float Pi = 3.14159265358979323846f;
constexpr float HalfPi = Pi * 0.5f;
constexpr float TwoPi = Pi * 2.f;

// Indexed by the enum's numeric value, so entries must keep the order of Ease; a new ease needs
// its name at the same position.
constexpr std::array<std::string_view, 32> Names = {
    "Unset",     "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",
    "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart",
    "InQuint",   "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",
    "OutCirc",   "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",
    "InOutBack", "InBounce",  "OutBounce",  "InOutBounce",
};

// Four pieces of one parabola that meet at 1; the added constants are the low points between
// bounces. At t = 1 the last piece gives 7.5625 * 0.13636 * 0.13636, about 0.015625, and adding
// 0.984375 makes 1.
float OutBounce(float t) {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Amplitude below 1 is raised to 1, as the classic elastic equations do.
void ElasticShape(float& amplitude, float period, float& s) {
    if (amplitude < 1.f) {
        amplitude = 1.f;
        s = period / 4.f;
    } else {
        // s shifts the sine so that the curve starts at 0: for OutElastic near t = 0 the sine is
        // -1 / amplitude, and amplitude times that plus 1 is 0. asin needs an argument of at most
        // 1, which the branch above ensures.
        s = period / TwoPi * std::asin(1.f / amplitude);
    }
}

}  // namespace

float Evaluate(Ease ease, float t, float a, float period) {
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * HalfPi);
        case Ease::OutSine:
            return std::sin(t * HalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(Pi * t) - 1.f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.f);
        case Ease::InOutQuad:
            // Doubling t lets each half run its own 0 to 1. t = 0.75 becomes 1.5, then 0.5, and
            // gives 0.875.
            t *= 2.f;
            if (t < 1.f) return 0.5f * t * t;
            t -= 1.f;
            return -0.5f * (t * (t - 2.f) - 1.f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1.f;
            return t * t * t + 1.f;
        case Ease::InOutCubic:
            t *= 2.f;
            if (t < 1.f) return 0.5f * t * t * t;
            t -= 2.f;
            return 0.5f * (t * t * t + 2.f);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1.f;
            return -(t * t * t * t - 1.f);
        case Ease::InOutQuart:
            t *= 2.f;
            if (t < 1.f) return 0.5f * t * t * t * t;
            t -= 2.f;
            return -0.5f * (t * t * t * t - 2.f);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1.f;
            return t * t * t * t * t + 1.f;
        case Ease::InOutQuint:
            t *= 2.f;
            if (t < 1.f) return 0.5f * t * t * t * t * t;
            t -= 2.f;
            return 0.5f * (t * t * t * t * t + 2.f);
        case Ease::InExpo:
            // The power is about 0.001 at t = 0, not 0, so the start is set exactly.
            return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
        case Ease::OutExpo:
            return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            if (t <= 0.f) return 0.f;
            if (t >= 1.f) return 1.f;
            t *= 2.f;
            if (t < 1.f) return 0.5f * std::pow(2.f, 10.f * (t - 1.f));
            return 0.5f * (2.f - std::pow(2.f, -10.f * (t - 1.f)));
        case Ease::InCirc:
            // Rounding or a t beyond 1 could make the root's argument negative and yield NaN; max
            // prevents that.
            return -(std::sqrt(std::max(0.f, 1.f - t * t)) - 1.f);
        case Ease::OutCirc:
            t -= 1.f;
            return std::sqrt(std::max(0.f, 1.f - t * t));
        case Ease::InOutCirc:
            t *= 2.f;
            if (t < 1.f) return -0.5f * (std::sqrt(std::max(0.f, 1.f - t * t)) - 1.f);
            t -= 2.f;
            return 0.5f * (std::sqrt(std::max(0.f, 1.f - t * t)) + 1.f);
        case Ease::InElastic: {
            if (t <= 0.f) return 0.f;
            if (t >= 1.f) return 1.f;
            // Must come before ElasticShape, which derives s from period, and before the division
            // by it.
            if (period == 0.f) period = 0.3f;
            float s;
            ElasticShape(a, period, s);
            t -= 1.f;
            return -(a * std::pow(2.f, 10.f * t) * std::sin((t - s) * TwoPi / period));
        }
        case Ease::OutElastic: {
            if (t <= 0.f) return 0.f;
            if (t >= 1.f) return 1.f;
            if (period == 0.f) period = 0.3f;
            float s;
            ElasticShape(a, period, s);
            return a * std::pow(2.f, -10.f * t) * std::sin((t - s) * TwoPi / period) + 1.f;
        }
        case Ease::InOutElastic: {
            if (t <= 0.f) return 0.f;
            if (t >= 1.f) return 1.f;
            if (period == 0.f) period = 0.3f * 1.5f;
            float s;
            ElasticShape(a, period, s);
            t = t * 2.f - 1.f;
            if (t < 0.f) return -0.5f * (a * std::pow(2.f, 10.f * t) * std::sin((t - s) * TwoPi / period));
            return a * std::pow(2.f, -10.f * t) * std::sin((t - s) * TwoPi / period) * 0.5f + 1.f;
        }
        case Ease::InBack:
            // With a = 1.70158, t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088: the curve
            // first backs away from the target.
            return t * t * ((a + 1.f) * t - a);
        case Ease::OutBack:
            t -= 1.f;
            return t * t * ((a + 1.f) * t + a) + 1.f;
        case Ease::InOutBack: {
            // Each half is scaled by 0.5, so a larger factor is used: 1.70158 becomes about 2.595
            // and the overshoot stays near 0.1.
            const float s = a * 1.525f;
            t *= 2.f;
            if (t < 1.f) return 0.5f * (t * t * ((s + 1.f) * t - s));
            t -= 2.f;
            return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
        }
        case Ease::InBounce:
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return (1.f - OutBounce(1.f - t * 2.f)) * 0.5f;
            return OutBounce(t * 2.f - 1.f) * 0.5f + 0.5f;
    }
    // Reached only by a value cast from outside the enum's names; it acts as linear.
    return t;
}

std::string_view ToString(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    // A negative value turns into a huge index and also ends up as Unknown.
    return i < Names.size() ? Names[i] : std::string_view("Unknown");
}

}  // namespace Engine::Eases
