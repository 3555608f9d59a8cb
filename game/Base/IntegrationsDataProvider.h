#pragma once

#include <string>

#include "Base/IIntegrationsDataProvider.h"
#include "di/Interfaces.h"

// Answers the integrations' questions from the key-value store. The common-data answers other than
// the level number are fixed texts: no event of the game asks for them.
class IntegrationsDataProvider final : public IIntegrationsDataProvider {
public:
    using Interfaces = Engine::InterfaceList<IIntegrationsDataProvider>;

    bool GetIsFirstInitialization() override;
    int GetRawLevelNumber() override;
    std::string GetLevelNumber() override;
    std::string GetLevelLoop() override { return "LevelLoop"; }
    std::string GetLevelName() override { return "LevelName"; }
    std::string GetLevelCountValue() override { return "LevelCountValue"; }
    std::string GetSoftBalanceValue() override { return "SoftBalanceValue"; }
    std::string GetSubscriptionValue() override { return "SubscriptionValue"; }
    std::string GetPayerValue() override { return "PayerValue"; }
};
