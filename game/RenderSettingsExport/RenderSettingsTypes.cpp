/*
 * Teaches the field reader how to turn asset text into a RenderSettingsConfig. It registers the
 * names of three enumerations, a reader for the ambient probe and then the asset type, whose
 * reader relies on the others for its fields. All of it runs in one guarded block, so repeated
 * calls add nothing.
 */
#include "RenderSettingsExport/RenderSettingsTypes.h"

#include <mutex>

#include "RenderSettingsExport/RenderSettingsConfig.h"
#include "core/FieldReader.h"
#include "core/Resources.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/RenderSettings.h"

namespace RenderSettingsExport {

using Engine::FieldReader;

void RegisterRenderSettingsTypes() {
    // One flag serves the whole program, and calls from several threads wait for the first to
    // finish. If the block throws, the flag stays unset and the next call runs the block again
    // from its start.
    static std::once_flag once;
    std::call_once(once, [] {
        // Trilight and Gradient are two names for one value, so an asset that says Gradient loads
        // as AmbientMode::Trilight.
        FieldReader::RegisterEnum<Engine::AmbientMode>({{"Skybox", Engine::AmbientMode::Skybox},
                                                        {"Trilight", Engine::AmbientMode::Trilight},
                                                        {"Gradient", Engine::AmbientMode::Trilight},
                                                        {"Flat", Engine::AmbientMode::Flat},
                                                        {"Custom", Engine::AmbientMode::Custom}});
        FieldReader::RegisterEnum<Engine::FogMode>(
            {{"Linear", Engine::FogMode::Linear},
             {"Exponential", Engine::FogMode::Exponential},
             {"ExponentialSquared", Engine::FogMode::ExponentialSquared}});
        FieldReader::RegisterEnum<Engine::DefaultReflectionMode>(
            {{"Skybox", Engine::DefaultReflectionMode::Skybox},
             {"Custom", Engine::DefaultReflectionMode::Custom}});
        // The probe is stored as one flat list under a single key. When that read returns false,
        // the probe keeps the coefficients it had.
        FieldReader::RegisterStruct<Engine::SphericalHarmonicsL2>([](Engine::SphericalHarmonicsL2& sh,
                                                                     FieldReader& r) {
            std::vector<float> values;
            if (!r.Read("coefficients", values)) return;
            // The count must match exactly, since std::copy checks no bounds: a list of 9 numbers
            // is reported as a failure that ends in "got 9".
            if (values.size() != sh.coefficients.size())
                r.Fail("coefficients", "expected 27 numbers (nine for each of red, green and blue), got " +
                                           std::to_string(values.size()));
            std::copy(values.begin(), values.end(), sh.coefficients.begin());
        });
        Engine::Resources::RegisterDataAsset<RenderSettingsConfig>(
            "RenderSettingsConfig", [](RenderSettingsConfig& c, FieldReader& r) {
                // The name comes from the asset's file and not from a key inside it, so renaming
                // the file renames the config.
                c.Name = Engine::Resources::AssetName(r.Context().file);
                // The keys spell the member names with their leading underscore. They are part of
                // the asset format, so renaming a member must not change its key unless the assets
                // change as well.
                r.Read("_ambientEquatorColor", c._ambientEquatorColor);
                r.Read("_ambientGroundColor", c._ambientGroundColor);
                r.Read("_ambientIntensity", c._ambientIntensity);
                r.Read("_ambientLight", c._ambientLight);
                r.Read("_ambientMode", c._ambientMode);
                r.Read("_ambientProbe", c._ambientProbe);
                r.Read("_ambientSkyColor", c._ambientSkyColor);
                r.Read("_customReflection", c._customReflection);
                r.Read("_defaultReflectionMode", c._defaultReflectionMode);
                r.Read("_defaultReflectionResolution", c._defaultReflectionResolution);
                r.Read("_flareFadeSpeed", c._flareFadeSpeed);
                r.Read("_flareStrength", c._flareStrength);
                r.Read("_fog", c._fog);
                r.Read("_fogColor", c._fogColor);
                r.Read("_fogDensity", c._fogDensity);
                r.Read("_fogEndDistance", c._fogEndDistance);
                r.Read("_fogMode", c._fogMode);
                r.Read("_fogStartDistance", c._fogStartDistance);
                r.Read("_haloStrength", c._haloStrength);
                r.Read("_reflectionBounces", c._reflectionBounces);
                r.Read("_reflectionIntensity", c._reflectionIntensity);
                r.Read("_skybox", c._skybox);
                r.Read("_subtractiveShadowColor", c._subtractiveShadowColor);
                r.Read("_sun", c._sun);
            });
    });
}

}  // namespace RenderSettingsExport
