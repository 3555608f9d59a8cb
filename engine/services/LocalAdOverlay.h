#pragma once

#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Handle.h"
#include "services/LocalAdNetwork.h"

namespace Engine {

class GameObject;
class Scene;
namespace UI {
class Text;
}  // namespace UI

// Draws LocalAdNetwork's test advertisements on a canvas of its own above every game canvas: the
// banners at their positions, the full-screen interstitial with its close button, the rewarded
// advertisement with its countdown, and the mediation debugger. A tap on an advertisement is its
// click; the buttons close. Everything it shows follows the network's state, rebuilt whenever the
// network reports a change, in the active scene (nothing is drawn while there is none).
class LocalAdOverlay final {
public:
    static constexpr int SortOrder = 32000;
    // The canvas is laid out in points of a phone screen, as banner sizes are given.
    static constexpr float ReferenceWidth = 360.f;
    static constexpr float ReferenceHeight = 640.f;
    static constexpr float PhoneBannerHeight = 50.f;
    static constexpr float TabletBannerHeight = 90.f;

    explicit LocalAdOverlay(LocalAdNetwork& network);
    ~LocalAdOverlay();
    LocalAdOverlay(const LocalAdOverlay&) = delete;
    LocalAdOverlay& operator=(const LocalAdOverlay&) = delete;

    // Brings the drawing up to date now (every change of the network does it by itself).
    void Refresh();

    // The overlay's canvas object, once something has been drawn.
    GameObject* Root() const { return _root.Get(); }

private:
    struct BannerView {
        std::string adUnitId;
        Handle<GameObject> object;
    };

    void EnsureRoot(Scene& scene);
    void RefreshBanners(Scene& scene);
    void RefreshFullscreen(Scene& scene);
    void RefreshDebugger(Scene& scene);
    GameObject& BuildBanner(Scene& scene, const std::string& adUnitId);
    GameObject& BuildFullscreen(Scene& scene, const LocalAdNetwork::FullscreenAd& ad);
    GameObject& BuildDebugger(Scene& scene);
    std::string DebuggerText() const;

    LocalAdNetwork& _network;
    Connection _changed;
    Handle<GameObject> _root;
    Handle<GameObject> _bannerLayer;
    Handle<GameObject> _fullscreenLayer;
    Handle<GameObject> _debuggerLayer;
    std::vector<BannerView> _banners;
    Handle<GameObject> _fullscreen;
    long _fullscreenSerial = 0;
    Handle<UI::Text> _countdownText;
    Handle<GameObject> _closeButton;
    Handle<GameObject> _debugger;
    Handle<UI::Text> _debuggerText;
};

}  // namespace Engine
