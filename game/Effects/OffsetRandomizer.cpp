/*
 * Picks a random quarter of the texture when the object wakes and applies that one offset to both
 * named textures of the chosen material.
 */
#include "Effects/OffsetRandomizer.h"

#include "core/Random.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/Shader.h"

namespace Effects {

void OffsetRandomizer::Awake() {
    Engine::MeshRenderer* renderer = _renderer.Get();
    // Leaves before the random draws, so an object without an enabled renderer does not shift the
    // sequence for others.
    if (!renderer || !renderer->Enabled()) return;
    // u before v: the draw order fixes which quarter a given seed gives.
    const float u = Engine::Random::Value();
    const float v = Engine::Random::Value();
    // With u = 0.7 and v = 0.2 the offset is (0.5, 0); exactly 0.5 counts as the lower half.
    _offset = Engine::Vector2(u > 0.5f ? 0.5f : 0.f, v > 0.5f ? 0.5f : 0.f);
    auto apply = [&](const std::string& name, int& id) {
        if (name.empty()) {
            id = 0;
            return;
        }
        id = Engine::Shader::PropertyToID(name);
        if (id == 0) return;
        if (Engine::Material* material = renderer->GetMaterial(_materialIndex))
            material->SetTextureOffset(id, _offset);
    };
    apply(_textureName, _textureID);
    apply(_bumpName, _bumpID);
}

}  // namespace Effects
