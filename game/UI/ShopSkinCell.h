#pragma once

#include <memory>

#include "core/Component.h"
#include "core/Math.h"
#include "di/Factory.h"
#include "gui/EventInterfaces.h"

namespace Engine {
class ComponentRegistry;
class GameObject;
class ParticleSystem;
class SignalBus;
class Sprite;

namespace UI {
class Button;
class Image;
}  // namespace UI
}  // namespace Engine

namespace Common {
class PlayerProfile;
}

namespace Skins {
struct Skin;
}

namespace UI {

class ButtonAnimatorGroup;

// One cell of the shop: empty (no skin), locked, unlocked or owned. A tap on an owned skin equips
// it; a tap on an unlocked one selects it for the shop's video button. Locked and empty cells keep
// the template's own look and ignore taps.
class ShopSkinCell final : public Engine::Component, public Engine::IDeselectHandler {
public:
    class Factory : public Engine::Factory<ShopSkinCell, std::shared_ptr<const Skins::Skin>> {};

    void Construct(std::shared_ptr<const Skins::Skin> skin, Common::PlayerProfile& playerProfile,
                   Engine::SignalBus& signalBus);

    void OnDeselect(const Engine::PointerEventData& eventData) override;

    const std::shared_ptr<const Skins::Skin>& Skin() const { return _skin; }

protected:
    void Awake() override;
    void Start() override;

public:
    // Its designers' fields, read when a scene or template names the component.
    static void Register(Engine::ComponentRegistry& registry);

private:
    void SetLook(const std::shared_ptr<const Engine::Sprite>& sprite);
    void SetUnlockedLook();
    void SetOwnedLook();
    void SelectSkin();
    void SelectCell();

    Engine::UI::Button* _selectButton = nullptr;
    Engine::UI::Image* _buttonImage = nullptr;
    Engine::UI::Image* _backgroundImage = nullptr;
    Engine::GameObject* _outlineImage = nullptr;
    Engine::GameObject* _unknownSkinImage = nullptr;
    Engine::UI::Image* _skinImage = nullptr;
    Engine::GameObject* _ownEffect = nullptr;
    Engine::ParticleSystem* _selectParticleSystem = nullptr;
    Engine::GameObject* _checkmark = nullptr;
    ButtonAnimatorGroup* _buttonAnimatorGroup = nullptr;
    Engine::Color _unlockedBackgroundColor;
    Engine::Color _ownedBackgroundColor;
    Engine::Color _selectedBackgroundColor;
    Engine::Color _initialBackgroundColor;

    Common::PlayerProfile* _playerProfile = nullptr;
    Engine::SignalBus* _signalBus = nullptr;
    std::shared_ptr<const Skins::Skin> _skin;
    bool _listensToClicks = false;
};

}  // namespace UI
