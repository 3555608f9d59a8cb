/*
 * Keeps a handle to the weapon from the latest SkinApplied signal and forwards blood hits and
 * restarts to it. A SkinApplied has to arrive after Initialize before either has an effect; until
 * then the handle is empty and both are ignored. Dispose drops the subscriptions, whose callbacks
 * capture this object.
 */
#include "Effects/BloodHitWeaponReactor.h"

#include "Common/Signals.h"
#include "Gameplay/Signals.h"
#include "Skins/Signals.h"
#include "Skins/Weapon.h"
#include "di/SignalBus.h"

namespace Effects {

BloodHitWeaponReactor::BloodHitWeaponReactor(Engine::SignalBus& signalBus) : _signalBus(signalBus) {}

void BloodHitWeaponReactor::Initialize() {
    _signalBus.GetStream<Skins::Signals::SkinApplied>()
        .Subscribe([this](const Skins::Signals::SkinApplied& signal) { _currentWeapon = signal.Weapon(); })
        .AddTo(_compositeDisposable);
    // A weapon already replaced reads as none: its blood went with it.
    _signalBus.GetStream<Gameplay::Signals::BloodHit>()
        .Subscribe([this](const Gameplay::Signals::BloodHit& signal) {
            // The colour comes with the signal, so this class needs no knowledge of the struck
            // hand part.
            if (Common::Weapon* weapon = _currentWeapon.Get()) weapon->ShowBloodSplat(signal.Color());
        })
        .AddTo(_compositeDisposable);
    _signalBus.GetStream<Common::Signals::Restarting>()
        .Subscribe([this] {
            if (Common::Weapon* weapon = _currentWeapon.Get()) weapon->HideBloodSplat();
        })
        .AddTo(_compositeDisposable);
}

void BloodHitWeaponReactor::Dispose() {
    _compositeDisposable.Dispose();
}

}  // namespace Effects
