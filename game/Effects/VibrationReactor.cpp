/*
 * Maps gameplay and skin signals to haptic presets. Initialize subscribes to the bus and loads the
 * saved switch from the player profile; the handlers then go through PlayVibration, which tests
 * that switch. EnableVibration updates the profile and the cached switch together. Dispose ends
 * the subscriptions, whose callbacks capture this object.
 */
#include "Effects/VibrationReactor.h"

#include "Common/Commands.h"
#include "Common/PlayerProfile.h"
#include "Gameplay/Signals.h"
#include "Skins/Signals.h"
#include "di/SignalBus.h"
#include "haptics/Haptics.h"

namespace Effects {

using Gameplay::Interaction::InteractionType;

VibrationReactor::VibrationReactor(Common::PlayerProfile& playerProfile, Engine::SignalBus& signalBus)
    : _playerProfile(playerProfile), _signalBus(signalBus) {}

void VibrationReactor::Initialize() {
    using Signals = Gameplay::Signals;
    _signalBus.GetStream<Common::Commands::EnableVibration>()
        .Subscribe(
            [this](const Common::Commands::EnableVibration& command) { EnableVibration(command.Value()); })
        .AddTo(_compositeDisposable);
    // GameplayReactor fires Interacted at the tap, while the weapon is still starting its drop,
    // but Miss only when the drop ends.
    _signalBus.GetStream<Signals::Interacted>()
        .Subscribe([this](const Signals::Interacted& signal) {
            switch (signal.InteractionType()) {
                case InteractionType::Sharp:
                    PlayVibration(Engine::HapticPreset::LightImpact);
                    break;
                case InteractionType::Blunt:
                    PlayVibration(Engine::HapticPreset::MediumImpact);
                    break;
            }
        })
        .AddTo(_compositeDisposable);
    _signalBus.GetStream<Signals::Miss>()
        .Subscribe([this] { PlayVibration(Engine::HapticPreset::Warning); })
        .AddTo(_compositeDisposable);
    _signalBus.GetStream<Signals::Win>()
        .Subscribe([this] { PlayVibration(Engine::HapticPreset::Success); })
        .AddTo(_compositeDisposable);
    // The deciding miss fires Miss and then Lost from one callback, so Warning and Failure are
    // requested directly after each other.
    _signalBus.GetStream<Signals::Lost>()
        .Subscribe([this] { PlayVibration(Engine::HapticPreset::Failure); })
        .AddTo(_compositeDisposable);
    _signalBus.GetStream<Skins::Signals::SkinSelected>()
        .Subscribe([this] { PlayVibration(Engine::HapticPreset::Selection); })
        .AddTo(_compositeDisposable);
    _isVibrationEnabled = _playerProfile.IsVibrationEnabled();
}

void VibrationReactor::Dispose() {
    _compositeDisposable.Dispose();
}

void VibrationReactor::EnableVibration(bool value) {
    // PlayVibration reads only the cached flag and the next Initialize only the profile; changing
    // just one would let them disagree.
    _playerProfile.SetIsVibrationEnabled(value);
    _isVibrationEnabled = value;
}

void VibrationReactor::PlayVibration(Engine::HapticPreset preset) {
    if (_isVibrationEnabled) Engine::Haptics::Play(preset);
}

}  // namespace Effects
