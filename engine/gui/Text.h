#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "gui/Graphic.h"
#include "text/TextGenerator.h"

namespace Engine {
class FontAsset;
}  // namespace Engine

namespace Engine::UI {

struct TextSpriteAsset;

// A label laid out by the text module: each script run shaped in the order given (pre-shaped
// Arabic and reversed Hebrew show right), wrapped to the rectangle, optionally auto-sized.
// Designers' fields: "text" (""), "font" (a font asset file, {"asset": "fonts/....json"}; the Noto
// chain when absent), "fontSize" (36), "enableAutoSizing" (false), "fontSizeMin" (18),
// "fontSizeMax" (72), "alignment" ("TopLeft", "Top", "TopRight", "Left", "Center", "Right",
// "BottomLeft", "Bottom", "BottomRight"), "enableWordWrapping" (true), "lineSpacing" (1, times the
// font's line height), "spriteAsset" (a TextSpriteAsset file for <sprite name="...">; the default
// set, ui/TextSprites.json, when absent), "color", "raycastTarget" (true). Inline sprites keep their own
// colours and take the text's alpha.
class Text final : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    // Rebuilds only when the text really changed; copies into the label's own buffer, so a caller's
    // builder can be handed over as a view.
    void SetText(std::string_view value);

    const std::shared_ptr<FontAsset>& Font() const { return _font; }
    void SetFont(std::shared_ptr<FontAsset> font);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float value);
    bool EnableAutoSizing() const { return _autoSize; }
    void SetEnableAutoSizing(bool value);
    float FontSizeMin() const { return _fontSizeMin; }
    void SetFontSizeMin(float value);
    float FontSizeMax() const { return _fontSizeMax; }
    void SetFontSizeMax(float value);
    HorizontalAlignment GetHorizontalAlignment() const { return _horizontal; }
    VerticalAlignment GetVerticalAlignment() const { return _vertical; }
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
    bool EnableWordWrapping() const { return _wrap; }
    // False lets lines run past the rectangle's sides instead of wrapping.
    void SetEnableWordWrapping(bool value);
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float value);

    const std::shared_ptr<TextSpriteAsset>& SpriteAsset() const { return _spriteAsset; }
    void SetSpriteAsset(std::shared_ptr<TextSpriteAsset> asset);
    // The pictures of texts that name no sprite asset of their own: the one set here, else the file
    // DefaultSpriteAssetPath when the assets have it.
    static constexpr const char* DefaultSpriteAssetPath = "ui/TextSprites.json";
    static const std::shared_ptr<TextSpriteAsset>& DefaultSpriteAsset();

    // The layout of the last build (the size chosen by auto-sizing is its fontSize).
    const TextLayout& Layout() const { return _layout; }
    // Builds the layout now if anything changed (tests and measuring code).
    const TextLayout& ForceLayout();

protected:
    void OnPopulateMesh(UIDrawList& mesh, const Rect& rect) override;
    void CollectMeshes(std::vector<UIDrawItem>& out, const Matrix4& toScreen, const Color& tint) override;
    void OnScaleFactorChanged(float scaleFactor) override {
        _pixelsPerUnit = scaleFactor;
        SetVerticesDirty();
    }

private:
    const FontAsset* ResolvedFont();

    std::string _text;
    std::shared_ptr<FontAsset> _font;
    float _fontSize = 36.f;
    bool _autoSize = false;
    float _fontSizeMin = 18.f;
    float _fontSizeMax = 72.f;
    HorizontalAlignment _horizontal = HorizontalAlignment::Left;
    VerticalAlignment _vertical = VerticalAlignment::Top;
    bool _wrap = true;
    float _lineSpacing = 1.f;
    float _pixelsPerUnit = 1.f;
    std::shared_ptr<TextSpriteAsset> _spriteAsset;
    TextLayout _layout;
    UIDrawList _spriteMesh;
};

}  // namespace Engine::UI
