#pragma once

#include "UI/Layers/UILayer.h"
#include "UI/ShopSkinCell.h"

namespace Engine {
class ComponentRegistry;
class SignalBus;
class Transform;

namespace UI {
class Button;
}
}  // namespace Engine

namespace Common {
class PlayerProfile;
}

namespace Skins {
struct SkinsSequence;
}

namespace UI::Layers {

// The skins as one page of cells, with a video button for the selected skin and one for a random
// unlocked skin. A hidden shop still follows every skin message, so it is up to date when shown.
class ShopMenu final : public UILayer {
public:
    void Construct(Common::PlayerProfile& playerProfile, const Skins::SkinsSequence& skinsSequence,
                   ::UI::ShopSkinCell::Factory& shopSkinCellFactory, Engine::SignalBus& signalBus);

    void Show() override;

    // The last availability answer, whichever screen asked; shared by every shop menu.
    static bool IsRewardedAdAvailable() { return _isRewardedAdAvailable; }

protected:
    void Awake() override;

public:
    // Its designers' fields, read when a scene or template names the component.
    static void Register(Engine::ComponentRegistry& registry);

private:
    void SetButton(Engine::UI::Button& button, bool isOn);
    void UpdateButtons();

    Engine::UI::Button* _closeButton = nullptr;
    Engine::UI::Button* _watchVideoForSelectedSkinButton = nullptr;
    Engine::UI::Button* _watchVideoForRandomSkinButton = nullptr;
    Engine::Transform* _shopSkinCellsGroupTransform = nullptr;
    int _shopSkinCellsOnePageCount = 0;

    Common::PlayerProfile* _playerProfile = nullptr;
    ::UI::ShopSkinCell::Factory* _shopSkinCellFactory = nullptr;
    Engine::SignalBus* _signalBus = nullptr;
    const Skins::SkinsSequence* _skinsSequence = nullptr;

    static inline bool _isRewardedAdAvailable = false;
};

}  // namespace UI::Layers
