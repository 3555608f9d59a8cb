#pragma once

#include <utility>

#include "core/Math.h"

namespace Engine::TweenDetail {

// What a tweener drives. Startup captures the start value (the first time the tween runs, so
// chained tweens start where the previous one left off); Apply writes the value for an eased
// progress, plus whole changes for incremental loops.
class Plugin {
public:
    virtual ~Plugin() = default;
    virtual void Startup(bool relative) = 0;
    virtual void Apply(float eased, int extraLoops) = 0;
};

inline float Combine(float start, float change, float k) {
    return start + change * k;
}
inline Vector2 Combine(const Vector2& start, const Vector2& change, float k) {
    return start + change * k;
}
inline Vector3 Combine(const Vector3& start, const Vector3& change, float k) {
    return start + change * k;
}
inline Vector4 Combine(const Vector4& start, const Vector4& change, float k) {
    return start + change * k;
}
inline Color Combine(const Color& s, const Color& c, float k) {
    return {s.r + c.r * k, s.g + c.g * k, s.b + c.b * k, s.a + c.a * k};
}
inline float Difference(float end, float start) {
    return end - start;
}
inline Vector2 Difference(const Vector2& end, const Vector2& start) {
    return end - start;
}
inline Vector3 Difference(const Vector3& end, const Vector3& start) {
    return end - start;
}
inline Vector4 Difference(const Vector4& end, const Vector4& start) {
    return end - start;
}
inline Color Difference(const Color& e, const Color& s) {
    return {e.r - s.r, e.g - s.g, e.b - s.b, e.a - s.a};
}

// A value from start (read through the getter, or given) to end, written through the setter.
template <class T, class Get, class Set>
class ValuePlugin final : public Plugin {
public:
    ValuePlugin(Get get, Set set, T end) : _get(std::move(get)), _set(std::move(set)), _end(end) {}
    ValuePlugin(Get get, Set set, T from, T end)
        : _get(std::move(get)), _set(std::move(set)), _end(end), _from(from), _hasFrom(true) {}

    void Startup(bool relative) override {
        _start = _hasFrom ? _from : _get();
        _change = relative ? _end : Difference(_end, _start);
    }
    void Apply(float eased, int extraLoops) override {
        _set(Combine(_start, _change, eased + float(extraLoops)));
    }

private:
    Get _get;
    Set _set;
    T _end;
    T _from{};
    bool _hasFrom = false;
    T _start{};
    T _change{};
};

}  // namespace Engine::TweenDetail
