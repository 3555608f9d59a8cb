/*
 * Builds keyed curves from key lists, simple shapes or JSON and samples them. The constructor
 * sorts the keys by time, and Evaluate counts on that order for its end checks and its binary
 * search. Every factory goes through that constructor.
 */
#include "tween/AnimationCurve.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : _keys(std::move(keys)) {
    // Stable, so two keys at one time keep their given order and form a jump: the curve heads for
    // the first before that time and leaves from the second after it.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero; the slope is then 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return AnimationCurve({{t0, v0, 0.f, slope}, {t1, v1, slope, 0.f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& data) {
    const nlohmann::json* keys = &data;
    if (data.is_object()) {
        auto it = data.find("keys");
        if (it == data.end()) throw std::invalid_argument("animation curve: no \"keys\" array");
        keys = &*it;
    }
    if (!keys->is_array()) throw std::invalid_argument("animation curve: \"keys\" is not an array");
    std::vector<Key> out;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const auto& k = (*keys)[i];
        if (!k.is_object())
            throw std::invalid_argument("animation curve: key " + std::to_string(i) + " is not an object");
        auto number = [&](const char* field, bool required) {
            auto it = k.find(field);
            if (it == k.end()) {
                if (required)
                    throw std::invalid_argument("animation curve: key " + std::to_string(i) + " has no \"" +
                                                field + "\"");
                return 0.f;
            }
            if (!it->is_number())
                throw std::invalid_argument("animation curve: key " + std::to_string(i) + " field \"" +
                                            field + "\" is not a number");
            return it->get<float>();
        };
        out.push_back({number("time", true), number("value", true), number("inTangent", false),
                       number("outTangent", false)});
    }
    return AnimationCurve(std::move(out));
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.f;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // Finds the first key later than time; the check against the front key ensures that it has a
    // predecessor.
    auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float dt = b.time - a.time;
    if (dt <= 0.f) return b.value;
    // Tangents are per unit of time while s runs from 0 to 1, so they are scaled by dt. Linear(0,
    // 0, 2, 10) at time 1 has slope 5, m0 = m1 = 10 and s = 0.5, which gives 5.
    const float m0 = a.outTangent * dt;
    const float m1 = b.inTangent * dt;
    // An infinite tangent would turn the sum into infinity or NaN, so a's value holds until b's
    // time is reached.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    return (2.f * s3 - 3.f * s2 + 1.f) * a.value + (s3 - 2.f * s2 + s) * m0 +
           (-2.f * s3 + 3.f * s2) * b.value + (s3 - s2) * m1;
}

}  // namespace Engine
