/*
 * Turns a list of points into a curve that can be sampled by distance. The constructor drops
 * repeats and walks the curve once through Evaluate, storing the running length at each sample.
 * PointAt searches that table to turn a fraction of the length into a segment and a local
 * parameter, then calls Evaluate again.
 */
#include "tween/TweenPath.h"

#include <algorithm>

namespace Engine {

TweenPath::TweenPath(std::vector<Vector3> points, PathType type, int resolution)
    : _type(type), _samples(type == PathType::Linear ? 1 : std::max(1, resolution)) {
    // Compares with the last kept point, so a run of tiny steps collapses until one lands far
    // enough away.
    for (const auto& p : points)
        if (_points.empty() || glm::distance(_points.back(), p) > 1e-6f) _points.push_back(p);
    // The table stays empty here, so Length() is 0 and PointAt returns before Evaluate, which
    // needs two points.
    if (_points.size() < 2) return;
    const std::size_t segments = _points.size() - 1;
    _cumulative.reserve(segments * std::size_t(_samples) + 1);
    _cumulative.push_back(0.f);
    Vector3 previous = _points.front();
    for (std::size_t s = 0; s < segments; ++s) {
        for (int i = 1; i <= _samples; ++i) {
            const Vector3 p = Evaluate(s, float(i) / float(_samples));
            _cumulative.push_back(_cumulative.back() + glm::distance(previous, p));
            previous = p;
        }
    }
}

Vector3 TweenPath::Evaluate(std::size_t segment, float t) const {
    const Vector3& p1 = _points[segment];
    const Vector3& p2 = _points[segment + 1];
    if (_type == PathType::Linear) return p1 + (p2 - p1) * t;
    // A missing neighbour is mirrored through the end point, making the tangent there p2 - p1.
    const Vector3 p0 = segment > 0 ? _points[segment - 1] : p1 * 2.f - p2;
    const Vector3 p3 = segment + 2 < _points.size() ? _points[segment + 2] : p2 * 2.f - p1;
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.f * p1) + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

Vector3 TweenPath::PointAt(float fraction) const {
    if (_points.empty()) return Vector3(0.f);
    if (_points.size() == 1 || Length() <= 0.f) return _points.front();
    // Eases that overshoot carry the target past the ends along the end tangents.
    if (fraction <= 0.f || fraction >= 1.f) {
        const bool start = fraction <= 0.f;
        const Vector3 end = start ? _points.front() : _points.back();
        // The last sample step gives the direction; fraction 1.1 on a length of 10 lands 1 unit
        // past the end.
        const Vector3 inner = start ? Evaluate(0, 1.f / float(_samples))
                                    : Evaluate(_points.size() - 2, 1.f - 1.f / float(_samples));
        const Vector3 dir = end - inner;
        const float len = glm::length(dir);
        if (len <= 0.f) return end;
        const float beyond = (start ? -fraction : fraction - 1.f) * Length();
        return end + dir / len * beyond;
    }
    const float distance = fraction * Length();
    auto it = std::lower_bound(_cumulative.begin(), _cumulative.end(), distance);
    // Index starts at 1 because the entry before it is read too.
    std::size_t index = std::size_t(std::max<std::ptrdiff_t>(1, it - _cumulative.begin()));
    index = std::min(index, _cumulative.size() - 1);
    const float a = _cumulative[index - 1], b = _cumulative[index];
    const float local = b > a ? (distance - a) / (b - a) : 0.f;
    // With lengths 0, 1, 4 and one sample per segment, fraction 0.5 gives distance 2, sample 1.33,
    // so segment 1 at t 0.33.
    const float sample = float(index - 1) + local;  // in sample units from the path start
    // A sample at the very end would index one segment too far; the cap yields the last segment
    // with t 1.
    const std::size_t segment = std::min(std::size_t(sample / float(_samples)), _points.size() - 2);
    const float t = (sample - float(segment * std::size_t(_samples))) / float(_samples);
    return Evaluate(segment, std::clamp(t, 0.f, 1.f));
}

}  // namespace Engine
