/*
 * Handles what the advertisement formats have in common: turning network callbacks into AdEvents,
 * keeping the ready flag and retry count, and requesting the next advertisement. A load either
 * marks the module ready or schedules a delayed retry. A click is only remembered and decides what
 * the close reports. Closing requests the next load, restores the game's time scale and then
 * emits, so subscribers run after both steps. Revenue events carry a JSON record built here as
 * their message.
 */
#include "Base/AdsManagement/AdsModuleBase.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Base/AdsManagement/AdSettings.h"
#include "Base/AnalyticsManagement/GameAnalyticsMediator.h"
#include "core/Application.h"
#include "core/Time.h"
#include "services/AdNetwork.h"
#include "services/CultureNumberFormat.h"
#include "tasks/Tasks.h"

namespace AdsManagement {
namespace {

std::string LowerInvariant(std::string_view text) {
    return AnalyticsManagement::GameAnalyticsMediator::LowerInvariant(text);
}

// What the network does not know is written as null.
nlohmann::ordered_json TextOrNull(const std::string& text) {
    return text.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(text);
}

}  // namespace

AdsModuleBase::AdsModuleBase(std::shared_ptr<const AdSettings> adSettings)
    : _adSettings(std::move(adSettings)), _network(Engine::AdNetwork::Shared()) {}

// Members are destroyed in reverse order of declaration, so the callback connections go before the
// module's hold on the network.
AdsModuleBase::~AdsModuleBase() = default;

std::string AdsModuleBase::AdId() const {
    switch (AdType()) {
        // The leading :: is needed because the member function AdType hides the enum of the same
        // name inside the class.
        case ::AdType::Banner:
            return _adSettings->BannerId();
        case ::AdType::Interstitial:
            return _adSettings->InterstitialId();
        case ::AdType::Rewarded:
            return _adSettings->RewardedId();
    }
    // Reached only by a value outside the three formats.
    throw std::invalid_argument("Id for " + ToString(AdType()) + " ad type is not provided!");
}

void AdsModuleBase::Emit(AdActionResult result, const std::string& adUnitId, const std::string& placement,
                         const std::string& message) {
    _eventsEmitter.OnNext(AdEvent(result, adUnitId, placement, message));
}

void AdsModuleBase::AdLoaded(const std::string& adUnitId, const Engine::AdInfo& adInfo) {
    isAvailable = true;
    // Makes the delays start from the shortest again at the next failure.
    _retryAttempt = 0;
    Emit(AdActionResult::Loaded, adUnitId, adInfo.Placement);
}

void AdsModuleBase::AdLoadFailed(const std::string& adUnitId, const Engine::AdErrorInfo& errorInfo) {
    ++_retryAttempt;
    // Drops finished reloads, so the list does not grow with every failure.
    std::erase_if(_reloads, [](const Engine::Task<>& t) { return t.IsCompleted(); });
    // The delay doubles with consecutive failures up to a cap: the first gives 2, the second 4,
    // the sixth and later ones 64, which LoadDelayed takes as milliseconds.
    _reloads.push_back(LoadDelayed(std::pow(2.0, std::min(6, _retryAttempt))));
    // The placement is empty because a failed load has none yet; it is known only at the show.
    Emit(AdActionResult::Error, adUnitId, "", errorInfo.Message + " Info: " + errorInfo.AdLoadFailureInfo);
}

Engine::Task<> AdsModuleBase::LoadDelayed(double delay) {
    // Milliseconds of scaled game time: a reload waits while the game is stopped.
    co_await Engine::Tasks::Delay(float(std::trunc(delay)) / 1000.f);
    Load();
}

void AdsModuleBase::AdClicked(const std::string& /*adUnitId*/, const Engine::AdInfo& /*adInfo*/) {
    // Nothing is emitted yet: AdHidden reports the click when the advertisement closes.
    wasClicked = true;
}

void AdsModuleBase::AdHidden(const std::string& adUnitId, const Engine::AdInfo& adInfo) {
    Load();
    // Pending reloads wait in scaled time, so this also lets them go on if the game was stopped.
    Engine::Time::SetTimeScale(1.f);
    // One close gives one result: a clicked advertisement is reported as Clicked and not also as
    // Watched.
    Emit(wasClicked ? AdActionResult::Clicked : AdActionResult::Watched, adUnitId, adInfo.Placement);
}

void AdsModuleBase::AdDisplayFailed(const std::string& adUnitId, const Engine::AdErrorInfo& errorInfo,
                                    const Engine::AdInfo& adInfo) {
    // A rewarded close already reports no watch when nothing was watched.
    if (AdType() == ::AdType::Rewarded) return AdHidden(adUnitId, adInfo);
    // The time back and a reload, as after a close; but nothing was watched, so no watch is
    // reported and the interstitial cooldown does not start.
    Load();
    Engine::Time::SetTimeScale(1.f);
    // The ads manager does nothing on Error, so this reaches neither analytics nor the cooldown.
    Emit(AdActionResult::Error, adUnitId, adInfo.Placement, errorInfo.Message);
}

void AdsModuleBase::AdRevenuePaid(const std::string& adUnitId, const Engine::AdInfo& adInfo) {
    wasWatched = true;
    Emit(AdActionResult::RevenuePaid, adUnitId, adInfo.Placement, GetRevenueInfo(AdType(), adInfo, adUnitId));
}

std::string AdsModuleBase::GetRevenueInfo(::AdType adType, const Engine::AdInfo& adInfo,
                                          const std::string& adUnitId) {
    Engine::IAdNetwork& network = Engine::AdNetwork::Service();
    const std::string countryCode = network.Configuration().CountryCode;
    const Engine::AdUserSegment segment = network.UserSegment();

    // The ordered JSON type keeps the members in the order they are added here; the plain one
    // would sort them by name.
    nlohmann::ordered_json record;
    // The id passed to the callback; max_ad_unit_id below holds the one from the network's own
    // information, which may be empty and then becomes null.
    record["adUnitIdentifier"] = adUnitId;
    record["ad_format"] = LowerInvariant(ToString(adType));
    record["location"] = TextOrNull(LowerInvariant(countryCode));
    record["currency"] = "USD";
    record["id"] = TextOrNull(adInfo.CreativeIdentifier);
    record["max_ad_unit_id"] = TextOrNull(adInfo.AdUnitIdentifier);
    record["networkName"] = TextOrNull(adInfo.NetworkName);
    record["third_party_ad_placement_id"] = TextOrNull(adInfo.Placement);
    record["app_version"] = Engine::Application::Version();
    // Only a missing name becomes null here; TextOrNull is not used, so an empty name stays an
    // empty text.
    record["user_segment"] =
        segment.Name ? nlohmann::ordered_json(*segment.Name) : nlohmann::ordered_json(nullptr);
    record["value"] = Engine::CultureNumberFormat::FormatGeneral(adInfo.Revenue);
    // Texts from the network that are not valid UTF-8 must not lose the whole record.
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Connects the six callbacks to their handlers. The lambdas hold a bare this, which is valid
// because Subscribe stores the connections in the module itself. AdHidden is virtual, so a derived
// module's own close handler is the one that runs.
void AdsModuleBase::SubscribeFullscreen(Engine::IAdNetwork::FullscreenCallbacks& callbacks) {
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

}  // namespace AdsManagement
