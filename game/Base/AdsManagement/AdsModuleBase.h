#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Base/AdsManagement/AdEvent.h"
#include "Base/AdsManagement/AdType.h"
#include "core/Event.h"
#include "rx/Subject.h"
#include "services/AdNetworkTypes.h"
#include "services/IAdNetwork.h"
#include "tasks/Task.h"

namespace Engine {
class IAdNetwork;
}  // namespace Engine

namespace AdsManagement {

class AdSettings;

// One advertisement format between the ad network and the ads manager: loads its unit, shows it
// for a placement, handles the network's callbacks of its format, knows whether an advertisement is
// ready, reloads after every close and, after a short growing delay, after every failed load, and
// reports what matters as AdEvents on its stream. It decides nothing about timing.
// A module works with the process-wide ad network it finds when it is made (AdNetwork), keeps it
// alive and stays subscribed to it for as long as the module lives.
class AdsModuleBase {
public:
    virtual ~AdsModuleBase();
    AdsModuleBase(const AdsModuleBase&) = delete;
    AdsModuleBase& operator=(const AdsModuleBase&) = delete;

    // Every event reaches each subscriber synchronously, in the order of subscription.
    Engine::Rx::Subject<AdEvent>& EventsEmitter() { return _eventsEmitter; }
    bool IsAvailable() const { return isAvailable; }

    virtual ::AdType AdType() const = 0;
    virtual void Load() = 0;
    virtual void Show(const std::string& placement) = 0;

protected:
    explicit AdsModuleBase(std::shared_ptr<const AdSettings> adSettings);

    // Subscribes the module's handlers to the network's callbacks of its format. Each concrete
    // module runs it once, at the end of its constructor.
    virtual void InitializeModule() = 0;
    // The close handler.
    virtual void AdHidden(const std::string& adUnitId, const Engine::AdInfo& adInfo);

    void AdLoaded(const std::string& adUnitId, const Engine::AdInfo& adInfo);
    void AdLoadFailed(const std::string& adUnitId, const Engine::AdErrorInfo& errorInfo);
    void AdClicked(const std::string& adUnitId, const Engine::AdInfo& adInfo);
    void AdRevenuePaid(const std::string& adUnitId, const Engine::AdInfo& adInfo);
    // A show that never reached the screen ends like a close, so the game time is given back and the
    // next advertisement loads.
    void AdDisplayFailed(const std::string& adUnitId, const Engine::AdErrorInfo& errorInfo,
                         const Engine::AdInfo& adInfo);
    // The callbacks interstitial and rewarded advertisements share, each to its handler above.
    void SubscribeFullscreen(Engine::IAdNetwork::FullscreenCallbacks& callbacks);

    // The revenue record of one impression: a JSON object of eleven text (or null) members.
    static std::string GetRevenueInfo(::AdType adType, const Engine::AdInfo& adInfo,
                                      const std::string& adUnitId);

    // The unit id of the module's format, read from the settings at each use.
    std::string AdId() const;
    Engine::IAdNetwork& Network() const { return *_network; }
    void Emit(AdActionResult result, const std::string& adUnitId, const std::string& placement,
              const std::string& message = "");

    // Keeps a handler on one of the network's callbacks until the module is destroyed.
    template <class... Args, class F>
    void Subscribe(Engine::Event<Args...>& callback, F handler) {
        _connections.push_back(callback.Add(std::move(handler)));
    }

    bool isAvailable = false;
    bool wasClicked = false;
    bool wasWatched = false;
    std::shared_ptr<const AdSettings> _adSettings;

private:
    Engine::Task<> LoadDelayed(double delay);

    Engine::Rx::Subject<AdEvent> _eventsEmitter;
    int _retryAttempt = 0;
    std::shared_ptr<Engine::IAdNetwork> _network;
    std::vector<Engine::Connection> _connections;
    // Reloads under way; each runs to its end once started.
    std::vector<Engine::Task<>> _reloads;
};

}  // namespace AdsManagement
