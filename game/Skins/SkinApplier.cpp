#include "Skins/SkinApplier.h"

#include <stdexcept>

#include "Common/PlayerProfile.h"
#include "Skins/Commands.h"
#include "Skins/Signals.h"
#include "Skins/Skin.h"
#include "Skins/Weapon.h"
#include "core/GameObject.h"
#include "core/Prefab.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "di/SignalBus.h"

namespace Skins {

SkinApplier::SkinApplier(Common::PlayerProfile& playerProfile,
                         Engine::Transform& weaponSkinContainerTransform, Engine::SignalBus& signalBus)
    : _playerProfile(playerProfile),
      _signalBus(signalBus),
      _weaponSkinContainerTransform(weaponSkinContainerTransform) {}

void SkinApplier::Initialize() {
    // Direct, so the weapon is replaced before the screens' stream handlers of the same command run.
    _applySkinSubscription = _signalBus.Subscribe<Commands::ApplySkin>(
        [this](const Commands::ApplySkin& command) { ApplySkin(command.Skin()); });
}

void SkinApplier::Dispose() {
    _applySkinSubscription.Dispose();
}

void SkinApplier::ApplySkin(const std::shared_ptr<const Skin>& skin) {
    if (!skin || !skin->Prefab) throw std::invalid_argument("ApplySkin needs a skin with a weapon template");
    // Also for the skin already equipped: a fresh weapon drops any blood on the old one.
    if (Common::Weapon* current = _currentWeapon.Get()) Engine::Destroy(&current->GetGameObject());
    Engine::GameObject& copy =
        _weaponSkinContainerTransform.GetScene().Instantiate(*skin->Prefab, &_weaponSkinContainerTransform);
    _currentWeapon = copy.GetComponent<Common::Weapon>();
    _playerProfile.SetSelectedSkin(skin->Index);
    _signalBus.Fire(Signals::SkinApplied(_currentWeapon));
}

}  // namespace Skins
