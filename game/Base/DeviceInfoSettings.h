#pragma once

#include <string>

// The device identifier's settings (designers' asset "analytics/DeviceInfoSettings"). The salt is
// chosen once and kept: changing it would give every fresh install a different identifier from the
// one its device had before.
struct DeviceInfoSettings {
    static constexpr std::size_t SaltLength = 39;

    // 39 lower-case ASCII letters and digits.
    std::string deviceIdHashSalt;

    const std::string& DeviceIdHashSalt() const { return deviceIdHashSalt; }

    // Makes the asset type loadable (once; later calls do nothing).
    static void Register();
};
