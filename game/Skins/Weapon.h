#pragma once

#include <string>

#include "core/Component.h"
#include "core/Handle.h"
#include "core/Math.h"
#include "tween/Tween.h"

namespace Engine {
class Material;
class MeshRenderer;
}  // namespace Engine

namespace Common {

// On every weapon template: tints one of the renderer's own material instances with blood and fades
// the tint out. The blood reactor drives it.
class Weapon final : public Engine::Component {
public:
    static constexpr float FadeDuration = 3.f;

    // Takes the colour at once, then fades the main colour's alpha to 0 over three seconds.
    void ShowBloodSplat(const Engine::Color& color);
    // Transparent black; a fade under way is left to run.
    void HideBloodSplat();

    bool IsFading() const { return _colorFadeTween.IsActive(); }

    // Designers' fields, set from the template.
    Engine::Handle<Engine::MeshRenderer> _renderer;
    int _materialIndex = 0;
    std::string _colorName;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetBloodColor(const Engine::Color& color);
    Engine::Material* TintedMaterial() const;

    Engine::Tween _colorFadeTween;
    // Shared by every weapon: the property id of the last colour name used.
    static inline int _colorID = 0;
};

}  // namespace Common
