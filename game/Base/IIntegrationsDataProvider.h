#pragma once

#include <string>

// What the ads and analytics services ask about the player.
class IIntegrationsDataProvider {
public:
    virtual ~IIntegrationsDataProvider() = default;

    // True exactly once per device: the first call stores and saves that it has been asked.
    virtual bool GetIsFirstInitialization() = 0;
    // The stored 0-based level index ("level_index"), 0 when absent.
    virtual int GetRawLevelNumber() = 0;
    virtual std::string GetLevelNumber() = 0;
    virtual std::string GetLevelLoop() = 0;
    virtual std::string GetLevelName() = 0;
    virtual std::string GetLevelCountValue() = 0;
    virtual std::string GetSoftBalanceValue() = 0;
    virtual std::string GetSubscriptionValue() = 0;
    virtual std::string GetPayerValue() = 0;
};
