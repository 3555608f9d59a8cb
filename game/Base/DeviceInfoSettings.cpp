/*
 * Registers the loader that fills DeviceInfoSettings from its asset and checks the salt while
 * loading, so a malformed salt is reported at load and not first noticed as a different
 * identifier.
 */
#include "Base/DeviceInfoSettings.h"

#include <algorithm>
#include <string>

#include "core/FieldReader.h"
#include "core/Resources.h"

void DeviceInfoSettings::Register() {
    if (Engine::Resources::HasLoader<DeviceInfoSettings>()) return;
    Engine::Resources::RegisterDataAsset<DeviceInfoSettings>(
        "DeviceInfoSettings", [](DeviceInfoSettings& settings, Engine::FieldReader& r) {
            if (!r.Read("deviceIdHashSalt", settings.deviceIdHashSalt))
                r.Fail("deviceIdHashSalt", "the salt is missing");
            const std::string& salt = settings.deviceIdHashSalt;
            // Explicit ranges keep the test independent of the locale and refuse capitals. Both
            // length and alphabet must match: 39 characters with one capital still fail, and the
            // message then reports 39 characters.
            const bool wellFormed =
                salt.size() == SaltLength && std::all_of(salt.begin(), salt.end(), [](char c) {
                    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
                });
            if (!wellFormed)
                r.Fail("deviceIdHashSalt", "expected 39 lower-case ASCII letters and digits, got " +
                                               std::to_string(salt.size()) +
                                               " characters (the salt itself is never logged)");
        });
}
