/*
 * Works out, from the screens' template data alone, which part of the reference canvas stays free.
 * Layout turns anchors into rectangles, Compute takes the lowest reading as the top edge, and
 * BannerBand gives the bottom edge.
 */
#include "UI/PlayArea.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/Prefab.h"
#include "services/LocalAdOverlay.h"

namespace UI {

namespace {

// A missing or malformed pair is not an error here: anything but an array of exactly two numbers
// gives the fallback.
Engine::Vector2 Vec2(const nlohmann::json& fields, const char* name, Engine::Vector2 fallback) {
    auto it = fields.find(name);
    if (it == fields.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

bool HasAny(const Engine::Prefab::ObjectData& o, const std::vector<std::string>& types) {
    for (const auto& c : o.components)
        if (std::find(types.begin(), types.end(), c.type) != types.end()) return true;
    return false;
}

// A picture that spans the whole canvas width is a backdrop (a shade), not something the player reads.
bool IsReading(const Engine::Rect& r) {
    // The one unit of slack lets a backdrop that rounding left slightly under 1080 wide still
    // count as full width.
    return r.width < PlayArea::ReferenceWidth - 1.f;
}

}  // namespace

Engine::Rect PlayArea::BannerBand() {
    // The overlay lays banners out in phone points; the reference canvas is that screen at 1080 wide.
    const float height =
        Engine::LocalAdOverlay::PhoneBannerHeight / Engine::LocalAdOverlay::ReferenceHeight * ReferenceHeight;
    // The banner's share of the overlay's height is kept: a banner of one sixteenth would be 120
    // units of 1920.
    return {0.f, 0.f, ReferenceWidth, height};
}

std::vector<PlayArea::Placed> PlayArea::Layout(const Engine::Prefab& screen,
                                               const std::vector<std::string>& types) {
    const auto& objects = screen.Objects();
    std::vector<Engine::Rect> rects(objects.size());
    std::vector<Placed> placed;
    const Engine::Rect canvas{0.f, 0.f, ReferenceWidth, ReferenceHeight};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto& o = objects[i];
        // Parents must come before their children in the object list, because a parent's rectangle
        // is read here already finished.
        const Engine::Rect parent = o.parent >= 0 ? rects[std::size_t(o.parent)] : canvas;
        if (!o.rect) {
            // An object without a rectangle passes its parent's on, so its children are still laid
            // out against a real area.
            rects[i] = o.parent >= 0 ? parent : canvas;
            continue;
        }
        const auto& f = o.rectFields;
        // A root with no rectangle of its own fills the canvas, as the screens are placed in the game.
        const Engine::Vector2 anchorMin = Vec2(f, "anchorMin", {0.5f, 0.5f});
        const Engine::Vector2 anchorMax = Vec2(f, "anchorMax", {0.5f, 0.5f});
        const Engine::Vector2 pivot = Vec2(f, "pivot", {0.5f, 0.5f});
        const Engine::Vector2 position = Vec2(f, "anchoredPosition", {0.f, 0.f});
        const Engine::Vector2 sizeDelta = Vec2(f, "sizeDelta", {100.f, 100.f});
        // Anchors 0 to 1 in a parent 1080 wide with a sizeDelta of -40 give a width of 1040; with
        // equal anchors the size is sizeDelta alone.
        const Engine::Vector2 size = (anchorMax - anchorMin) * parent.Size() + sizeDelta;
        const Engine::Vector2 anchor =
            parent.Min() + (anchorMin + (anchorMax - anchorMin) * pivot) * parent.Size();
        // For an anchor at x 540, position 0, width 100 and pivot 0.5, the left edge is 540 - 50 =
        // 490.
        const Engine::Vector2 min = anchor + position - pivot * size;
        rects[i] = {min.x, min.y, size.x, size.y};
        // Only matching objects are returned, but the rectangle is stored for all of them since
        // children measure from it.
        if (HasAny(o, types)) placed.push_back({o.label, rects[i]});
    }
    return placed;
}

Engine::Rect PlayArea::Compute(const std::string& screensFolder) {
    float top = ReferenceHeight;
    for (const char* file : {"/Hud.json", "/SettingsButton.json"}) {
        const auto screen = Engine::Prefab::Load(screensFolder + file);
        for (const Placed& p : Layout(*screen, {"Image", "Text", "Button"}))
            if (IsReading(p.rect)) top = std::min(top, p.rect.y);
    }
    const float bottom = BannerBand().Max().y;
    // If a reading reaches down into the banner's band the height becomes 0, not negative.
    return {0.f, bottom, ReferenceWidth, std::max(0.f, top - bottom)};
}

}  // namespace UI
