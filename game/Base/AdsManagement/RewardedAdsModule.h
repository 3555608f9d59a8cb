#pragma once

#include <memory>
#include <string>

#include "Base/AdsManagement/AdsModuleBase.h"

// Advertisements watched for a reward. Showing one does not stop the game time; closing it sets
// the time scale back to 1 all the same.
class RewardedAdsModule final : public AdsManagement::AdsModuleBase {
public:
    explicit RewardedAdsModule(std::shared_ptr<const AdsManagement::AdSettings> adSettings);

    ::AdType AdType() const override { return ::AdType::Rewarded; }
    void Load() override;
    void Show(const std::string& placement) override;

protected:
    void InitializeModule() override;
    void AdHidden(const std::string& adUnitId, const Engine::AdInfo& adInfo) override;

private:
    void AdRewardReceived(const std::string& adUnitId, const Engine::AdReward& reward,
                          const Engine::AdInfo& adInfo);
};
