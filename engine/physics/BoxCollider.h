#pragma once

#include "physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    // Full edge lengths in the object's local units.
    Vector3 Size() const { return _size; }
    void SetSize(const Vector3& value);
    float Volume() const override;

protected:
    Vector3 ClosestPointInShape(const Vector3& point, const Vector3& scale) const override;
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

private:
    Vector3 _size{1.f};
};

}  // namespace Engine
