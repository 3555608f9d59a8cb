/*
 * Turns the global lighting settings into the values one frame is drawn with. The settings are
 * static members, so Reset and Resolve work on one shared set, and Resolve copies it into a
 * FrameLighting. The spherical harmonics and the cube map average supply light as plain colours.
 */
#include "render/RenderSettings.h"

#include "render/Material.h"
#include "render/Texture.h"

namespace Engine {
namespace {
// Normalisation factors of the real SH basis, in the order of the coefficients; Evaluate pairs
// them by index, so the two must change together.
constexpr float kSh[9] = {0.282095f, 0.488603f, 0.488603f, 0.488603f, 1.092548f,
                          1.092548f, 0.315392f, 1.092548f, 0.546274f};
}

// Dividing by the first factor cancels the multiplication in Evaluate: red 0.5 is stored as about
// 1.772 and comes back as 0.5 in every direction. Alpha is ignored.
void SphericalHarmonicsL2::AddAmbientLight(const Color& color) {
    const float c[3] = {color.r, color.g, color.b};
    for (int k = 0; k < 3; ++k) (*this)(k, 0) += c[k] / kSh[0];
}

// The direction must have unit length, since the polynomials are only right on the unit sphere.
// The sum is not clamped, so a channel can come out negative.
Color SphericalHarmonicsL2::Evaluate(const Vector3& d) const {
    const float basis[9] = {kSh[0],
                            kSh[1] * d.y,
                            kSh[2] * d.z,
                            kSh[3] * d.x,
                            kSh[4] * d.x * d.y,
                            kSh[5] * d.y * d.z,
                            kSh[6] * (3.f * d.z * d.z - 1.f),
                            kSh[7] * d.x * d.z,
                            kSh[8] * (d.x * d.x - d.y * d.y)};
    float out[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 9; ++i) out[k] += (*this)(k, i) * basis[i];
    return {out[0], out[1], out[2], 1.f};
}

Color Cubemap::AverageColor() const {
    std::array<std::uint64_t, 6> key{};
    // The id goes in the upper half and the version into the lower, so either another texture or a
    // new version alters the key.
    for (std::size_t i = 0; i < 6; ++i) key[i] = faces[i] ? (faces[i]->Id() << 32) ^ faces[i]->Version() : 0;
    // The flag matters for a cube map without faces: its key is all zeros, like the initial one,
    // and would match before black was ever stored.
    if (_cached && key == _cacheKey) return _cachedColor;
    Color sum{0, 0, 0, 0};
    int n = 0;
    for (auto& f : faces) {
        if (!f) continue;
        Color c = f->AverageColor();
        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
        ++n;
    }
    // Only the faces present are averaged: two faces with red 0.2 and 0.6 give 0.4.
    _cachedColor = n == 0 ? Color::Black() : Color{sum.r / n, sum.g / n, sum.b / n, sum.a / n};
    _cacheKey = key;
    _cached = true;
    return _cachedColor;
}

// These values repeat the initialisers in the header; a changed default has to be changed in both
// places.
void RenderSettings::Reset() {
    ambientEquatorColor = {0.114f, 0.125f, 0.133f, 1.f};
    ambientGroundColor = {0.047f, 0.043f, 0.035f, 1.f};
    ambientIntensity = 1.f;
    ambientLight = {0.212f, 0.227f, 0.259f, 1.f};
    ambientMode = AmbientMode::Skybox;
    ambientProbe = {};
    ambientSkyColor = {0.212f, 0.227f, 0.259f, 1.f};
    customReflection.reset();
    defaultReflectionMode = DefaultReflectionMode::Skybox;
    defaultReflectionResolution = 128;
    flareFadeSpeed = 3.f;
    flareStrength = 1.f;
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1.f};
    fogDensity = 0.01f;
    fogEndDistance = 300.f;
    fogMode = FogMode::ExponentialSquared;
    fogStartDistance = 0.f;
    haloStrength = 0.5f;
    reflectionBounces = 1;
    reflectionIntensity = 1.f;
    skybox.reset();
    subtractiveShadowColor = {0.42f, 0.478f, 0.627f, 1.f};
    sun.Reset();
}

FrameLighting RenderSettings::Resolve() {
    FrameLighting L;
    Light* light = sun.Get();
    if (light && !light->IsActiveAndEnabled()) light = nullptr;
    // The fallback applies only when no sun is assigned. An assigned sun that is switched off
    // gives a frame without sun, even if other lights are active.
    if (!sun.Get() && !Light::AllActive().empty()) light = Light::AllActive().front();
    if (light) {
        L.hasSun = true;
        L.sunDirection = light->Direction();
        L.sunColor = light->color;
        L.sunIntensity = light->intensity;
    }
    L.shadowColor = subtractiveShadowColor;
    L.ambientMode = ambientMode;
    L.ambientFlat = ambientLight;
    L.ambientSky = ambientSkyColor;
    L.ambientEquator = ambientEquatorColor;
    L.ambientGround = ambientGroundColor;
    L.ambientIntensity = ambientIntensity;
    for (std::size_t i = 0; i < 27; ++i) L.ambientProbe[i] = ambientProbe.coefficients[i];
    L.fog = fog;
    L.fogMode = fogMode;
    L.fogColor = fogColor;
    L.fogDensity = fogDensity;
    L.fogStart = fogStartDistance;
    L.fogEnd = fogEndDistance;
    // A plain pointer: the settings keep ownership, so the skybox must stay set until the frame
    // has been drawn.
    L.skybox = skybox.get();
    L.reflectionIntensity = reflectionIntensity;
    // In skybox mode the two reflection fields keep the defaults of FrameLighting; a custom mode
    // without a cube map reflects black.
    if (defaultReflectionMode == DefaultReflectionMode::Custom) {
        L.reflectionFromSky = false;
        L.reflectionColor = customReflection ? customReflection->AverageColor() : Color::Black();
    }
    return L;
}

}  // namespace Engine
