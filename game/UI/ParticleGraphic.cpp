/*
 * Redraws the particles of the ParticleSystem on the same object as canvas rectangles. Awake looks
 * the system up, Update marks the mesh dirty while there is something to draw or clear, and
 * OnPopulateMesh adds one rectangle per visible particle.
 */
#include "UI/ParticleGraphic.h"

#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Transform.h"
#include "gui/Graphic.h"
#include "render/ParticleSystem.h"
#include "render/Sprite.h"

namespace UI {

void ParticleGraphic::Awake() {
    _particleSystem = GetComponent<Engine::ParticleSystem>();
    // A missing system is logged and not fatal: Update and OnPopulateMesh both test the pointer,
    // so the graphic just draws nothing.
    if (!_particleSystem)
        Engine::Log::Error("ParticleGraphic on '" + GetGameObject().Name() +
                           "' has no ParticleSystem on its object");
}

void ParticleGraphic::Update() {
    // The particles move every frame while there are any, and once more to clear the last ones away.
    const bool has = _particleSystem && _particleSystem->particleCount() > 0;
    // With counts of 3, 0 and 0 in successive frames, the first two mark the mesh dirty and the
    // third does not.
    if (has || _hadParticles) SetVerticesDirty();
    _hadParticles = has;
}

void ParticleGraphic::OnPopulateMesh(Engine::UIDrawList& mesh, const Engine::Rect&) {
    if (!_particleSystem) return;
    const Engine::Texture* texture = _sprite ? _sprite->GetTexture().get() : nullptr;
    const Engine::Vector2 uvMin = _sprite ? _sprite->UvMin() : Engine::Vector2(0.f);
    const Engine::Vector2 uvMax = _sprite ? _sprite->UvMax() : Engine::Vector2(1.f);
    const Engine::Transform& own = GetTransform();
    for (const auto& p : _particleSystem->Particles()) {
        // Particles are placed in world space but the mesh is in this object's space; the local
        // depth is dropped.
        const Engine::Vector3 local = own.InverseTransformPoint(_particleSystem->WorldPosition(p));
        const float half = _particleSystem->CurrentSize(p) * 0.5f;
        if (half <= 0.f) continue;
        const Engine::Vector2 centre{local.x, local.y};
        // A particle of size 8 centred at (10, 20) covers (6, 16) to (14, 24).
        mesh.AddRect(centre - Engine::Vector2(half), centre + Engine::Vector2(half), uvMin, uvMax,
                     _particleSystem->CurrentColor(p), texture);
    }
}

void ParticleGraphic::Register(Engine::ComponentRegistry& registry) {
    registry.RegisterDerived<ParticleGraphic, Engine::UI::Graphic>(
        "ParticleGraphic", [](ParticleGraphic& c, Engine::FieldReader& r) { r.Read("_sprite", c._sprite); });
}

}  // namespace UI
