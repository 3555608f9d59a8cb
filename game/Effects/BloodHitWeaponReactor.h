#pragma once

#include "core/Handle.h"
#include "di/Interfaces.h"
#include "rx/CompositeDisposable.h"

namespace Engine {
class SignalBus;
}

namespace Common {
class Weapon;
}

namespace Effects {

// Tints the equipped skin weapon with the struck hand part's blood and clears it when a lost level
// is restarted. The weapon is the one the last SkinApplied named, also on nail levels where it hides.
class BloodHitWeaponReactor final : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Inject = Engine::Deps<Engine::SignalBus&>;

    explicit BloodHitWeaponReactor(Engine::SignalBus& signalBus);

    void Initialize() override;
    void Dispose() override;

private:
    Engine::Rx::CompositeDisposable _compositeDisposable;
    Engine::SignalBus& _signalBus;
    Engine::Handle<Common::Weapon> _currentWeapon;
};

}  // namespace Effects
