#pragma once

#include <string>

#include "core/Component.h"
#include "core/Handle.h"
#include "core/Math.h"

namespace Engine {
class MeshRenderer;
}

namespace Effects {

// Gives its object one of four texture variants when it wakes: the texture holds them in two rows of
// two, and an offset of 0.5 moves to the next one. The bump map gets the same offset.
class OffsetRandomizer final : public Engine::Component {
public:
    Engine::Vector2 Offset() const { return _offset; }

    // Designers' fields, set from the template.
    Engine::Handle<Engine::MeshRenderer> _renderer;
    int _materialIndex = 0;
    std::string _textureName;
    std::string _bumpName;

protected:
    void Awake() override;

private:
    Engine::Vector2 _offset{0.f, 0.f};
    // Shared by every randomizer: the property ids last looked up.
    static inline int _textureID = 0;
    static inline int _bumpID = 0;
};

}  // namespace Effects
