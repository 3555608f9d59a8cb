#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class GlyphAtlas;
class Texture;

// The renderer's textures for the pages of a glyph atlas (single-channel, so text tints by its
// vertex colour). A page is copied again only after new glyphs were written to it.
class GlyphAtlasTextures final {
public:
    explicit GlyphAtlasTextures(GlyphAtlas& atlas);
    ~GlyphAtlasTextures();
    // The textures of GlyphAtlas::Shared().
    static GlyphAtlasTextures& Shared();

    // Brings every page's texture up to date.
    void Sync();
    // The texture of a page, up to date; null for a page the atlas does not have.
    const Texture* Page(int index);

private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        std::uint32_t version = 0;
        bool synced = false;
    };
    void SyncPage(int index);

    GlyphAtlas& _atlas;
    std::vector<Entry> _pages;
};

}  // namespace Engine
