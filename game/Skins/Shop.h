#pragma once

#include <memory>

#include "Skins/SkinOwnReason.h"
#include "Skins/SkinOwnType.h"
#include "di/Interfaces.h"
#include "rx/CompositeDisposable.h"

namespace Engine {
class SignalBus;
}

namespace Common {
class PlayerProfile;
}

namespace Skins {

struct Skin;
struct SkinsSequence;

// Makes skins owned: the selected one (free after a win, or as an advertisement's reward) or a random
// unlocked one (as a reward). Driven by the bus only.
class Shop final : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Inject =
        Engine::Deps<std::shared_ptr<const SkinsSequence>, Common::PlayerProfile&, Engine::SignalBus&>;

    Shop(std::shared_ptr<const SkinsSequence> skinsSequence, Common::PlayerProfile& playerProfile,
         Engine::SignalBus& signalBus);

    void Initialize() override;
    void Dispose() override;

private:
    void OwnSelectedSkin(SkinOwnReason reason);
    void OwnRandomSkin();
    void OwnSkin(const std::shared_ptr<const Skin>& skin);

    std::shared_ptr<const SkinsSequence> _skinsSequence;
    Common::PlayerProfile& _playerProfile;
    Engine::SignalBus& _signalBus;
    Engine::Rx::CompositeDisposable _compositeDisposable;
    std::shared_ptr<const Skin> _selectedSkin;
    SkinOwnType _skinOwnType = SkinOwnType::Specific;
    SkinOwnReason _skinOwnReason = SkinOwnReason::Ads;
};

}  // namespace Skins
