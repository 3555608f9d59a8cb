/*
 * Loads and shows interstitials: a load drops availability and asks the network for an ad, a show
 * freezes time and reports itself, and the shared fullscreen handlers take the network's
 * callbacks.
 */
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
    SubscribeFullscreen(callbacks);
}

void InterstitialAdsModule::Load() {
    isAvailable = false;
    Network().LoadInterstitial(AdId());
}

void InterstitialAdsModule::Show(const std::string& placement) {
    Engine::Time::SetTimeScale(0.f);
    wasClicked = false;
    // One id serves both the show and its report.
    const std::string adId = AdId();
    Network().ShowInterstitial(adId, placement, "");
    Emit(AdActionResult::Show, adId, placement);
}

}  // namespace AdsManagement
