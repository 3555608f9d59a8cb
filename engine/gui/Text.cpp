/*
 * Lays out a label's text and turns the result into two meshes, one for glyphs and one for inline
 * sprites. The setters store a value and mark the vertices dirty only when it differs, so setting
 * the same value again causes no rebuild. OnPopulateMesh gathers the fields into settings, has the
 * shared generator fill _layout, then converts the glyph and sprite quads to rectangles.
 * CollectMeshes hands both meshes on for drawing. Labels share one default sprite set, looked up
 * on first need.
 */
#include "gui/Text.h"

#include "core/Resources.h"
#include "gui/GlyphAtlasTextures.h"
#include "gui/TextSpriteAsset.h"
#include "render/Sprite.h"
#include "text/FontAsset.h"
#include "text/FontLibrary.h"

namespace Engine::UI {

namespace {
struct DefaultSet {
    std::shared_ptr<TextSpriteAsset> asset;
    bool looked = false;  // set explicitly, or the default file was tried
};
DefaultSet& Defaults() {
    static DefaultSet set;
    return set;
}
}  // namespace

const std::shared_ptr<TextSpriteAsset>& Text::DefaultSpriteAsset() {
    DefaultSet& set = Defaults();
    if (!set.looked) {
        // Marked before the attempt, so a missing or damaged file is not looked for again and
        // later calls return the same null pointer. The asset's loader must therefore be
        // registered before the first call.
        set.looked = true;
        // TryLoad logs a damaged file and gives none: the tags then show as nothing, never a crash.
        if (Resources::HasLoader<TextSpriteAsset>() && Resources::Exists(DefaultSpriteAssetPath))
            set.asset = Resources::TryLoad<TextSpriteAsset>(DefaultSpriteAssetPath);
    }
    return set.asset;
}

void Text::SetSpriteAsset(std::shared_ptr<TextSpriteAsset> asset) {
    if (asset == _spriteAsset) return;
    _spriteAsset = std::move(asset);
    SetVerticesDirty();
}

void Text::SetText(std::string_view value) {
    if (value == _text) return;
    _text.assign(value.data(), value.size());
    SetVerticesDirty();
}

void Text::SetFont(std::shared_ptr<FontAsset> font) {
    if (font == _font) return;
    _font = std::move(font);
    SetVerticesDirty();
}

void Text::SetFontSize(float value) {
    if (value == _fontSize) return;
    _fontSize = value;
    SetVerticesDirty();
}

void Text::SetEnableAutoSizing(bool value) {
    if (value == _autoSize) return;
    _autoSize = value;
    SetVerticesDirty();
}

void Text::SetFontSizeMin(float value) {
    if (value == _fontSizeMin) return;
    _fontSizeMin = value;
    SetVerticesDirty();
}

void Text::SetFontSizeMax(float value) {
    if (value == _fontSizeMax) return;
    _fontSizeMax = value;
    SetVerticesDirty();
}

void Text::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
    if (horizontal == _horizontal && vertical == _vertical) return;
    _horizontal = horizontal;
    _vertical = vertical;
    SetVerticesDirty();
}

void Text::SetEnableWordWrapping(bool value) {
    if (value == _wrap) return;
    _wrap = value;
    SetVerticesDirty();
}

void Text::SetLineSpacing(float value) {
    if (value == _lineSpacing) return;
    _lineSpacing = value;
    SetVerticesDirty();
}

const FontAsset* Text::ResolvedFont() {
    // The default is kept in _font, so Font() returns it after a build, and the raw pointer given
    // out stays owned by the label. Setting a null font makes the next build resolve the default
    // again.
    if (!_font) _font = FontLibrary::Shared().DefaultFont();
    return _font.get();
}

const TextLayout& Text::ForceLayout() {
    Rebuild(_pixelsPerUnit);
    return _layout;
}

void Text::OnPopulateMesh(UIDrawList& mesh, const Rect& rect) {
    // This list belongs to the label, so it is emptied here; otherwise the sprites of earlier
    // builds would pile up.
    _spriteMesh.Clear();
    TextGenerationSettings settings;
    settings.font = ResolvedFont();
    settings.fontSize = _fontSize;
    settings.autoSize = _autoSize;
    settings.fontSizeMin = _fontSizeMin;
    settings.fontSizeMax = _fontSizeMax;
    settings.width = rect.width;
    settings.height = rect.height;
    settings.horizontalAlignment = _horizontal;
    settings.verticalAlignment = _vertical;
    settings.wrap = _wrap;
    settings.lineSpacing = _lineSpacing;
    settings.color = Color::White();  // the colour is a tint at draw time, so colour tweens never re-lay out
    settings.pixelsPerUnit = _pixelsPerUnit;
    const TextSpriteAsset* sprites = _spriteAsset.get();
    // The label's own set wins. The default one is fetched only for text that contains a sprite
    // tag, so plain labels never cause the file to be loaded.
    if (!sprites && _text.find("<sprite") != std::string::npos) sprites = DefaultSpriteAsset().get();
    if (sprites) settings.sprites = &sprites->InlineSprites();
    TextGenerator& generator = TextGenerator::Shared();
    generator.Generate(_text, settings, _layout);

    GlyphAtlasTextures& textures = GlyphAtlasTextures::Shared();
    // With rect.y 10 and height 100, top is 110, and a quad from y0 5 to y1 25 lands between 85
    // and 105.
    const float top = rect.y + rect.height;
    for (const GlyphQuad& q : _layout.glyphs) {
        const Texture* page = textures.Page(q.atlasPage);
        if (!page) continue;
        // The layout's y runs down from the top and the atlas's v from its first row; ours run up.
        mesh.AddRect({rect.x + q.x0, top - q.y1}, {rect.x + q.x1, top - q.y0}, {q.u0, 1.f - q.v1},
                     {q.u1, 1.f - q.v0}, q.color, page);
    }
    for (const SpriteQuad& q : _layout.sprites) {
        // The index fits the entries because InlineSprites lists them in the same order.
        const Sprite* sprite = sprites->sprites[std::size_t(q.spriteIndex)].sprite.get();
        if (!sprite || !sprite->GetTexture()) continue;
        _spriteMesh.AddRect({rect.x + q.x0, top - q.y1}, {rect.x + q.x1, top - q.y0}, sprite->UvMin(),
                            sprite->UvMax(), q.color, sprite->GetTexture().get());
    }
}

void Text::CollectMeshes(std::vector<UIDrawItem>& out, const Matrix4& toScreen, const Color& tint) {
    Graphic::CollectMeshes(out, toScreen, tint);
    // False keeps the pictures' own colours and applies only the tint's alpha, which is why
    // sprites have a list apart from the glyphs.
    _spriteMesh.CollectItems(toScreen, tint, false, out);
}

}  // namespace Engine::UI
