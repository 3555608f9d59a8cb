#pragma once

#include "physics/Collider.h"

namespace Engine {

// A capsule along a local axis (Direction 0 = x, 1 = y, 2 = z). Height is the full length including
// both caps; a height below twice the radius leaves a sphere. The axis scale stretches the height,
// the larger of the other two scales the radius.
class CapsuleCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float value);
    float Height() const { return _height; }
    void SetHeight(float value);
    int Direction() const { return _direction; }
    // Values outside 0..2 are a programming error (std::out_of_range).
    void SetDirection(int axis);
    float Volume() const override;

protected:
    Vector3 ClosestPointInShape(const Vector3& point, const Vector3& scale) const override;
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

private:
    void Scaled(const Vector3& scale, float& radius, float& halfSegment) const;
    float _radius = 0.5f;
    float _height = 2.f;
    int _direction = 1;
};

}  // namespace Engine
