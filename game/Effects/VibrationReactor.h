/*
 * Declares the reactor that turns bus signals into haptics; Initialize connects it and Dispose
 * disconnects it.
 */
#pragma once

#include "di/Interfaces.h"
#include "haptics/HapticPreset.h"
#include "rx/CompositeDisposable.h"

namespace Engine {
class SignalBus;
}

namespace Common {
class PlayerProfile;
}

namespace Effects {

// Plays haptic presets for strikes, results and skin picks, and owns the vibration switch.
class VibrationReactor final : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Inject = Engine::Deps<Common::PlayerProfile&, Engine::SignalBus&>;

    VibrationReactor(Common::PlayerProfile& playerProfile, Engine::SignalBus& signalBus);

    void Initialize() override;
    void Dispose() override;

    void EnableVibration(bool value);
    bool IsVibrationEnabled() const { return _isVibrationEnabled; }

private:
    void PlayVibration(Engine::HapticPreset preset);

    Engine::Rx::CompositeDisposable _compositeDisposable;
    // Held by reference, as is the bus, so both must outlive this object.
    Common::PlayerProfile& _playerProfile;
    Engine::SignalBus& _signalBus;
    // A stand-by value until Initialize loads the player's saved choice.
    bool _isVibrationEnabled = true;
};

}  // namespace Effects
