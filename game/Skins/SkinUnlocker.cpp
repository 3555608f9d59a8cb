#include "Skins/SkinUnlocker.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Common/PlayerProfile.h"
#include "Skins/Signals.h"
#include "Skins/SkinsSequence.h"
#include "di/SignalBus.h"

namespace Skins {

SkinUnlocker::SkinUnlocker(std::shared_ptr<const SkinsSequence> skinsSequence,
                           Common::PlayerProfile& playerProfile, Engine::SignalBus& signalBus)
    : _skinsSequence(std::move(skinsSequence)), _playerProfile(playerProfile), _signalBus(signalBus) {}

void SkinUnlocker::Initialize() {
    SetNextLockedSkin();
}

void SkinUnlocker::SetNextLockedSkin() {
    _lockedSkin.reset();
    if (!_skinsSequence) return;
    for (const auto& skin : _skinsSequence->Skins) {
        if (_playerProfile.IsSkinLocked(skin->Index)) {
            _lockedSkin = skin;
            return;
        }
    }
}

bool SkinUnlocker::UpdateSkinProgress(float newProgress, float& currentProgress, float& resultProgress) {
    currentProgress = 0.f;
    resultProgress = 0.f;
    if (!_lockedSkin) return false;
    const std::shared_ptr<const Skin> skin = _lockedSkin;
    currentProgress = _playerProfile.SkinState(skin->Index);
    resultProgress = std::min(currentProgress + newProgress, 1.f);
    const bool unlocked =
        std::fabs(1.f - resultProgress) < 0.000001f * std::max(std::fabs(resultProgress), 1.f);
    // A sum a hair below 1 counts as unlocked; stored as it is it would still read as locked, and the
    // same skin would unlock again on the next win.
    if (unlocked) resultProgress = Common::PlayerProfile::UnlockedState;
    _playerProfile.UpdateSkinProgress(skin->Index, resultProgress);
    if (unlocked) {
        // Selected first, so the shop holds this skin before any screen reacts to the unlock.
        _signalBus.Fire(Signals::SkinSelected(skin));
        _signalBus.Fire(Signals::SkinUnlocked(skin));
        SetNextLockedSkin();
    }
    return true;
}

}  // namespace Skins
