#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/Handle.h"
#include "core/Math.h"
#include "render/Light.h"
#include "render/Renderer.h"

namespace Engine {

class Material;
class Texture;

// Nine spherical-harmonics coefficients for each of red, green and blue (L00, L1-1, L10, L11, L2-2,
// L2-1, L20, L21, L22), evaluated with the real SH basis in the probe ambient mode.
struct SphericalHarmonicsL2 {
    std::array<float, 27> coefficients{};
    float& operator()(int rgb, int coefficient) { return coefficients[std::size_t(rgb * 9 + coefficient)]; }
    float operator()(int rgb, int coefficient) const {
        return coefficients[std::size_t(rgb * 9 + coefficient)];
    }
    // Adds a colour that lights every direction equally.
    void AddAmbientLight(const Color& color);
    Color Evaluate(const Vector3& direction) const;
    friend bool operator==(const SphericalHarmonicsL2&, const SphericalHarmonicsL2&) = default;
};

// Six faces (+x, -x, +y, -y, +z, -z). Our renderer reflects its mean colour as a flat environment.
struct Cubemap {
    std::array<std::shared_ptr<Texture>, 6> faces;
    Color AverageColor() const;  // cached until a face changes

private:
    mutable std::array<std::uint64_t, 6> _cacheKey{};
    mutable Color _cachedColor;
    mutable bool _cached = false;
};

enum class DefaultReflectionMode { Skybox = 0, Custom = 1 };

// The engine's global lighting, fog, sky and reflection settings (one set for the whole scene).
// Values the renderer has no use for (flares, halos, bounces, subtractive shadows) are kept as set.
class RenderSettings {
public:
    static inline Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.f};
    static inline Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.f};
    static inline float ambientIntensity = 1.f;
    static inline Color ambientLight{0.212f, 0.227f, 0.259f, 1.f};
    static inline AmbientMode ambientMode = AmbientMode::Skybox;
    static inline SphericalHarmonicsL2 ambientProbe{};
    static inline Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.f};
    static inline std::shared_ptr<Cubemap> customReflection;
    static inline DefaultReflectionMode defaultReflectionMode = DefaultReflectionMode::Skybox;
    static inline int defaultReflectionResolution = 128;
    static inline float flareFadeSpeed = 3.f;
    static inline float flareStrength = 1.f;
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    static inline float fogDensity = 0.01f;
    static inline float fogEndDistance = 300.f;
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline float fogStartDistance = 0.f;
    static inline float haloStrength = 0.5f;
    static inline int reflectionBounces = 1;
    static inline float reflectionIntensity = 1.f;
    static inline std::shared_ptr<Material> skybox;
    static inline Color subtractiveShadowColor{0.42f, 0.478f, 0.627f, 1.f};
    static inline Handle<Light> sun;

    // Back to the defaults above (tests, scene changes).
    static void Reset();
    // The frame's lighting: these settings, with the sun (or else the first active light).
    static FrameLighting Resolve();
};

}  // namespace Engine
