#pragma once

#include <vector>

#include "core/Math.h"
#include "gui/UIBehaviour.h"

namespace Engine {

class RectTransform;

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// A screen-space overlay: the root of a UI tree drawn over the 3D scene. Its rectangle covers the
// screen in canvas units; with ScaleWithScreenSize one unit is a pixel of the reference resolution,
// blended between matching the width (0) and the height (1) on a log scale, so a 1080x1920 layout
// keeps its look on any phone. Designers' fields: "scaleMode" ("ScaleWithScreenSize"),
// "referenceResolution" ([1080, 1920]), "matchWidthOrHeight" (0.5), "scaleFactor" (1, constant mode),
// "sortOrder" (0: higher draws above and takes pointers first). A canvas below another canvas is
// part of that one's tree: it draws in its place in the hierarchy and its own settings are unused.
class Canvas final : public UIBehaviour {
public:
    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { _scaleMode = mode; }
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(const Vector2& value) { _referenceResolution = value; }
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value) { _matchWidthOrHeight = Math::Clamp01(value); }
    float ConstantScaleFactor() const { return _constantScaleFactor; }
    void SetConstantScaleFactor(float value) { _constantScaleFactor = value > 0.f ? value : 1.f; }
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int value) { _sortOrder = value; }

    // Screen pixels per canvas unit for a screen of that size.
    float ScaleFactorFor(Vector2 screenSize) const;
    static float ScaleWithScreenSize(Vector2 screenSize, Vector2 referenceResolution, float match);
    // The factor applied by the last layout.
    float ScaleFactor() const { return _appliedScale; }

    // Places the canvas's rectangle over a screen of that size (the UI system does this every frame;
    // nothing changes when the screen and the settings are the same as last time).
    void ApplyScreen(Vector2 screenSize);

    RectTransform* GetRectTransform() const;

    // Enabled canvases on active objects, in the order they became enabled.
    static const std::vector<Canvas*>& ActiveCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution{1080.f, 1920.f};
    float _matchWidthOrHeight = 0.5f;
    float _constantScaleFactor = 1.f;
    int _sortOrder = 0;
    float _appliedScale = 1.f;
    Vector2 _appliedScreen{-1.f, -1.f};
};

}  // namespace Engine
