#pragma once

#include <string>

#include "core/Event.h"
#include "core/Math.h"
#include "services/AdNetworkTypes.h"

namespace Engine {

// The ad-mediation service: a start with a result, privacy flags, per-format loads and shows for a
// placement (echoed in the advertisement information of later callbacks), banners, revenue data and
// a mediation debugger. One per process, reached through AdNetwork. Every call is made on the main
// thread and every callback arrives there, from the frame loop's update phase, never inside the
// call that caused it. Callbacks are per format, not per advertisement unit, and always carry the
// unit id.
class IAdNetwork {
public:
    struct FullscreenCallbacks {
        Event<const std::string&, const AdInfo&> Loaded;
        Event<const std::string&, const AdErrorInfo&> LoadFailed;
        Event<const std::string&, const AdInfo&> Displayed;
        // A show that could not put the advertisement on screen; no hidden callback follows.
        Event<const std::string&, const AdErrorInfo&, const AdInfo&> DisplayFailed;
        Event<const std::string&, const AdInfo&> Clicked;
        Event<const std::string&, const AdInfo&> Hidden;
        Event<const std::string&, const AdInfo&> RevenuePaid;
    };
    struct RewardedCallbacks : FullscreenCallbacks {
        Event<const std::string&, const AdReward&, const AdInfo&> RewardReceived;
    };
    struct BannerCallbacks {
        Event<const std::string&, const AdInfo&> Loaded;
        Event<const std::string&, const AdErrorInfo&> LoadFailed;
        Event<const std::string&, const AdInfo&> Clicked;
        Event<const std::string&, const AdInfo&> RevenuePaid;
    };

    virtual ~IAdNetwork() = default;

    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // Starts the service; SdkInitialized reports the result later.
    virtual void InitializeSdk() = 0;
    // True once a start has succeeded.
    virtual bool IsInitialized() const = 0;
    virtual AdSdkConfiguration Configuration() const = 0;
    Event<const AdSdkConfiguration&> SdkInitialized;

    virtual void SetIsAgeRestrictedUser(bool value) = 0;
    virtual void SetDoNotSell(bool value) = 0;
    virtual void SetHasUserConsent(bool value) = 0;

    virtual bool IsTablet() const = 0;
    virtual AdUserSegment UserSegment() const = 0;
    virtual void ShowMediationDebugger() = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                  const std::string& customData) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                const std::string& customData) = 0;

    // Banner options take effect at the next CreateBanner of that unit.
    virtual void SetBannerWidth(const std::string& adUnitId, float width) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) = 0;
    // Creates (or creates anew) the banner and loads it; it stays hidden until ShowBanner.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;

    FullscreenCallbacks Interstitial;
    RewardedCallbacks Rewarded;
    BannerCallbacks Banner;
};

}  // namespace Engine
