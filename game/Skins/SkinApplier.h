#pragma once

#include <memory>

#include "core/Handle.h"
#include "di/Interfaces.h"
#include "rx/Disposable.h"

namespace Engine {
class SignalBus;
class Transform;
}  // namespace Engine

namespace Common {
class PlayerProfile;
class Weapon;
}  // namespace Common

namespace Skins {

struct Skin;

// Equips a skin: replaces the weapon under the scene's weapon skin container by a fresh copy of the
// skin's template and remembers the skin as the selected one.
class SkinApplier final : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Inject = Engine::Deps<Common::PlayerProfile&, Engine::Transform&, Engine::SignalBus&>;

    SkinApplier(Common::PlayerProfile& playerProfile, Engine::Transform& weaponSkinContainerTransform,
                Engine::SignalBus& signalBus);

    void Initialize() override;
    void Dispose() override;

    // The equipped weapon; none before the first skin is applied.
    Common::Weapon* CurrentWeapon() const { return _currentWeapon.Get(); }

private:
    void ApplySkin(const std::shared_ptr<const Skin>& skin);

    Common::PlayerProfile& _playerProfile;
    Engine::SignalBus& _signalBus;
    Engine::Transform& _weaponSkinContainerTransform;
    Engine::Handle<Common::Weapon> _currentWeapon;
    Engine::Rx::Disposable _applySkinSubscription;
};

}  // namespace Skins
