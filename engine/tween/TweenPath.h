#pragma once

#include <vector>

#include "core/Math.h"

namespace Engine {

enum class PathType { Linear, CatmullRom };
// How a path move orients its target. The game moves without turning (Full3D); orientation along
// the path is not offered.
enum class PathMode { Full3D };

// A path through points, walked at constant speed: PointAt(0.5) is halfway along its length.
// Catmull-Rom goes through every point, with mirrored end tangents; `resolution` is the number of
// samples per segment for the length table. Repeated consecutive points are merged.
class TweenPath {
public:
    TweenPath() = default;
    TweenPath(std::vector<Vector3> points, PathType type, int resolution = 10);

    Vector3 PointAt(float fraction) const;
    float Length() const { return _cumulative.empty() ? 0.f : _cumulative.back(); }
    const std::vector<Vector3>& Points() const { return _points; }

private:
    Vector3 Evaluate(std::size_t segment, float t) const;

    std::vector<Vector3> _points;
    PathType _type = PathType::CatmullRom;
    int _samples = 10;
    std::vector<float> _cumulative;  // length at each sample, _samples per segment, from 0
};

}  // namespace Engine
