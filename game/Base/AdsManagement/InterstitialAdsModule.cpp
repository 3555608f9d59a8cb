#include "Base/AdsManagement/InterstitialAdsModule.h"

#include "core/Time.h"
#include "services/IAdNetwork.h"

namespace AdsManagement {

InterstitialAdsModule::InterstitialAdsModule(std::shared_ptr<const AdSettings> adSettings)
    : AdsModuleBase(std::move(adSettings)) {
    InitializeModule();
}

void InterstitialAdsModule::InitializeModule() {
    auto& callbacks = Network().Interstitial;
    Subscribe(callbacks.Loaded,
              [this](const std::string& id, const Engine::AdInfo& info) { AdLoaded(id, info); });
    Subscribe(callbacks.LoadFailed,
              [this](const std::string& id, const Engine::AdErrorInfo& error) { AdLoadFailed(id, error); });
    Subscribe(callbacks.Clicked,
              [this](const std::string& id, const Engine::AdInfo& info) { AdClicked(id, info); });
    Subscribe(callbacks.Hidden,
              [this](const std::string& id, const Engine::AdInfo& info) { AdHidden(id, info); });
    Subscribe(callbacks.RevenuePaid,
              [this](const std::string& id, const Engine::AdInfo& info) { AdRevenuePaid(id, info); });
    Subscribe(callbacks.DisplayFailed,
              [this](const std::string& id, const Engine::AdErrorInfo& error, const Engine::AdInfo& info) {
                  AdDisplayFailed(id, error, info);
              });
}

void InterstitialAdsModule::Load() {
    isAvailable = false;
    Network().LoadInterstitial(AdId());
}

void InterstitialAdsModule::Show(const std::string& placement) {
    Engine::Time::SetTimeScale(0.f);
    wasClicked = false;
    const std::string adId = AdId();
    Network().ShowInterstitial(adId, placement, "");
    Emit(AdActionResult::Show, adId, placement);
}

}  // namespace AdsManagement
