#pragma once

#include <memory>
#include <string>

#include "core/Handle.h"
#include "core/Math.h"
#include "render/RenderSettings.h"

namespace Engine {
class Light;
class Material;
}  // namespace Engine

namespace RenderSettingsExport {

// A captured set of the engine's global lighting, fog, sky and reflection settings; one per
// environment, applied at every level build.
class RenderSettingsConfig {
public:
    // Writes the 24 values into the engine's global render settings, in field order.
    void LoadRenderSettings() const;
    // Authoring: captures the engine's current global render settings into the fields.
    void SaveRenderSettings();

    std::string Name;

    Engine::Color _ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.f};
    Engine::Color _ambientGroundColor{0.047f, 0.043f, 0.035f, 1.f};
    float _ambientIntensity = 1.f;
    Engine::Color _ambientLight{0.212f, 0.227f, 0.259f, 1.f};
    Engine::AmbientMode _ambientMode = Engine::AmbientMode::Skybox;
    Engine::SphericalHarmonicsL2 _ambientProbe{};
    Engine::Color _ambientSkyColor{0.212f, 0.227f, 0.259f, 1.f};
    std::shared_ptr<Engine::Cubemap> _customReflection;
    Engine::DefaultReflectionMode _defaultReflectionMode = Engine::DefaultReflectionMode::Skybox;
    int _defaultReflectionResolution = 128;
    float _flareFadeSpeed = 3.f;
    float _flareStrength = 1.f;
    bool _fog = false;
    Engine::Color _fogColor{0.5f, 0.5f, 0.5f, 1.f};
    float _fogDensity = 0.01f;
    float _fogEndDistance = 300.f;
    Engine::FogMode _fogMode = Engine::FogMode::ExponentialSquared;
    float _fogStartDistance = 0.f;
    float _haloStrength = 0.5f;
    int _reflectionBounces = 1;
    float _reflectionIntensity = 1.f;
    std::shared_ptr<Engine::Material> _skybox;
    Engine::Color _subtractiveShadowColor{0.42f, 0.478f, 0.627f, 1.f};
    // An asset cannot point into a scene; left empty, the renderer takes the scene's first light.
    Engine::Handle<Engine::Light> _sun;
};

}  // namespace RenderSettingsExport
