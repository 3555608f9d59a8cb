#pragma once

#include "physics/Collider.h"

namespace Engine {

// Scaled by the largest axis of the world scale, so it stays a sphere.
class SphereCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float value);
    float Volume() const override;

protected:
    Vector3 ClosestPointInShape(const Vector3& point, const Vector3& scale) const override;
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

private:
    float ScaledRadius(const Vector3& scale) const;
    float _radius = 0.5f;
};

}  // namespace Engine
