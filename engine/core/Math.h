#pragma once

#define GLM_FORCE_DEPTH_ZERO_TO_ONE_OFF
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace Engine {

// World convention: y up, x right, z forward (into the screen), left-handed, Euler angles in
// degrees applied Z, then X, then Y. The renderer converts to GL's frame.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color Lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

namespace Math {
constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.f;
constexpr float Rad2Deg = 180.f / Pi;

inline Vector3 Forward() {
    return {0, 0, 1};
}
inline Vector3 Up() {
    return {0, 1, 0};
}
inline Vector3 Right() {
    return {1, 0, 0};
}

// Rotation from Euler degrees, applied about z, then x, then y.
inline Quaternion Euler(const Vector3& degrees) {
    Quaternion qx = glm::angleAxis(degrees.x * Deg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(degrees.y * Deg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(degrees.z * Deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

inline float Repeat360(float a) {
    float r = std::fmod(a, 360.f);
    return r < 0 ? r + 360.f : r;
}

// Euler degrees (each in [0, 360)) of a rotation, inverse of Euler().
inline Vector3 EulerAngles(const Quaternion& qIn) {
    Quaternion q = glm::normalize(qIn);
    Matrix4 m = glm::mat4_cast(q);
    // m = Ry * Rx * Rz; element m[col][row]
    float sx = -m[2][1];
    sx = glm::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {Repeat360(x * Rad2Deg), Repeat360(y * Rad2Deg), Repeat360(z * Rad2Deg)};
}

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Clamp01(float v) {
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}
}  // namespace Math

}  // namespace Engine
