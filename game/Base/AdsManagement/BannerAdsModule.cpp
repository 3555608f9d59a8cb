/*
 * Drives one banner through the ad network. The constructor copies the banner settings into fields
 * and hooks up four callbacks; each load hands those fields over with the width and colour and
 * then creates the banner, which Show and Hide turn on and off by its ad id.
 */
#include "Base/AdsManagement/BannerAdsModule.h"

#include "Base/AdsManagement/AdSettings.h"
#include "services/IAdNetwork.h"

namespace AdsManagement::Modules {

// The fields read _adSettings, which the base has filled by then; the parameter has already been
// moved from and must not be used here.
BannerAdsModule::BannerAdsModule(std::shared_ptr<const AdSettings> adSettings)
    : AdsModuleBase(std::move(adSettings)),
      AdaptiveBannerValue(_adSettings->EnableAdaptiveBanners()),
      ForceBannerValue(_adSettings->ForceBanners()),
      ShouldStopAutoRefreshOnAdExpandValue(_adSettings->ShouldStopAutoRefreshOnAdExpand()),
      BannerPosition(_adSettings->BannerPosition()) {
    InitializeModule();
}

void BannerAdsModule::InitializeModule() {
    auto& callbacks = Network().Banner;
    // The handlers capture this, so none of them may run once the module is gone.
    Subscribe(callbacks.RevenuePaid,
              [this](const std::string& id, const Engine::AdInfo& info) { AdRevenuePaid(id, info); });
    Subscribe(callbacks.Clicked,
              [this](const std::string& id, const Engine::AdInfo& info) { AdClicked(id, info); });
    Subscribe(callbacks.Loaded,
              [this](const std::string& id, const Engine::AdInfo& info) { AdLoaded(id, info); });
    Subscribe(callbacks.LoadFailed,
              [this](const std::string& id, const Engine::AdErrorInfo& error) { AdLoadFailed(id, error); });
}

int BannerAdsModule::BannerWidth() const {
    return Network().IsTablet() ? TabletBannerWidth : PhoneBannerWidth;
}

void BannerAdsModule::Load() {
    Engine::IAdNetwork& network = Network();
    const std::string adId = AdId();
    network.SetBannerWidth(adId, float(BannerWidth()));
    network.SetBannerExtraParameter(adId, AdaptiveBannerKey, AdaptiveBannerValue);
    network.SetBannerExtraParameter(adId, ForceBannerKey, ForceBannerValue);
    network.SetBannerExtraParameter(adId, ShouldStopAutoRefreshOnAdExpandKey,
                                    ShouldStopAutoRefreshOnAdExpandValue);
    network.SetBannerBackgroundColor(adId, Engine::Color(1.f, 1.f, 1.f, 1.f));
    // Comes after the setters, so the width and parameters are already given when the banner is
    // created.
    network.CreateBanner(adId, BannerPosition);
    // Set without waiting for the Loaded callback.
    isAvailable = true;
}

void BannerAdsModule::Show(const std::string& /*placement*/) {
    wasClicked = false;
    Network().ShowBanner(AdId());
}

void BannerAdsModule::Hide() {
    Network().HideBanner(AdId());
}

}  // namespace AdsManagement::Modules
