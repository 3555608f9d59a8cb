#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/TextGenerator.h"

namespace Engine {
class Sprite;
}  // namespace Engine

namespace Engine::UI {

// The pictures a text can show inline with <sprite name="...">, a designers' JSON asset:
//   {"type": "TextSpriteAsset", "sprites": [{"name": "video", "sprite": {"asset": "sprites/ui/video.png"},
//    "scale": 1.0}]}
// Each picture is as tall as the font's line band times its scale and keeps its sprite's proportions.
struct TextSpriteAsset {
    struct Entry {
        std::string name;
        std::shared_ptr<Sprite> sprite;
        float scale = 1.f;
    };
    std::vector<Entry> sprites;

    // The layout's view of the entries, in the same order (rebuilt when the entries change).
    const std::vector<InlineSprite>& InlineSprites() const;

private:
    mutable std::vector<InlineSprite> _inline;
};

}  // namespace Engine::UI
