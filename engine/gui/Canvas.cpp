#include "gui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "core/RectTransform.h"

namespace Engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::ActiveCanvases() {
    return Registry();
}

void Canvas::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
    _appliedScreen = {-1.f, -1.f};
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

float Canvas::ScaleWithScreenSize(Vector2 screenSize, Vector2 referenceResolution, float match) {
    if (screenSize.x <= 0.f || screenSize.y <= 0.f || referenceResolution.x <= 0.f ||
        referenceResolution.y <= 0.f)
        return 1.f;
    // Averaging in log space keeps the result symmetric: a screen twice as wide and half as high as
    // the reference scales by 1 at an even match.
    float logWidth = std::log2(screenSize.x / referenceResolution.x);
    float logHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(Math::Lerp(logWidth, logHeight, Math::Clamp01(match)));
}

float Canvas::ScaleFactorFor(Vector2 screenSize) const {
    if (_scaleMode == CanvasScaleMode::ConstantPixelSize) return _constantScaleFactor;
    return ScaleWithScreenSize(screenSize, _referenceResolution, _matchWidthOrHeight);
}

RectTransform* Canvas::GetRectTransform() const {
    return GetGameObject().GetRectTransform();
}

void Canvas::ApplyScreen(Vector2 screenSize) {
    float scale = ScaleFactorFor(screenSize);
    RectTransform* rect = GetRectTransform();
    if (!rect) return;
    Vector2 size = screenSize / scale;
    const Vector3 center{screenSize.x * 0.5f, screenSize.y * 0.5f, 0.f};
    // Only touch the transform on a real change: every write re-dirties the whole UI subtree.
    bool same = screenSize == _appliedScreen && scale == _appliedScale && rect->SizeDelta() == size &&
                rect->Pivot() == Vector2(0.5f) && rect->LocalScale() == Vector3(scale, scale, 1.f) &&
                glm::length(rect->Position() - center) < 1e-3f &&
                std::abs(glm::dot(rect->Rotation(), Quaternion(1.f, 0.f, 0.f, 0.f))) > 1.f - 1e-6f;
    if (same) return;
    _appliedScreen = screenSize;
    _appliedScale = scale;
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetLocalScale({scale, scale, 1.f});
    rect->SetRotation(Quaternion(1.f, 0.f, 0.f, 0.f));
    rect->SetPosition(center);
}

}  // namespace Engine
