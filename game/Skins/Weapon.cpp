/*
 * Tints a weapon with blood and lets the tint fade. Every tint goes through SetBloodColor, which
 * writes the property named by _colorName, while the fade started by ShowBloodSplat works on the
 * main colour of the same material instance. The tween calls back into this object, so it must not
 * outlive it.
 */
#include "Skins/Weapon.h"

#include <fmt/format.h>

#include "core/GameObject.h"
#include "core/Log.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/Shader.h"
#include "tween/Tweens.h"

namespace Common {

// A bad material index is only logged, with the weapon's name, and start-up goes on. The weapon
// then starts with a transparent tint.
void Weapon::Awake() {
    if (Engine::MeshRenderer* renderer = _renderer.Get()) {
        const int count = int(renderer->SharedMaterials().size());
        if (_materialIndex < 0 || _materialIndex >= count)
            Engine::Log::Error(
                fmt::format("Weapon '{}': _materialIndex {} is out of range, its renderer has {} materials",
                            GetGameObject().Name(), _materialIndex, count));
    }
    SetBloodColor(Engine::Color(0.f, 0.f, 0.f, 0.f));
}

void Weapon::OnDestroy() {
    // The fade reaches into this weapon's material instances, which go with it.
    _colorFadeTween.Kill();
}

Engine::Material* Weapon::TintedMaterial() const {
    Engine::MeshRenderer* renderer = _renderer.Get();
    return renderer ? renderer->GetMaterial(_materialIndex) : nullptr;
}

void Weapon::SetBloodColor(const Engine::Color& color) {
    Engine::MeshRenderer* renderer = _renderer.Get();
    if (!renderer || !renderer->Enabled()) return;
    // Looked up again on each call because the id is shared by all weapons, whose colour names may
    // differ.
    _colorID = _colorName.empty() ? 0 : Engine::Shader::PropertyToID(_colorName);
    if (Engine::Material* material = TintedMaterial()) material->SetColor(_colorID, color);
}

void Weapon::HideBloodSplat() {
    SetBloodColor(Engine::Color(0.f, 0.f, 0.f, 0.f));
}

// A second hit during a fade replaces the running tween, so two fades never pull at the same
// alpha. The fade starts from the alpha the main colour has then, and the ease keeps it near that
// value until late in the three seconds.
void Weapon::ShowBloodSplat(const Engine::Color& color) {
    if (!_renderer) return;
    SetBloodColor(color);
    _colorFadeTween.Kill();
    // Always the main colour, whatever _colorName names; only its alpha moves.
    _colorFadeTween = Engine::Tweens::To<float>(
                          [this] {
                              // The material is fetched anew at each step; without one the alpha
                              // reads as 0.
                              Engine::Material* material = TintedMaterial();
                              return material ? material->GetColor().a : 0.f;
                          },
                          [this](float alpha) {
                              if (Engine::Material* material = TintedMaterial()) {
                                  Engine::Color c = material->GetColor();
                                  c.a = alpha;
                                  material->SetColor(c);
                              }
                          },
                          0.f, FadeDuration)
                          .SetEase(Engine::Ease::InExpo)
                          .SetTarget(*this);
}

}  // namespace Common
