#pragma once

#include <memory>
#include <string>

#include "Base/AdsManagement/AdsModuleBase.h"

namespace AdsManagement::Modules {

// The banner strip. It counts as available from its first load on, for the rest of the run; a
// failed load creates the banner anew after the retry delay.
class BannerAdsModule final : public AdsModuleBase {
public:
    static constexpr const char* AdaptiveBannerKey = "adaptive_banner";
    static constexpr const char* ForceBannerKey = "force_banner";
    static constexpr const char* ShouldStopAutoRefreshOnAdExpandKey = "should_stop_auto_refresh_on_ad_expand";
    static constexpr int TabletBannerWidth = 728;
    static constexpr int PhoneBannerWidth = 320;

    explicit BannerAdsModule(std::shared_ptr<const AdSettings> adSettings);

    ::AdType AdType() const override { return ::AdType::Banner; }
    void Load() override;
    // The placement is not used.
    void Show(const std::string& placement) override;
    void Hide();

protected:
    void InitializeModule() override;

private:
    // Asked anew at each load.
    int BannerWidth() const;

    const std::string AdaptiveBannerValue;
    const std::string ForceBannerValue;
    const std::string ShouldStopAutoRefreshOnAdExpandValue;
    const Engine::BannerPosition BannerPosition;
};

}  // namespace AdsManagement::Modules
