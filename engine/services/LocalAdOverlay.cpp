/*
 * Turns the ad network's current state into UI objects on one canvas. A change reported by the
 * network runs Refresh, which makes sure the canvas exists in the active scene and then brings
 * banners, full-screen advertisement and debugger up to date in turn. Each of these steps compares
 * the network's state with the handles kept from the last pass, builds what is missing and updates
 * or removes the rest. Taps go the other way: the button callbacks only call the network, and the
 * drawing changes when the network reports the result.
 */
#include "services/LocalAdOverlay.h"

#include <algorithm>
#include <functional>

#include <fmt/format.h>

#include "core/GameObject.h"
#include "core/RectTransform.h"
#include "core/Scene.h"
#include "gui/Button.h"
#include "gui/Canvas.h"
#include "gui/Image.h"
#include "gui/Text.h"

namespace Engine {
namespace {

constexpr Color InterstitialColor{0.12f, 0.23f, 0.37f, 1.f};
constexpr Color RewardedColor{0.29f, 0.16f, 0.42f, 1.f};
constexpr Color DebuggerColor{0.06f, 0.08f, 0.10f, 0.95f};
constexpr Color BadgeColor{0.98f, 0.78f, 0.18f, 1.f};
constexpr Color BannerTextColor{0.15f, 0.16f, 0.18f, 1.f};
constexpr Color LightText{0.97f, 0.97f, 0.97f, 1.f};
constexpr Color DimText{0.78f, 0.82f, 0.88f, 1.f};
constexpr Color CloseColor{0.96f, 0.96f, 0.96f, 1.f};

// Creates a child of parent and places it. With equal anchors the size is the rectangle's own;
// with anchors spread apart it is added to the anchored span, so a width of -40 across a 360 point
// parent leaves 320.
GameObject& Box(Scene& scene, const char* name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                Vector2 pivot, Vector2 position, Vector2 size) {
    GameObject& o = scene.CreateUIObject(name, &parent);
    RectTransform& rect = *o.GetRectTransform();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return o;
}

GameObject& Stretched(Scene& scene, const char* name, Transform& parent) {
    return Box(scene, name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

// Pass false for raycastTarget on decoration lying over a button, so that the tap reaches the
// button behind it.
UI::Image& Fill(GameObject& o, const Color& color, bool raycastTarget = true) {
    auto& image = o.AddComponent<UI::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(raycastTarget);
    return image;
}

UI::Text& Label(GameObject& o, std::string_view text, float size, const Color& color,
                HorizontalAlignment horizontal = HorizontalAlignment::Center,
                VerticalAlignment vertical = VerticalAlignment::Middle) {
    auto& label = o.AddComponent<UI::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(horizontal, vertical);
    // Text never takes the tap itself; the button it lies on does.
    label.SetRaycastTarget(false);
    return label;
}

// A plain control: the whole rectangle reacts, without the pressed tint.
UI::Button& Clickable(GameObject& o, std::function<void()> onClick) {
    auto& button = o.AddComponent<UI::Button>();
    button.SetTransition(UI::SelectionTransition::None);
    button.Keep(button.onClick.Add(std::move(onClick)));
    return button;
}

// Anchored and pivoted at the parent's top right corner, so the offset of -12 leaves a 12 point
// margin on both sides. Unlike Clickable it leaves the button's transition at its default.
GameObject& CloseButton(Scene& scene, Transform& parent, std::function<void()> onClick) {
    GameObject& close = Box(scene, "Close", parent, {1, 1}, {1, 1}, {1, 1}, {-12, -12}, {88, 36});
    Fill(close, CloseColor);
    auto& button = close.AddComponent<UI::Button>();
    button.Keep(button.onClick.Add(std::move(onClick)));
    GameObject& text = Stretched(scene, "Label", close.GetTransform());
    Label(text, "Close", 16, BannerTextColor);
    return close;
}

// Anchor and pivot of a banner position: x left, centre or right; y bottom, middle or top.
Vector2 BannerAnchor(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft:
            return {0.f, 1.f};
        case BannerPosition::TopCenter:
            return {0.5f, 1.f};
        case BannerPosition::TopRight:
            return {1.f, 1.f};
        case BannerPosition::Centered:
            return {0.5f, 0.5f};
        case BannerPosition::CenterLeft:
            return {0.f, 0.5f};
        case BannerPosition::CenterRight:
            return {1.f, 0.5f};
        case BannerPosition::BottomLeft:
            return {0.f, 0.f};
        case BannerPosition::BottomCenter:
            return {0.5f, 0.f};
        case BannerPosition::BottomRight:
            return {1.f, 0.f};
    }
    // Reached only by a value outside the enumerators; it is placed like BottomCenter.
    return {0.5f, 0.f};
}

// Takes the object off the screen and destroys it. A handle that is empty, or whose object is
// already gone, is just reset, so calling this twice does no harm.
void Hide(Handle<GameObject>& object) {
    if (GameObject* o = object.Get()) {
        o->SetActive(false);
        Destroy(o);
    }
    object.Reset();
}

}  // namespace

LocalAdOverlay::LocalAdOverlay(LocalAdNetwork& network) : _network(network) {
    // The callback holds this, so the network must outlive the overlay. Nothing is drawn here:
    // state that already exists appears with the next change or a direct Refresh.
    _changed = _network.Changed.Add([this] { Refresh(); });
}

LocalAdOverlay::~LocalAdOverlay() {
    // Disconnected first, so that no change can start a Refresh while the drawing is being taken
    // down.
    _changed.Disconnect();
    Hide(_root);
}

// Keeps the canvas while it is alive and belongs to the given scene. Otherwise it drops the old
// one with every view cached under it, because those handles would point into the old canvas, and
// builds an empty canvas with its three layers. The builders use these layers, so this has to run
// before them.
void LocalAdOverlay::EnsureRoot(Scene& scene) {
    if (GameObject* root = _root.Get(); root && &root->GetScene() == &scene) return;
    Hide(_root);
    _banners.clear();
    _fullscreen.Reset();
    _debugger.Reset();
    _fullscreenSerial = 0;

    GameObject& root = scene.CreateUIObject("LocalAdNetworkOverlay");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetSortOrder(SortOrder);
    canvas.SetReferenceResolution({ReferenceWidth, ReferenceHeight});
    canvas.SetMatchWidthOrHeight(0.5f);
    // Banners under full-screen advertisements, the debugger above everything.
    _bannerLayer = &Stretched(scene, "Banners", root.GetTransform());
    _fullscreenLayer = &Stretched(scene, "Fullscreen", root.GetTransform());
    _debuggerLayer = &Stretched(scene, "Debugger", root.GetTransform());
    _root = &root;
}

void LocalAdOverlay::Refresh() {
    Scene* scene = Scene::Active();
    if (!scene) return;
    // A banner counts only when it is created, visible and loaded, the same test RefreshBanners
    // applies.
    const bool anything = _network.Showing() || _network.IsMediationDebuggerShown() ||
                          std::any_of(_network.Banners().begin(), _network.Banners().end(),
                                      [](const auto& b) { return b.created && b.visible && b.loaded; });
    // With nothing to show, no canvas is created. If one already exists the pass must still run,
    // since it is what hides a banner or removes a panel that has just ended.
    if (!anything && !_root) return;
    EnsureRoot(*scene);
    RefreshBanners(*scene);
    RefreshFullscreen(*scene);
    RefreshDebugger(*scene);
}

// Matches banners to views by unit id. Position, size and colour are written again on every pass,
// so a change to any of them needs no rebuild.
void LocalAdOverlay::RefreshBanners(Scene& scene) {
    const float height = _network.IsTablet() ? TabletBannerHeight : PhoneBannerHeight;
    for (const LocalAdNetwork::BannerAd& banner : _network.Banners()) {
        auto view = std::find_if(_banners.begin(), _banners.end(),
                                 [&](const BannerView& v) { return v.adUnitId == banner.adUnitId; });
        const bool shown = banner.created && banner.visible && banner.loaded;
        if (!shown) {
            // The view is only switched off, so the same object serves when the banner is shown
            // again.
            if (view != _banners.end())
                if (GameObject* o = view->object.Get()) o->SetActive(false);
            continue;
        }
        // A view whose object has died is replaced by a new one instead of being reused.
        if (view == _banners.end() || !view->object) {
            if (view != _banners.end()) _banners.erase(view);
            _banners.push_back({banner.adUnitId, &BuildBanner(scene, banner.adUnitId)});
            // Adding to the vector may move its elements, so the iterator is taken afresh.
            view = std::prev(_banners.end());
        }
        GameObject& o = *view->object;
        o.SetActive(true);
        RectTransform& rect = *o.GetRectTransform();
        const Vector2 anchor = BannerAnchor(banner.position);
        // One point serves as both anchors and the pivot, which keeps the banner inside the
        // screen: BottomRight gives {1, 0}, putting the banner's bottom right corner on the
        // screen's.
        rect.SetAnchorMin(anchor);
        rect.SetAnchorMax(anchor);
        rect.SetPivot(anchor);
        // The width is capped at the canvas's reference width: 320 stays 320, while 728 becomes
        // 360.
        rect.SetSizeDelta({std::min(banner.width, ReferenceWidth), height});
        if (auto* image = o.GetComponent<UI::Image>()) image->SetColor(banner.backgroundColor);
    }
}

// The placement and colour given here are provisional; RefreshBanners overwrites them in the same
// pass.
GameObject& LocalAdOverlay::BuildBanner(Scene& scene, const std::string& adUnitId) {
    GameObject& banner = Box(scene, "Banner", _bannerLayer->GetTransform(), {0.5f, 0.f}, {0.5f, 0.f},
                             {0.5f, 0.f}, {0, 0}, {320, PhoneBannerHeight});
    Fill(banner, Color::White());
    // The id is captured by value, because the callback outlives the reference passed in.
    Clickable(banner, [this, adUnitId] { _network.ClickBanner(adUnitId); });
    GameObject& badge =
        Box(scene, "Badge", banner.GetTransform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {8, 0}, {30, 20});
    Fill(badge, BadgeColor, false);
    Label(Stretched(scene, "Label", badge.GetTransform()), "AD", 12, BannerTextColor);
    // Shifted by 22 and narrowed by 52, the text area starts 48 points from the left edge, clear
    // of the badge that ends at 38, and stops 4 points before the right edge.
    GameObject& label =
        Box(scene, "Label", banner.GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {22, 0}, {-52, 0});
    Label(label, "Test banner", 18, BannerTextColor);
    return banner;
}

void LocalAdOverlay::RefreshFullscreen(Scene& scene) {
    const auto& showing = _network.Showing();
    if (!showing) {
        Hide(_fullscreen);
        _fullscreenSerial = 0;
        return;
    }
    // The serial tells one advertisement from the next, so one that directly follows another gets
    // a panel of its own, even in the same format. While the serial stays the same the panel is
    // kept and only the lines below update it.
    if (!_fullscreen || _fullscreenSerial != showing->serial) {
        Hide(_fullscreen);
        _fullscreen = &BuildFullscreen(scene, *showing);
        _fullscreenSerial = showing->serial;
    }
    // An interstitial has nothing that changes while it is shown.
    if (showing->format != AdFormat::Rewarded) return;
    if (UI::Text* countdown = _countdownText.Get())
        countdown->SetText(showing->rewardGranted ? std::string("Reward granted")
                                                  : fmt::format("Reward in {}", showing->countdown));
    // The close button of a rewarded advertisement appears only once the reward is granted.
    if (GameObject* close = _closeButton.Get()) close->SetActive(showing->rewardGranted);
}

GameObject& LocalAdOverlay::BuildFullscreen(Scene& scene, const LocalAdNetwork::FullscreenAd& ad) {
    const bool rewarded = ad.format == AdFormat::Rewarded;
    // Copied for the callbacks, which may run after the referenced advertisement has changed or
    // ended.
    const AdFormat format = ad.format;
    GameObject& panel =
        Stretched(scene, rewarded ? "Rewarded" : "Interstitial", _fullscreenLayer->GetTransform());
    Fill(panel, rewarded ? RewardedColor : InterstitialColor);
    // The whole panel is the click area; the close button built below is a control of its own on
    // top of it.
    Clickable(panel, [this, format] { _network.Click(format); });

    GameObject& badge =
        Box(scene, "Badge", panel.GetTransform(), {0, 1}, {0, 1}, {0, 1}, {12, -12}, {110, 24});
    Fill(badge, BadgeColor, false);
    Label(Stretched(scene, "Label", badge.GetTransform()), "Advertisement", 13, BannerTextColor);

    GameObject& title =
        Box(scene, "Title", panel.GetTransform(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 90}, {-40, 90});
    Label(title, rewarded ? "Test rewarded ad" : "Test interstitial", 34, LightText);
    GameObject& detail =
        Box(scene, "Detail", panel.GetTransform(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 20}, {-40, 50});
    const std::string placement = ad.info.Placement.empty() ? "none" : ad.info.Placement;
    Label(detail, fmt::format("{}\nplacement: {}", _network.Settings().networkName, placement), 16, DimText);
    GameObject& hint =
        Box(scene, "Hint", panel.GetTransform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-40, 30});
    Label(hint, "Tap anywhere to visit the advertiser", 14, DimText);

    // An interstitial has no countdown, so the handle must not keep the text of an earlier
    // rewarded panel.
    _countdownText.Reset();
    if (rewarded) {
        GameObject& countdown = Box(scene, "Countdown", panel.GetTransform(), {0, 0.5f}, {1, 0.5f},
                                    {0.5f, 0.5f}, {0, -60}, {-40, 60});
        _countdownText = &Label(countdown, fmt::format("Reward in {}", ad.countdown), 28, BadgeColor);
    }
    GameObject& close = CloseButton(scene, panel.GetTransform(), [this, format] { _network.Close(format); });
    // The reward may already be granted when the panel is built, for example when the canvas is
    // made anew in another scene; the button then shows at once.
    close.SetActive(!rewarded || ad.rewardGranted);
    _closeButton = &close;
    return panel;
}

void LocalAdOverlay::RefreshDebugger(Scene& scene) {
    if (!_network.IsMediationDebuggerShown()) {
        Hide(_debugger);
        return;
    }
    // The panel is built once per opening, and its text is written again on each refresh so that
    // it follows the units' states.
    if (!_debugger) _debugger = &BuildDebugger(scene);
    if (UI::Text* text = _debuggerText.Get()) text->SetText(DebuggerText());
}

GameObject& LocalAdOverlay::BuildDebugger(Scene& scene) {
    GameObject& panel = Stretched(scene, "MediationDebugger", _debuggerLayer->GetTransform());
    Fill(panel, DebuggerColor);
    GameObject& title =
        Box(scene, "Title", panel.GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 40});
    Label(title, "Mediation debugger", 24, LightText, HorizontalAlignment::Left);
    // Narrowed by 120 in height and moved down by 20, the body leaves 80 points at the top, below
    // the title that ends at 56, and 40 at the bottom.
    GameObject& body =
        Box(scene, "Units", panel.GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -20}, {-32, -120});
    _debuggerText =
        &Label(body, DebuggerText(), 14, DimText, HorizontalAlignment::Left, VerticalAlignment::Top);
    CloseButton(scene, panel.GetTransform(), [this] { _network.HideMediationDebugger(); });
    return panel;
}

// Builds a status line followed by one block per unit. Empty values are replaced by words such as
// "unknown" or "(empty)" so that they stay visible in the list.
std::string LocalAdOverlay::DebuggerText() const {
    const AdSdkConfiguration configuration = _network.Configuration();
    std::string text = fmt::format("{}: {}, country {}, consent {}\n", _network.Settings().networkName,
                                   configuration.IsSuccessfullyInitialized ? "started" : "not started",
                                   configuration.CountryCode.empty() ? "unknown" : configuration.CountryCode,
                                   _network.HasUserConsent() ? "given" : "not given");
    const auto units = _network.Units();
    if (units.empty()) text += "\nNo advertisement unit used yet.";
    for (const auto& unit : units)
        text += fmt::format("\n{}\n  unit: {}\n  state: {}\n  last error: {}\n", ToString(unit.format),
                            unit.adUnitId.empty() ? "(empty)" : unit.adUnitId, unit.state, unit.lastError);
    return text;
}

}  // namespace Engine
