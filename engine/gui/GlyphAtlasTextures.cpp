/*
 * Mirrors the pages of a glyph atlas into textures, one entry per page index, made on demand. Sync
 * and Page both go through SyncPage, which copies pixels only when the page's version differs from
 * the one last copied.
 */
#include "gui/GlyphAtlasTextures.h"

#include <algorithm>

#include "render/Texture.h"
#include "text/GlyphAtlas.h"

namespace Engine {

GlyphAtlasTextures::GlyphAtlasTextures(GlyphAtlas& atlas) : _atlas(atlas) {}
GlyphAtlasTextures::~GlyphAtlasTextures() = default;

GlyphAtlasTextures& GlyphAtlasTextures::Shared() {
    static GlyphAtlasTextures textures(GlyphAtlas::Shared());
    return textures;
}

void GlyphAtlasTextures::SyncPage(int index) {
    const AtlasPage& page = _atlas.Page(index);
    if (std::size_t(index) >= _pages.size()) _pages.resize(std::size_t(index) + 1);
    Entry& entry = _pages[std::size_t(index)];
    // A page that changed size gets a new texture, so a pointer from an earlier Page() call may no
    // longer be the current one; ask again after the atlas changes.
    if (!entry.texture || entry.texture->Width() != page.width || entry.texture->Height() != page.height) {
        entry.texture = std::make_shared<Texture>(page.width, page.height, TextureFormat::Alpha8);
        entry.texture->SetName("glyph atlas page " + std::to_string(index));
        entry.texture->SetMipMaps(false);
        entry.texture->SetWrapMode(TextureWrapMode::Clamp);
        entry.synced = false;
    }
    // synced is kept apart from version because a new entry's version 0 could equal the page's
    // own.
    if (entry.synced && entry.version == page.version) return;
    auto& pixels = entry.texture->MutablePixels();
    std::copy_n(page.pixels.begin(), std::min(pixels.size(), page.pixels.size()), pixels.begin());
    entry.texture->Apply();
    entry.version = page.version;
    entry.synced = true;
}

void GlyphAtlasTextures::Sync() {
    for (int i = 0; i < _atlas.PageCount(); ++i) SyncPage(i);
}

const Texture* GlyphAtlasTextures::Page(int index) {
    if (index < 0 || index >= _atlas.PageCount()) return nullptr;
    SyncPage(index);
    return _pages[std::size_t(index)].texture.get();
}

}  // namespace Engine
