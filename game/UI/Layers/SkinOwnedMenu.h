#pragma once

#include <memory>

#include "UI/Layers/UILayer.h"
#include "tween/Tween.h"

namespace Engine {
class ComponentRegistry;
class SignalBus;
class Transform;

namespace UI {
class Button;
class Image;
}  // namespace UI
}  // namespace Engine

namespace Skins {
struct Skin;
}

namespace UI::Layers {

// Presents a newly owned skin over turning rays; its continue equips it.
class SkinOwnedMenu final : public UILayer {
public:
    void Construct(Engine::SignalBus& signalBus);

    void Show() override;

protected:
    void Awake() override;

public:
    // Its designers' fields, read when a scene or template names the component.
    static void Register(Engine::ComponentRegistry& registry);

private:
    void Continue();

    Engine::UI::Image* _skinImage = nullptr;
    Engine::Transform* _raysTransform = nullptr;
    float _raysRotationDuration = 1.f;
    Engine::UI::Button* _continueButton = nullptr;

    std::shared_ptr<const Skins::Skin> _ownedSkin;
    Engine::Tween _raysTween;
    Engine::SignalBus* _signalBus = nullptr;
};

}  // namespace UI::Layers
