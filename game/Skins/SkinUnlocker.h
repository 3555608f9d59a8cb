#pragma once

#include <memory>

#include "di/Interfaces.h"

namespace Engine {
class SignalBus;
}

namespace Common {
class PlayerProfile;
}

namespace Skins {

struct Skin;
struct SkinsSequence;

// Pours the skin progress of won levels into the first locked skin of the sequence until it unlocks.
class SkinUnlocker final : public Engine::IInitializable {
public:
    using Inject =
        Engine::Deps<std::shared_ptr<const SkinsSequence>, Common::PlayerProfile&, Engine::SignalBus&>;

    SkinUnlocker(std::shared_ptr<const SkinsSequence> skinsSequence, Common::PlayerProfile& playerProfile,
                 Engine::SignalBus& signalBus);

    void Initialize() override;

    // True when a locked skin took the progress (also a gain of 0); the outputs are its progress
    // before and after. False, with both 0, when no skin is locked.
    bool UpdateSkinProgress(float newProgress, float& currentProgress, float& resultProgress);

    // The skin collecting progress; none when every skin is unlocked or owned.
    const std::shared_ptr<const Skin>& LockedSkin() const { return _lockedSkin; }

private:
    void SetNextLockedSkin();

    std::shared_ptr<const SkinsSequence> _skinsSequence;
    Common::PlayerProfile& _playerProfile;
    Engine::SignalBus& _signalBus;
    std::shared_ptr<const Skin> _lockedSkin;
};

}  // namespace Skins
