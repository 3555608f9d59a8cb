/*
 * Looks for the identifier in memory, then in the store, and computes it only when both are empty,
 * so the salt asset is not loaded for a device that already has one.
 */
#include "Base/DeviceInfoProvider.h"

#include <cctype>

#include "Base/DeviceInfoSettings.h"
#include "Base/HashUtils.h"
#include "core/Application.h"
#include "core/KeyValueStore.h"
#include "core/Resources.h"
#include "tasks/Tasks.h"

std::string DeviceInfoProvider::DeviceIdHashSalt() {
    DeviceInfoSettings::Register();
    return Engine::Resources::Load<DeviceInfoSettings>(SettingsAsset)->DeviceIdHashSalt();
}

Engine::Task<std::string> DeviceInfoProvider::RequestDeviceId() {
    if (!deviceId.empty()) co_return deviceId;

    auto& store = Engine::KeyValueStore::Instance();
    deviceId = store.GetString(DeviceIdKey, "");
    if (deviceId.empty()) {
        std::string own = Engine::Application::DeviceUniqueIdentifier();
        // The digest depends on letter case, so "AB12" and "ab12" are brought to one form first.
        // The cast keeps std::tolower defined for negative char values.
        for (char& c : own) c = char(std::tolower(static_cast<unsigned char>(c)));
        deviceId = HashUtils::Sha1Hash(own, DeviceIdHashSalt());
        // Saved with the store's next save; recomputing it before then gives the same text.
        store.SetString(DeviceIdKey, deviceId);
        co_await Engine::Tasks::WaitWhile([] { return deviceId.empty(); });
    }
    co_return deviceId;
}
