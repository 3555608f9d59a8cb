#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "text/Font.h"

namespace Engine {

// What a text component draws with: a primary face followed by its fallback chain. A character
// takes the first face that has it; one that no face has shows as the primary's .notdef.
class FontAsset final {
public:
    FontAsset(std::string name, std::vector<std::shared_ptr<Font>> faces);

    const std::string& Name() const { return _name; }
    std::uint32_t Id() const { return _id; }
    const std::vector<std::shared_ptr<Font>>& Faces() const { return _faces; }
    const Font* Face(std::size_t index) const { return _faces[index].get(); }
    // Null only for an asset none of whose faces could be loaded.
    const Font* Primary() const { return _faces.empty() ? nullptr : _faces.front().get(); }

    // Index of the first face with a glyph for `c`, or -1.
    int FaceFor(char32_t c) const;

private:
    std::string _name;
    std::uint32_t _id = 0;
    std::vector<std::shared_ptr<Font>> _faces;
};

}  // namespace Engine
