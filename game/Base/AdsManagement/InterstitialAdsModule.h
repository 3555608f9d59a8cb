#pragma once

#include <memory>
#include <string>

#include "Base/AdsManagement/AdsModuleBase.h"

namespace AdsManagement {

// Full-screen advertisements between screens. The game time stops while one is on screen.
class InterstitialAdsModule final : public AdsModuleBase {
public:
    explicit InterstitialAdsModule(std::shared_ptr<const AdSettings> adSettings);

    ::AdType AdType() const override { return ::AdType::Interstitial; }
    void Load() override;
    void Show(const std::string& placement) override;

protected:
    void InitializeModule() override;
};

}  // namespace AdsManagement
