/*
 * Reads the first-launch mark and the level values straight from the key-value store, under the
 * key names shared with the player profile.
 */
#include "Base/IntegrationsDataProvider.h"

#include "Common/Constants.h"
#include "core/KeyValueStore.h"

bool IntegrationsDataProvider::GetIsFirstInitialization() {
    auto& store = Engine::KeyValueStore::Instance();
    if (store.GetInt(Common::Constants::FirstLaunchDataName, 1) == 0) return false;
    // Saved at once, so a process that ends soon afterwards does not count as a first launch
    // again.
    store.SetInt(Common::Constants::FirstLaunchDataName, 0);
    store.Save();
    return true;
}

int IntegrationsDataProvider::GetRawLevelNumber() {
    return Engine::KeyValueStore::Instance().GetInt(Common::Constants::LevelIndexDataName, 0);
}

std::string IntegrationsDataProvider::GetLevelNumber() {
    return std::to_string(
        Engine::KeyValueStore::Instance().GetInt(Common::Constants::LevelNumberDataName, 0));
}
