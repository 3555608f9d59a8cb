/*
 * Derives from each sprite entry the name, width-to-height ratio and scale that the text layout
 * works with.
 */
#include "gui/TextSpriteAsset.h"

#include "render/Sprite.h"

namespace Engine::UI {

const std::vector<InlineSprite>& TextSpriteAsset::InlineSprites() const {
    _inline.resize(sprites.size());
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Entry& e = sprites[i];
        Vector2 size = e.sprite ? e.sprite->Size() : Vector2(1.f);
        // A 64 by 32 sprite gives 2; a missing sprite or zero height gives 1.
        _inline[i] = {e.name, size.y > 0.f ? size.x / size.y : 1.f, e.scale};
    }
    return _inline;
}

}  // namespace Engine::UI
