/*
 * Copies one set of render settings between a config object and the engine's global
 * RenderSettings, in either direction. The two methods mirror each other line by line, so a
 * capture followed by a load puts the same values back. A new setting needs a line in both
 * methods, a field in the class and a read in RegisterRenderSettingsTypes.
 */
#include "RenderSettingsExport/RenderSettingsConfig.h"

#include "render/Light.h"
#include "render/Material.h"

namespace RenderSettingsExport {

using Engine::RenderSettings;

// Writes each field without condition, empty ones included, so a config with no skybox also clears
// the one left by the previous environment.
void RenderSettingsConfig::LoadRenderSettings() const {
    RenderSettings::ambientEquatorColor = _ambientEquatorColor;
    RenderSettings::ambientGroundColor = _ambientGroundColor;
    RenderSettings::ambientIntensity = _ambientIntensity;
    RenderSettings::ambientLight = _ambientLight;
    RenderSettings::ambientMode = _ambientMode;
    RenderSettings::ambientProbe = _ambientProbe;
    RenderSettings::ambientSkyColor = _ambientSkyColor;
    RenderSettings::customReflection = _customReflection;
    RenderSettings::defaultReflectionMode = _defaultReflectionMode;
    RenderSettings::defaultReflectionResolution = _defaultReflectionResolution;
    RenderSettings::flareFadeSpeed = _flareFadeSpeed;
    RenderSettings::flareStrength = _flareStrength;
    // The flag does not guard the other fog values: a default config turns fog off, yet still
    // writes density 0.01 and the distances 0 and 300.
    RenderSettings::fog = _fog;
    RenderSettings::fogColor = _fogColor;
    RenderSettings::fogDensity = _fogDensity;
    RenderSettings::fogEndDistance = _fogEndDistance;
    RenderSettings::fogMode = _fogMode;
    RenderSettings::fogStartDistance = _fogStartDistance;
    RenderSettings::haloStrength = _haloStrength;
    RenderSettings::reflectionBounces = _reflectionBounces;
    RenderSettings::reflectionIntensity = _reflectionIntensity;
    RenderSettings::skybox = _skybox;
    RenderSettings::subtractiveShadowColor = _subtractiveShadowColor;
    RenderSettings::sun = _sun;
}

// Overwrites the fields in place and leaves Name alone, so the config keeps its identity after a
// new capture.
void RenderSettingsConfig::SaveRenderSettings() {
    _ambientEquatorColor = RenderSettings::ambientEquatorColor;
    _ambientGroundColor = RenderSettings::ambientGroundColor;
    _ambientIntensity = RenderSettings::ambientIntensity;
    _ambientLight = RenderSettings::ambientLight;
    _ambientMode = RenderSettings::ambientMode;
    _ambientProbe = RenderSettings::ambientProbe;
    _ambientSkyColor = RenderSettings::ambientSkyColor;
    // Only a cube map can be a reflection source; the engine's custom reflection is always one.
    _customReflection = RenderSettings::customReflection;
    _defaultReflectionMode = RenderSettings::defaultReflectionMode;
    _defaultReflectionResolution = RenderSettings::defaultReflectionResolution;
    _flareFadeSpeed = RenderSettings::flareFadeSpeed;
    _flareStrength = RenderSettings::flareStrength;
    _fog = RenderSettings::fog;
    _fogColor = RenderSettings::fogColor;
    _fogDensity = RenderSettings::fogDensity;
    _fogEndDistance = RenderSettings::fogEndDistance;
    _fogMode = RenderSettings::fogMode;
    _fogStartDistance = RenderSettings::fogStartDistance;
    _haloStrength = RenderSettings::haloStrength;
    _reflectionBounces = RenderSettings::reflectionBounces;
    _reflectionIntensity = RenderSettings::reflectionIntensity;
    // The config holds a shared pointer to the material and not a copy, so later edits to that
    // material show here too.
    _skybox = RenderSettings::skybox;
    _subtractiveShadowColor = RenderSettings::subtractiveShadowColor;
    _sun = RenderSettings::sun;
}

}  // namespace RenderSettingsExport
