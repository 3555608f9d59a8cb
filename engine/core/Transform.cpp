/*
 * Holds a node's local position, rotation and scale and derives its world matrix and rotation from
 * them on demand. Setters store local values and mark the subtree dirty; world getters then
 * recompute through the parents and cache the result. World setters convert into the parent's
 * space and end in the local setters. The rest edits and searches the hierarchy, whose links must
 * agree with the scene's root list.
 */
#include "core/Transform.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Scene.h"

namespace Engine {

namespace {
// A zero divisor gives back the dividend, which keeps the scale finite under a flattened parent: 6
// / 3 is 2, but 6 / 0 stays 6.
float SafeDivide(float a, float b) {
    return b == 0.f ? a : a / b;
}
}  // namespace

void Transform::MarkDirty() {
    // Counts even when the node is dirty already, so every change made here shows in the version.
    ++_version;
    // A clean transform always has clean parents, so a dirty one already has dirty descendants.
    if (_dirty) return;
    _dirty = true;
    for (Transform* child : _children) child->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!_dirty) return;
    // Read from the right: scale, rotate, then translate. With scale 2, no rotation and a
    // translation of (5, 0, 0), the point (1, 0, 0) ends at (7, 0, 0).
    Matrix4 local = glm::translate(Matrix4(1.f), LocalTranslation()) * glm::mat4_cast(_localRotation) *
                    glm::scale(Matrix4(1.f), _localScale);
    if (_parent) {
        // Parents become clean first, which upholds the rule MarkDirty relies on when it stops
        // early.
        _parent->UpdateWorld();
        _world = _parent->_world * local;
        // Kept apart from the matrix, whose axes also carry scale; normalizing stops rounding
        // errors from building up down the chain.
        _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
    } else {
        _world = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
}

void Transform::SetLocalPosition(const Vector3& value) {
    _localPosition = value;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    _localRotation = glm::normalize(value);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& value) {
    _localScale = value;
    MarkDirty();
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return Vector3(_world[3]);
}

void Transform::SetPosition(const Vector3& value) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(value) : value);
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

void Transform::SetRotation(const Quaternion& value) {
    // Takes the parent's turn out of the world rotation: under a parent turned 90 degrees, 120
    // degrees about the same axis become 30 locally.
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * value : value);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// A plain product per axis that ignores rotations between the levels: a parent's (2, 1, 1) and a
// local (3, 1, 1) give (6, 1, 1).
Vector3 Transform::LossyScale() const {
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

const Matrix4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return _world;
}

Matrix4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return Vector3(LocalToWorldMatrix() * Vector4(point, 1.f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(WorldToLocalMatrix() * Vector4(point, 1.f));
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        SetLocalRotation(_localRotation * Math::Euler(eulerDegrees));
    } else {
        SetRotation(Math::Euler(eulerDegrees) * Rotation());
    }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 direction = worldPoint - Position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::length(direction) < 1e-6f) return;
    direction = glm::normalize(direction);
    Vector3 up = worldUp;
    // Looking almost along the up vector, within about 0.8 degrees, leaves the sideways axis
    // undefined, so another up vector is used.
    if (std::abs(glm::dot(direction, glm::normalize(up))) > 0.9999f) up = Math::Forward();
    SetRotation(glm::quatLookAtLH(direction, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    GameObject& self = GetGameObject();
    // A loop in the parent links would keep walks such as Root() from ever ending.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Cannot make '" + parent->GetGameObject().Name() + "' the parent of '" + self.Name() +
                   "': it is the object itself or one of its children");
        return;
    }
    if (parent && &parent->GetScene() != &GetScene()) {
        Log::Error("Cannot parent '" + self.Name() + "' to an object of another scene");
        return;
    }
    Vector3 worldPosition{}, worldScale{};
    Quaternion worldRotation{};
    // The world pose must be read before the links change, as it depends on the old parent.
    if (worldPositionStays) {
        worldPosition = Position();
        worldRotation = Rotation();
        worldScale = LossyScale();
    }
    Transform* old = _parent;
    if (old) {
        std::erase(old->_children, this);
    }
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    GetScene().ReparentRoot(*this, old, parent);
    MarkDirty();
    if (worldPositionStays) {
        if (parent) {
            Vector3 parentScale = parent->LossyScale();
            // A world scale of 6 under a parent scale of 3 becomes a local 2. The field is written
            // directly because the node is already marked dirty.
            _localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                           SafeDivide(worldScale.z, parentScale.z)};
        } else {
            _localScale = worldScale;
        }
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    }
    // Comes last because it can run component callbacks, which should see the final links and
    // pose.
    GetScene().SetActiveInHierarchy(self, parent ? parent->GetGameObject().ActiveInHierarchy() : true);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(_children.size())) return nullptr;
    return _children[std::size_t(index)];
}

void Transform::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : GetScene()._roots;
    // The index counts without the node itself: in A, B, C, moving A to 1 gives B, A, C. Too large
    // an index means the end.
    std::erase(list, this);
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

// Searches depth first, so a match deep under the first child wins over the second child itself.
Transform* Transform::RecursiveFindChild(std::string_view name) const {
    for (Transform* child : _children) {
        if (child->GetGameObject().Name() == name) return child;
        if (Transform* found = child->RecursiveFindChild(name)) return found;
    }
    return nullptr;
}

// Follows one name per level, as in "Body/Arm". The first child with a matching name is taken,
// with no return to a later namesake if the rest of the path fails.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->_children)
            if (child->GetGameObject().Name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    // Still at the start only if the path was empty, which counts as not found.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

}  // namespace Engine
