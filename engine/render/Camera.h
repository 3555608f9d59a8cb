#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Math.h"

namespace Engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

struct Ray {
    Vector3 origin{0.f};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Looks along its transform's forward (+z), y up. The main camera is the first enabled one whose
// object is tagged "MainCamera", else the enabled camera with the lowest depth.
class Camera : public Component {
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f;  // half the view height in world units
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    float depth = 0.f;

    static Camera* Main();
    static const std::vector<Camera*>& AllActive() { return s_active; }

    // Width / height of the target; the render system sets it from the window every frame.
    float Aspect() const { return _aspect; }
    void SetAspect(float aspect) { _aspect = aspect > 0.f ? aspect : 1.f; }
    Vector2 PixelSize() const { return _pixelSize; }
    void SetPixelSize(Vector2 size);

    // World to GL eye space (GL looks down -z, our world looks down +z: the z axis is flipped).
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

    // Screen pixels from the bottom-left; z is the distance in front of the camera along its forward.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // From a screen point (pixels, bottom-left origin) into the world.
    Ray ScreenPointToRay(const Vector2& screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _aspect = 9.f / 16.f;
    Vector2 _pixelSize{1080.f, 1920.f};
    static inline std::vector<Camera*> s_active;
};

}  // namespace Engine
