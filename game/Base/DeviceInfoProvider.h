#pragma once

#include <string>

#include "tasks/Task.h"

// The game's stable device identifier: the salted SHA-1 of the device's own identifier, computed
// once and kept in the key-value store under "deviceid". Once stored it is never recomputed, even
// if the device's identifier changes. Main thread only.
class DeviceInfoProvider final {
public:
    static constexpr const char* SettingsAsset = "analytics/DeviceInfoSettings.json";

    // Completes at once when the identifier is cached or stored; a freshly computed one is stored
    // and handed out at the next frame's update. Any error (a damaged settings asset) completes the
    // task with that error.
    static Engine::Task<std::string> RequestDeviceId();
    // The salt, read from the settings asset (an AssetError names what is wrong with it).
    static std::string DeviceIdHashSalt();
    // Forgets the cached identifier, as a new process would (tests).
    static void ResetCache() { deviceId.clear(); }

private:
    static constexpr const char* DeviceIdKey = "deviceid";
    static inline std::string deviceId;
};
