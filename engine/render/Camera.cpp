/*
 * Converts between world space and screen pixels, and keeps the list of enabled cameras from which
 * Main() picks. Both conversions use the same view and projection matrices, so they undo each
 * other's mapping.
 */
#include "render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "core/GameObject.h"
#include "core/Transform.h"

namespace Engine {

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : s_active)
        if (c->GetGameObject().Tag() == "MainCamera") return c;
    // On equal depth the camera enabled earlier wins.
    for (Camera* c : s_active)
        if (!best || c->depth < best->depth) best = c;
    return best;
}

void Camera::SetPixelSize(Vector2 size) {
    // At least one pixel each way, so the divisions by size stay finite.
    _pixelSize = glm::max(size, Vector2(1.f));
    SetAspect(_pixelSize.x / _pixelSize.y);
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    Matrix4 world = glm::translate(Matrix4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
    // The flip comes after the inverse: a point 5 units ahead ends up at z = -5.
    return glm::scale(Matrix4(1.f), Vector3(1, 1, -1)) * glm::inverse(world);
}

Matrix4 Camera::ProjectionMatrix() const {
    float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = h * _aspect;
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1e-2f, 179.f)), _aspect, n, f);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector4 clip = ProjectionMatrix() * ViewMatrix() * Vector4(world, 1.f);
    float distance = glm::dot(world - GetTransform().Position(), GetTransform().Forward());
    // In perspective, w is zero level with the camera, where no screen position exists.
    if (std::abs(clip.w) < 1e-8f) return {0.f, 0.f, distance};
    Vector3 ndc = Vector3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * _pixelSize.x, (ndc.y * 0.5f + 0.5f) * _pixelSize.y, distance};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    Matrix4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
    Vector2 ndc = screen / _pixelSize * 2.f - 1.f;
    Vector4 nearP = inv * Vector4(ndc, -1.f, 1.f), farP = inv * Vector4(ndc, 1.f, 1.f);
    // The ray starts on the near plane, not at the camera's position.
    Vector3 a = Vector3(nearP) / nearP.w, b = Vector3(farP) / farP.w;
    return {a, glm::normalize(b - a)};
}

void Camera::OnEnable() {
    s_active.push_back(this);
}
void Camera::OnDisable() {
    std::erase(s_active, this);
}

}  // namespace Engine
