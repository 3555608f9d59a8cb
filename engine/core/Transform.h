#pragma once

#include <string_view>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

namespace Engine {

enum class Space { World, Self };

// Position, rotation and scale of a GameObject, relative to its parent. World values are cached and
// recomputed lazily after a change anywhere above.
class Transform : public Component {
public:
    Transform() = default;

    Vector3 LocalPosition() const { return LocalTranslation(); }
    virtual void SetLocalPosition(const Vector3& value);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& value);
    Vector3 LocalEulerAngles() const { return Math::EulerAngles(_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Math::Euler(degrees)); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& value);

    Vector3 Position() const;
    void SetPosition(const Vector3& value);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& value);
    Vector3 EulerAngles() const { return Math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // World scale, exact without rotation or with uniform scale in the parents.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Math::Forward(); }
    Vector3 Up() const { return Rotation() * Math::Up(); }
    Vector3 Right() const { return Rotation() * Math::Right(); }

    const Matrix4& LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    // Direction: rotation only. Vector: rotation and scale.
    Vector3 TransformDirection(const Vector3& direction) const { return Rotation() * direction; }

    void Translate(const Vector3& offset, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Math::Up());

    Transform* Parent() const { return _parent; }
    // worldPositionStays keeps the world pose; otherwise the local values are kept as they are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;

    int ChildCount() const { return int(_children.size()); }
    Transform* GetChild(int index) const;
    void SetSiblingIndex(int index);

    // First descendant with this exact name, depth first: each child is compared before its own
    // children are searched, children in order. Not the transform itself.
    Transform* RecursiveFindChild(std::string_view name) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;

    // Grows at every change of the world pose of this transform (also through a parent).
    unsigned Version() const { return _version; }

protected:
    // Translation used for the local matrix (a RectTransform derives it from its anchors).
    virtual Vector3 LocalTranslation() const { return _localPosition; }
    void MarkDirty();
    void SetLocalPositionRaw(const Vector3& value) { _localPosition = value; }

private:
    friend class Scene;
    friend class GameObject;
    void UpdateWorld() const;

    Vector3 _localPosition{0.f};
    Quaternion _localRotation{1.f, 0.f, 0.f, 0.f};
    Vector3 _localScale{1.f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;

    mutable Matrix4 _world{1.f};
    mutable Quaternion _worldRotation{1.f, 0.f, 0.f, 0.f};
    mutable bool _dirty = true;
    unsigned _version = 0;
};

}  // namespace Engine
