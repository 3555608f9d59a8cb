/*
 * Numbers each asset and finds the first face that can draw a character.
 */
#include "text/FontAsset.h"

#include <atomic>

namespace Engine {

FontAsset::FontAsset(std::string name, std::vector<std::shared_ptr<Font>> faces)
    : _name(std::move(name)), _faces(std::move(faces)) {
    static std::atomic<std::uint32_t> next{1};
    _id = next++;
    // Removing nulls here lets FaceFor and its callers use every index unchecked.
    std::erase(_faces, nullptr);
}

int FontAsset::FaceFor(char32_t c) const {
    for (std::size_t i = 0; i < _faces.size(); ++i)
        if (_faces[i]->HasGlyph(c)) return static_cast<int>(i);
    return -1;
}

}  // namespace Engine
