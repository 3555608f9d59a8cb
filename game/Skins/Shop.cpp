/*
 * Remembers the last skin selected and answers three own commands from the bus. Each command sets
 * the type and reason of the purchase, picks a skin and ends in OwnSkin, which stores the
 * ownership and announces it.
 */
#include "Skins/Shop.h"

#include <utility>
#include <vector>

#include "Common/Commands.h"
#include "Common/PlayerProfile.h"
#include "Skins/Signals.h"
#include "Skins/SkinsSequence.h"
#include "core/Random.h"
#include "di/SignalBus.h"

namespace Skins {

Shop::Shop(std::shared_ptr<const SkinsSequence> skinsSequence, Common::PlayerProfile& playerProfile,
           Engine::SignalBus& signalBus)
    : _skinsSequence(std::move(skinsSequence)), _playerProfile(playerProfile), _signalBus(signalBus) {}

void Shop::Initialize() {
    // The latest selection wins, so an advertisement's reward goes to the skin selected when the
    // reward arrives, not when it was requested.
    _signalBus.GetStream<Signals::SkinSelected>()
        .Subscribe([this](const Signals::SkinSelected& signal) { _selectedSkin = signal.Skin(); })
        .AddTo(_compositeDisposable);
    _signalBus.GetStream<Common::Commands::OwnSelectedSkin>()
        .Subscribe([this] { OwnSelectedSkin(SkinOwnReason::Achievement); })
        .AddTo(_compositeDisposable);
    _signalBus.GetStream<Common::Commands::OwnSelectedSkinAsAdsReward>()
        .Subscribe([this] { OwnSelectedSkin(SkinOwnReason::Ads); })
        .AddTo(_compositeDisposable);
    _signalBus.GetStream<Common::Commands::OwnRandomSkinAsAdsReward>()
        .Subscribe([this] { OwnRandomSkin(); })
        .AddTo(_compositeDisposable);
}

void Shop::Dispose() {
    _compositeDisposable.Dispose();
}

void Shop::OwnSelectedSkin(SkinOwnReason reason) {
    _skinOwnType = SkinOwnType::Specific;
    _skinOwnReason = reason;
    // Before any skin was selected there is nothing to own; the screens do not offer it then.
    if (_selectedSkin) OwnSkin(_selectedSkin);
}

void Shop::OwnRandomSkin() {
    _skinOwnType = SkinOwnType::Random;
    _skinOwnReason = SkinOwnReason::Ads;
    std::vector<std::shared_ptr<const Skin>> candidates;
    // Without a sequence the list stays empty and the method ends with nothing owned.
    if (_skinsSequence)
        for (const auto& skin : _skinsSequence->Skins)
            if (_playerProfile.IsSkinUnlocked(skin->Index)) candidates.push_back(skin);
    if (candidates.empty()) return;
    // Relies on Range leaving out its upper bound: with 3 candidates it gets 0 and 3 and must give
    // 0, 1 or 2.
    OwnSkin(candidates[std::size_t(Engine::Random::Range(0, int(candidates.size())))]);
}

// Reads _skinOwnType and _skinOwnReason, so callers must set both first.
void Shop::OwnSkin(const std::shared_ptr<const Skin>& skin) {
    _playerProfile.OwnSkin(skin->Index);
    _signalBus.Fire(Signals::SkinOwned(skin, _skinOwnType, _skinOwnReason));
}

}  // namespace Skins
