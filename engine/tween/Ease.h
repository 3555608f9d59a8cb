#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

// The standard easing curves, by their usual names. Unset means "the library's default ease".
enum class Ease : std::int32_t {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Eases {

constexpr float DefaultOvershoot = 1.70158f;

// Eased progress of t in [0, 1]. Back eases take the overshoot, elastic eases the amplitude
// (below 1 it is 1) and the period as a fraction of the duration (0: 0.3, or 0.45 for InOut).
float Evaluate(Ease ease, float t, float overshootOrAmplitude = DefaultOvershoot, float period = 0.f);

// The ease's own name ("OutBack"); designers' data names eases by it (see TweenFields).
std::string_view ToString(Ease ease);

}  // namespace Eases
}  // namespace Engine
