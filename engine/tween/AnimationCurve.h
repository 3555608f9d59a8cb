#pragma once

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace Engine {

// A designers' curve: keys with in and out tangents (slopes), cubic Hermite between keys,
// held flat before the first key and after the last. An infinite tangent makes a step.
class AnimationCurve {
public:
    struct Key {
        float time = 0.f;
        float value = 0.f;
        float inTangent = 0.f;
        float outTangent = 0.f;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...]} or the bare array.
    // Throws std::invalid_argument naming what is wrong.
    static AnimationCurve FromJson(const nlohmann::json& data);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }
    float StartTime() const { return _keys.empty() ? 0.f : _keys.front().time; }
    float EndTime() const { return _keys.empty() ? 0.f : _keys.back().time; }

private:
    std::vector<Key> _keys;
};

}  // namespace Engine
